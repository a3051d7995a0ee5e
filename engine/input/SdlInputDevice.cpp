/*
 * Turns SDL's queued mouse, wheel, key and text events into InputEvents appended to the caller's
 * list in queue order. A successful start of the event subsystem sets ready_, which gates both
 * Poll and the matching shutdown in the destructor. Poll pumps SDL, drains the input range of the
 * queue in batches, and sends pointer positions through ToScreen and key codes through MapKey. An
 * event of that range with no counterpart here is still taken from the queue and dropped.
 */
#include "engine/input/SdlInputDevice.h"

#include <SDL.h>

#include <array>
#include <string>

#include "engine/core/base/Log.h"
#include "engine/render/Screen.h"

namespace engine::input {

namespace {

// Window pixels (origin top left) to screen pixels (origin bottom left).
Vector2 ToScreen(Uint32 windowId, int x, int y) {
    // Window and screen sizes can differ, so each axis is scaled before y is flipped. With an
    // 800x600 window and a 1600x1200 screen, the point (100, 50) scales to (200, 100) and is
    // returned as (200, 1100).
    const float sw = static_cast<float>(render::Screen::Width()), sh = static_cast<float>(render::Screen::Height());
    int ww = 0, wh = 0;
    // An id with no window leaves both sizes 0, and the scales then stay 1 instead of dividing by
    // zero.
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &ww, &wh);
    const float fx = ww > 0 ? sw / static_cast<float>(ww) : 1.f;
    const float fy = wh > 0 ? sh / static_cast<float>(wh) : 1.f;
    return {static_cast<float>(x) * fx, sh - static_cast<float>(y) * fy};
}

}  // namespace

SdlInputDevice::SdlInputDevice() {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL input is not available: ") + SDL_GetError());
        return;
    }
    // Set only after a successful start: SDL counts subsystem starts, so an unmatched quit in the
    // destructor could end one that other code holds.
    ready_ = true;
}

SdlInputDevice::~SdlInputDevice() {
    if (ready_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

KeyCode SdlInputDevice::MapKey(int sdlKey) {
    // The three ranges are mapped by offset, so KeyCode's letters, digits and function keys must
    // run in SDL's order without gaps: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKey - SDLK_0));
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKey - SDLK_F1));
    switch (sdlKey) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

void SdlInputDevice::Poll(std::vector<InputEvent>& out) {
    if (!ready_) return;
    // SDL_PeepEvents gathers no new input itself; without this pump the loop would see only what
    // was already queued.
    SDL_PumpEvents();
    std::array<SDL_Event, 64> batch{};
    for (;;) {
        // Keys, text, mouse and wheel are one range of SDL event types: taken in queue order.
        int n = SDL_PeepEvents(batch.data(), static_cast<int>(batch.size()), SDL_GETEVENT, SDL_KEYDOWN, SDL_MOUSEWHEEL);
        // Zero ends the drain and a negative count is an SDL error. 100 waiting events come as 64,
        // then 36, then 0.
        if (n <= 0) break;
        for (int i = 0; i < n; ++i) {
            const SDL_Event& ev = batch[static_cast<size_t>(i)];
            InputEvent e;
            switch (ev.type) {
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.button != SDL_BUTTON_LEFT) continue;
                    e.kind =
                        ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
                    e.position = ToScreen(ev.button.windowID, ev.button.x, ev.button.y);
                    break;
                case SDL_MOUSEMOTION:
                    e.kind = InputEvent::Kind::PointerMove;
                    e.position = ToScreen(ev.motion.windowID, ev.motion.x, ev.motion.y);
                    break;
                case SDL_MOUSEWHEEL:
                    e.kind = InputEvent::Kind::Scroll;
                    e.scrollDelta = {static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)};
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    e.kind = ev.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
                    e.key = MapKey(ev.key.keysym.sym);
                    // Press and release share the mapping, so an unmapped key loses both and
                    // leaves no half pair.
                    if (e.key == KeyCode::None) continue;
                    break;
                case SDL_TEXTINPUT:
                    e.kind = InputEvent::Kind::Text;
                    e.text = ev.text.text;
                    break;
                default:
                    continue;
            }
            out.push_back(std::move(e));
        }
    }
}

}  // namespace engine::input
