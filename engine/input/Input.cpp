/*
 * Keeps one input state per run and answers the static queries from it. The state registers a hook
 * for the input phase; on each tick it clears what lasted one frame, polls the device and applies
 * the events in order. ApplyOne both updates the state and records the accepted events for
 * FrameEvents. Queries look the state up without creating it and fall back to neutral values,
 * whereas SetDevice, EnsureStarted and Apply create it.
 */
#include "engine/input/Input.h"

#include <array>
#include <bitset>

#include "engine/core/base/FrameHooks.h"

namespace engine::input {

namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

// The run's input state; polls the device first thing in the input phase.
struct InputState {
    std::shared_ptr<IInputDevice> device;
    std::vector<InputEvent> polled;
    std::vector<InputEvent> frame;
    Vector2 position;
    Vector2 scroll;
    bool held = false, down = false, up = false;
    int activePointer = -1;  // the pointer that counts while held
    std::bitset<kKeys> keys, keysDown, keysUp;
    std::string text;
    HookId hook = 0;

    InputState() {
        // The hook captures this, so the object must not move or be copied, and the destructor has
        // to remove the hook.
        hook = FrameHooks::Add(FramePhase::Input, -1000, [this] { Tick(); });
    }
    ~InputState() { FrameHooks::Remove(hook); }
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    // Clears only what belongs to one frame; held, keys, position and activePointer carry over
    // until an event changes them.
    void BeginFrame() {
        frame.clear();
        down = up = false;
        keysDown.reset();
        keysUp.reset();
        text.clear();
        scroll = Vector2::Zero();
    }

    void Tick() {
        // Runs before the device test, so presses and releases expire after a frame even with no
        // device installed.
        BeginFrame();
        if (!device) return;
        polled.clear();
        device->Poll(polled);
        for (const InputEvent& e : polled) ApplyOne(e);
    }

    // An event that returns early is ignored and left out of the frame's list; one that breaks out
    // of the switch is recorded. A press and release in one poll leave held false but both down
    // and up true, so a quick tap is not lost.
    void ApplyOne(const InputEvent& e) {
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                if (held) return;  // a second finger while the first is down
                held = down = true;
                activePointer = e.pointerId;
                position = e.position;
                break;
            case InputEvent::Kind::PointerMove:
                // While nothing is held, a move from any pointer id sets the position.
                if (held && e.pointerId != activePointer) return;
                position = e.position;
                break;
            case InputEvent::Kind::PointerUp:
                // A finger that was ignored on its way down is ignored on its way up too, so it
                // cannot end the first one's press.
                if (!held || e.pointerId != activePointer) return;
                held = false;
                up = true;
                activePointer = -1;
                position = e.position;
                break;
            case InputEvent::Kind::Scroll:
                scroll += e.scrollDelta;
                break;
            case InputEvent::Kind::KeyDown: {
                const auto k = static_cast<size_t>(e.key);
                // Index 0 is KeyCode::None. A negative key turns into a huge size_t and is refused
                // by the same bound.
                if (k == 0 || k >= kKeys) return;
                if (!keys[k]) keysDown[k] = true;  // key repeat is not a new press
                keys[k] = true;
                break;
            }
            case InputEvent::Kind::KeyUp: {
                const auto k = static_cast<size_t>(e.key);
                // A release without a recorded press is dropped, so keysUp follows only a key that
                // was held.
                if (k == 0 || k >= kKeys || !keys[k]) return;
                keys[k] = false;
                keysUp[k] = true;
                break;
            }
            case InputEvent::Kind::Text:
                text += e.text;
                break;
        }
        frame.push_back(e);
        if (e.IsPointer()) frame.back().pointerId = 0;  // one pointer, whatever the device numbered it
    }
};

InputState& State() {
    return Systems::Get<InputState>();
}
const InputState* Peek() {
    return Systems::TryGet<InputState>();
}

// The bound is needed because the bitset's operator[] does not check its index; KeyCode::Count
// itself reads as not pressed.
bool KeyBit(const std::bitset<kKeys>& bits, KeyCode key) {
    const auto k = static_cast<size_t>(key);
    return k < kKeys && bits[k];
}

}  // namespace

Vector3 Input::MousePosition() {
    const InputState* s = Peek();
    return s ? Vector3(s->position.x, s->position.y, 0.f) : Vector3::Zero();
}
bool Input::GetMouseButton(int button) {
    const InputState* s = Peek();
    return button == 0 && s && s->held;
}
bool Input::GetMouseButtonDown(int button) {
    const InputState* s = Peek();
    return button == 0 && s && s->down;
}
bool Input::GetMouseButtonUp(int button) {
    const InputState* s = Peek();
    return button == 0 && s && s->up;
}
int Input::TouchCount() {
    return GetMouseButton(0) ? 1 : 0;
}
Vector2 Input::MouseScrollDelta() {
    const InputState* s = Peek();
    return s ? s->scroll : Vector2::Zero();
}
bool Input::GetKey(KeyCode key) {
    const InputState* s = Peek();
    return s && KeyBit(s->keys, key);
}
bool Input::GetKeyDown(KeyCode key) {
    const InputState* s = Peek();
    return s && KeyBit(s->keysDown, key);
}
bool Input::GetKeyUp(KeyCode key) {
    const InputState* s = Peek();
    return s && KeyBit(s->keysUp, key);
}
bool Input::AnyKey() {
    const InputState* s = Peek();
    // A held pointer counts as a key here.
    return s && (s->keys.any() || s->held);
}
const std::string& Input::InputString() {
    // A reference is returned, so the fallback must outlive the call. With a state, the reference
    // is to live text that the next tick clears.
    static const std::string empty;
    const InputState* s = Peek();
    return s ? s->text : empty;
}
void Input::SetDevice(std::shared_ptr<IInputDevice> device) {
    State().device = std::move(device);
}
std::shared_ptr<IInputDevice> Input::Device() {
    const InputState* s = Peek();
    return s ? s->device : nullptr;
}
const std::vector<InputEvent>& Input::FrameEvents() {
    static const std::vector<InputEvent> none;
    const InputState* s = Peek();
    return s ? s->frame : none;
}
void Input::EnsureStarted() {
    State();
}
// Adds to the current frame without clearing it first. If the frame's tick is still to come, it
// wipes the presses, releases, scroll and text applied here, but keys and pointer stay held.
void Input::Apply(const std::vector<InputEvent>& events) {
    InputState& s = State();
    for (const InputEvent& e : events) s.ApplyOne(e);
}

}  // namespace engine::input
