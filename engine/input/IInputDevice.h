#pragma once
// A source of input events. The input system polls the installed device once per frame, in the
// frame's input phase, before the UI event system runs.
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine::input {

class IInputDevice {
public:
    virtual ~IInputDevice() = default;
    // Appends what happened since the last poll, oldest first.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine::input
