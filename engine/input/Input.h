#pragma once
// The per-frame input state: the pointer (the mouse or the first touch; multi-touch is off, so a
// second finger is ignored until the first lifts), keys held, pressed and released this frame, and
// the text typed. Once per frame, in the input phase, the installed device is polled and its events
// applied in order; the UI event system then reads the same frame's events (FrameEvents).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/input/IInputDevice.h"

namespace engine::input {

class Input {
public:
    // The pointer's last position in screen pixels (z = 0); readable at any time.
    static Vector3 MousePosition();
    // Button 0 is the primary button or the first touch; other buttons are never held.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // 0 or 1: only the first touch counts.
    static int TouchCount();
    static bool MultiTouchEnabled() { return false; }
    static Vector2 MouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    // UTF-8 text typed this frame.
    static const std::string& InputString();

    // The device polled each frame (none: nothing happens). Installing one starts the input system.
    static void SetDevice(std::shared_ptr<IInputDevice> device);
    static std::shared_ptr<IInputDevice> Device();
    // The events applied this frame, in order (pointer events of the counted pointer only).
    static const std::vector<InputEvent>& FrameEvents();
    // Makes sure the per-run input system exists, so it runs in this frame's input phase.
    static void EnsureStarted();
    // Applies events at once as a device would (tools and tests that feed state directly).
    static void Apply(const std::vector<InputEvent>& events);
};

}  // namespace engine::input
