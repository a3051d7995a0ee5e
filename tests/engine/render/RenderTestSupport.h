#pragma once
// A test world with a phone-sized screen of a chosen size.
#include <memory>

#include "engine/platform/device/DesktopDevice.h"
#include "engine/scene/Scene.h"
#include "engine/scene/testing/World.h"

namespace engine::render::testing {

class ScreenWorld {
public:
    explicit ScreenWorld(int width = 1080, int height = 1920) : device_(std::make_shared<platform::DesktopDevice>()) {
        device_->SetScreenSize(width, height);
        platform::Device::Set(device_);
    }
    ~ScreenWorld() { platform::Device::Set(nullptr); }
    void SetScreen(int width, int height) { device_->SetScreenSize(width, height); }
    engine::testing::World& World() { return world_; }

private:
    std::shared_ptr<platform::DesktopDevice> device_;
    engine::testing::World world_;
};

}  // namespace engine::render::testing
