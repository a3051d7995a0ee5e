#pragma once
// A test world (engine::testing::World) on a desktop device with a screen of a chosen size, so
// cameras and canvases see known pixels. The previous device comes back when it goes out of scope.
#include <memory>

#include "engine/platform/device/DesktopDevice.h"
#include "tests/support/World.h"

namespace engine::render::testing {

class ScreenWorld {
public:
    explicit ScreenWorld(int width = 1080, int height = 1920)
        : previous_(platform::Device::CurrentShared()), device_(std::make_shared<platform::DesktopDevice>()) {
        device_->SetScreenSize(width, height);
        platform::Device::Set(device_);
    }
    ~ScreenWorld() { platform::Device::Set(previous_); }
    ScreenWorld(const ScreenWorld&) = delete;
    ScreenWorld& operator=(const ScreenWorld&) = delete;

    void SetScreen(int width, int height) { device_->SetScreenSize(width, height); }
    platform::DesktopDevice& Device() { return *device_; }
    engine::testing::World& World() { return world_; }

private:
    std::shared_ptr<platform::IDevice> previous_;
    std::shared_ptr<platform::DesktopDevice> device_;
    engine::testing::World world_;
};

}  // namespace engine::render::testing
