#pragma once
// Colour channels as clip properties name them: "color.r", "color.g", "color.b", "color.a"
// (components that drive colours answer these through IAnimatedProperties).
#include <string_view>

#include "engine/core/math/Color.h"

namespace engine::anim {

// The channel (0 r, 1 g, 2 b, 3 a) of "<prefix>.r" and the like; -1 for any other name.
inline int ColorChannelOf(std::string_view property, std::string_view prefix) {
    if (property.size() != prefix.size() + 2 || !property.starts_with(prefix) || property[prefix.size()] != '.')
        return -1;
    const size_t channel = std::string_view("rgba").find(property.back());
    return channel == std::string_view::npos ? -1 : static_cast<int>(channel);
}

inline Color WithColorChannel(Color color, int channel, float value) {
    float* channels[] = {&color.r, &color.g, &color.b, &color.a};
    if (channel >= 0 && channel < 4) *channels[channel] = value;
    return color;
}

}  // namespace engine::anim
