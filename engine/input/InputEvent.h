#pragma once
// One thing a device reports: a pointer going down, moving or up (screen pixels, origin at the
// bottom left), a wheel scroll, a key going down or up, or typed text.
#include <string>

#include "engine/core/math/Vector2.h"
#include "engine/input/KeyCode.h"

namespace engine::input {

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Scroll, KeyDown, KeyUp, Text };

    Kind kind = Kind::PointerMove;
    Vector2 position;     // pointer kinds
    Vector2 scrollDelta;  // Scroll
    int pointerId = 0;    // 0 for the mouse; touches count up from 0 as the device numbers them
    KeyCode key = KeyCode::None;
    std::string text;  // Text, UTF-8

    bool IsPointer() const { return kind == Kind::PointerDown || kind == Kind::PointerMove || kind == Kind::PointerUp; }
};

}  // namespace engine::input
