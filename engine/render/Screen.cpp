/*
 * Forwards each query to the current platform device; nothing is cached here, so every call asks
 * afresh and callers see the device's present answer.
 */
#include "engine/render/Screen.h"

#include "engine/platform/device/IDevice.h"

namespace engine::render {

int Screen::Width() {
    return platform::Device::Current().ScreenWidth();
}
int Screen::Height() {
    return platform::Device::Current().ScreenHeight();
}
float Screen::Dpi() {
    return platform::Device::Current().Dpi();
}

Rect Screen::SafeArea() {
    const platform::ScreenRect r = platform::Device::Current().SafeArea();
    return {r.x, r.y, r.width, r.height};
}

}  // namespace engine::render
