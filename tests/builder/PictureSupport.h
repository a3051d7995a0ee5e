#pragma once
// Pictures of a test world: a phone-sized screen for the run, an off-screen drawing target of that
// size, and PNGs saved under a temporary folder of the pictures' own (gone with them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/device/DesktopDevice.h"
#include "engine/render/backend/RenderBackend.h"
#include "tests/support/TempDir.h"

namespace buildertest {

class OffscreenPictures {
public:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    // Before the test world is made: the screen the world's cameras and canvases read.
    OffscreenPictures() : previousDevice(engine::platform::Device::CurrentShared()) {
        auto device = std::make_shared<engine::platform::DesktopDevice>();
        device->SetScreenSize(Width, Height);
        engine::platform::Device::Set(device);
    }
    ~OffscreenPictures() {
        backend.reset();
        engine::platform::Device::Set(previousDevice);
    }
    OffscreenPictures(const OffscreenPictures&) = delete;
    OffscreenPictures& operator=(const OffscreenPictures&) = delete;

    // Draws the running scene and saves it as `name`.
    engine::render::backend::RgbaImage Take(const std::string& name) {
        if (!backend) {
            std::string error;
            backend = engine::render::backend::RenderBackend::CreateOffscreen(Width, Height, &error);
            EXPECT_NE(backend, nullptr) << error;
            if (!backend) return {};
        }
        backend->DrawFrame();
        engine::render::backend::RgbaImage image = backend->ReadPixels();
        std::string error;
        EXPECT_TRUE(image.SavePng(folder / name, &error)) << error;
        return image;
    }
    // Pixels within a small distance of a colour.
    static int Count(const engine::render::backend::RgbaImage& image, int r, int g, int b) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const auto c = image.At(x, y);
                if (std::abs(c.r - r) < 12 && std::abs(c.g - g) < 12 && std::abs(c.b - b) < 12) ++n;
            }
        return n;
    }

private:
    std::shared_ptr<engine::platform::IDevice> previousDevice;
    std::unique_ptr<engine::render::backend::RenderBackend> backend;
    test_support::TempDir folder{"builder_pictures"};
};

}  // namespace buildertest
