/*
 * Checks how input events become the per-frame state that the static Input class offers. Events
 * come from a device, either a timed script or SDL's queue; each world step polls it and updates
 * held buttons, one-frame transitions, pointer position and typed text. The script parser is also
 * tested alone, including its handling of bad lines. Only one touch is followed, and it is
 * reported as mouse button 0.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputDevice.h"
#include "engine/input/SdlInputDevice.h"
#include "tests/support/ScreenWorld.h"

namespace engine::input {
namespace {

using Kind = InputEvent::Kind;

TEST(InputScript, ParsesEveryCommandAndSkipsBadLinesWithAnError) {
    CaptureLog log;
    // Each line holds a time, a command and its arguments. A bad line is dropped and counted while
    // parsing goes on, so the seven good lines survive the five bad ones. The last line is well
    // formed but refused, because 0.55 comes after 0.6 and times may not decrease.
    const auto device = ScriptedInputDevice::Parse(
        "# a tap and a drag\n"
        "0.0 down 10 20\n"
        "0.1 move 15.5 20   # trailing comment\n"
        "\n"
        "0.2 up 16 20\n"
        "0.3 scroll 0 -1\n"
        "0.4 key_down Space\n"
        "0.5 key_up Space\n"
        "0.6 text hello # world\n"
        "0.7 down ten 20\n"     // bad number
        "0.7 jump 1 2\n"        // unknown command
        "0.7 key_down Hyper\n"  // unknown key
        "abc up 1 2\n"          // bad time
        "0.55 up 1 2\n",        // time goes back
        "test");
    ASSERT_EQ(device->Events().size(), 7u);
    EXPECT_EQ(device->ErrorCount(), 5);
    EXPECT_EQ(log->Count(LogLevel::Error), 5u);
    const auto& e = device->Events();
    EXPECT_EQ(e[0].event.kind, Kind::PointerDown);
    EXPECT_EQ(e[0].event.position, Vector2(10.f, 20.f));
    EXPECT_EQ(e[1].event.position, Vector2(15.5f, 20.f));
    EXPECT_DOUBLE_EQ(e[1].time, 0.1);
    EXPECT_EQ(e[2].event.kind, Kind::PointerUp);
    EXPECT_EQ(e[3].event.scrollDelta, Vector2(0.f, -1.f));
    EXPECT_EQ(e[4].event.key, KeyCode::Space);
    EXPECT_EQ(e[5].event.kind, Kind::KeyUp);
    EXPECT_EQ(e[6].event.text, "hello # world");  // text runs to the end of the line
}

TEST(InputScript, MissingFileGivesNullWithAnError) {
    CaptureLog log;
    // A missing file gives null rather than an empty script, so a caller can tell the two apart.
    EXPECT_EQ(ScriptedInputDevice::Load("/nonexistent/input.txt"), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Error), 1u);
}

TEST(Input, ScriptPlaysOnTheVirtualClockIntoPerFrameState) {
    render::testing::ScreenWorld screen;
    auto& world = screen.World();
    // Several events may share one time; they are then delivered in the same frame.
    Input::SetDevice(
        ScriptedInputDevice::Parse("0.00 down 100 200\n"
                                   "0.05 move 120 200\n"
                                   "0.05 key_down F1\n"
                                   "0.10 up 130 210\n"
                                   "0.10 key_up F1\n"
                                   "0.10 text ok\n"));
    world.Step(1, 0.02f);  // the first poll starts the script: t = 0
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::MousePosition(), Vector3(100.f, 200.f, 0.f));
    world.Step(1, 0.02f);  // t = 0.02: nothing due
    // The down transition lasts a single frame, while the held state goes on until the release.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::FrameEvents().empty());
    // Two frames, at 0.04 and 0.06. The events timed 0.05 come due only in the second, so the
    // key's down transition is still visible after this call.
    world.Step(2, 0.02f);  // t = 0.06
    EXPECT_EQ(Input::MousePosition(), Vector3(120.f, 200.f, 0.f));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F1));
    world.Step(1, 0.02f);                          // t = 0.08
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F1));  // it went down in the frame before
    EXPECT_TRUE(Input::GetKey(KeyCode::F1));
    world.Step(1, 0.02f);  // t = 0.10
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F1));
    EXPECT_FALSE(Input::GetKey(KeyCode::F1));
    EXPECT_EQ(Input::InputString(), "ok");
    // A release carries a position too, and the pointer moves there.
    EXPECT_EQ(Input::MousePosition(), Vector3(130.f, 210.f, 0.f));
    world.Step(1, 0.02f);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // Typed text belongs to its own frame and does not accumulate.
    EXPECT_EQ(Input::InputString(), "");
}

TEST(Input, OnlyTheFirstTouchCounts) {
    render::testing::ScreenWorld screen;
    auto device = std::make_shared<ScriptedInputDevice>();
    // Builds pointer events directly, since the script commands used above give no pointer id.
    auto pointer = [](Kind kind, int id, float x) {
        InputEvent e;
        e.kind = kind;
        e.pointerId = id;
        e.position = {x, 0.f};
        return e;
    };
    device->Add(0.0, pointer(Kind::PointerDown, 3, 10.f));
    device->Add(0.0, pointer(Kind::PointerDown, 4, 50.f));  // a second finger
    device->Add(0.0, pointer(Kind::PointerMove, 4, 60.f));
    device->Add(0.0, pointer(Kind::PointerUp, 4, 60.f));
    device->Add(0.0, pointer(Kind::PointerMove, 3, 20.f));
    // All five events are due at time 0, so one step delivers the whole sequence.
    Input::SetDevice(device);
    screen.World().Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition().x, 20.f);
    // Finger 3 came first, so its down and move are kept, while the three events of finger 4 are
    // dropped. The release of finger 4 therefore does not let go of the button.
    ASSERT_EQ(Input::FrameEvents().size(), 2u);
    EXPECT_EQ(Input::FrameEvents()[1].kind, Kind::PointerMove);
    // The followed touch is renumbered to 0 whatever id the device gave it.
    EXPECT_EQ(Input::FrameEvents()[1].pointerId, 0);
}

TEST(Input, WithoutADeviceNothingIsHeld) {
    // No device is set here, so the test also relies on none being left over from an earlier test.
    render::testing::ScreenWorld screen;
    screen.World().Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::AnyKey());
    EXPECT_EQ(Input::MousePosition(), Vector3::Zero());
}

TEST(SdlInput, MouseAndKeysFromSdlsQueueInScreenPixels) {
    render::testing::ScreenWorld screen(400, 800);
    auto device = std::make_shared<SdlInputDevice>();
    ASSERT_TRUE(device->IsReady()) << SDL_GetError();
    // Events already waiting in SDL's queue would upset the counts below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 30;
    down.button.y = 100;
    SDL_PushEvent(&down);
    // SDL_PushEvent copies the event, so the first one can be reused as a template for the right
    // button.
    SDL_Event right = down;
    right.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&right);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_r;
    SDL_PushEvent(&key);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Input::SetDevice(device);
    screen.World().Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL measures y from the top, so 100 in a window 800 high becomes 800 - 100 = 700.
    EXPECT_EQ(Input::MousePosition(), Vector3(30.f, 700.f, 0.f));  // origin at the bottom left
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    EXPECT_EQ(Input::FrameEvents().size(), 2u);  // the right button is not the touch
    // The window's own events stay for the window's owner.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
    // The queue is shared by the whole process, so the quit event must not stay for later tests.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST(SdlInput, KeyMap) {
    struct Case {
        int sdl;
        KeyCode key;
    };
    // Letters, digits and special keys are sampled. A key without a mapping, here caps lock, gives
    // None instead of failing.
    for (const Case c : {Case{SDLK_a, KeyCode::A}, Case{SDLK_z, KeyCode::Z}, Case{SDLK_0, KeyCode::Alpha0},
                         Case{SDLK_9, KeyCode::Alpha9}, Case{SDLK_F12, KeyCode::F12},
                         Case{SDLK_RETURN, KeyCode::Return}, Case{SDLK_BACKSPACE, KeyCode::Backspace},
                         Case{SDLK_LEFT, KeyCode::LeftArrow}, Case{SDLK_CAPSLOCK, KeyCode::None}})
        EXPECT_EQ(SdlInputDevice::MapKey(c.sdl), c.key) << c.sdl;
}

}  // namespace
}  // namespace engine::input
