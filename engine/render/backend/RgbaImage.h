#pragma once
// A frame read back from the drawing target: RGBA bytes, top row first, and its PNG file form.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math/Color.h"

namespace engine::render::backend {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, top row first

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    // x from the left, y from the top.
    Color32 At(int x, int y) const;
    // Writes a PNG; false with `error` filled when the file cannot be written.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;
    // Reads any image SDL2_image decodes; empty when the file is missing or damaged.
    static std::optional<RgbaImage> LoadPng(const std::string& path);
};

}  // namespace engine::render::backend
