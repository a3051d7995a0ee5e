#pragma once
// The device of a windowed run: SDL's mouse (as the single touch; SDL turns touches into mouse
// events), wheel, keys and text input. It takes only input events from SDL's queue and leaves
// window and quit events to the window's owner. Positions are mapped from the window's pixels to
// screen pixels with the origin at the bottom left.
#include "engine/input/IInputDevice.h"

namespace engine::input {

class SdlInputDevice : public IInputDevice {
public:
    // Starts SDL's event subsystem (false, with an error logged, when SDL refuses).
    SdlInputDevice();
    ~SdlInputDevice() override;
    SdlInputDevice(const SdlInputDevice&) = delete;
    SdlInputDevice& operator=(const SdlInputDevice&) = delete;

    bool IsReady() const { return ready_; }
    void Poll(std::vector<InputEvent>& out) override;

    // The key of an SDL key code (SDL_Keycode), None when the game does not read it.
    static KeyCode MapKey(int sdlKey);

private:
    bool ready_ = false;
};

}  // namespace engine::input
