#pragma once
// A colour ramp over [0, 1] made of up to eight colour keys and eight alpha keys, blended
// or held between keys. Particle colour over lifetime and background ramps read it.
#include <vector>

#include "engine/core/math/Color.h"

namespace engine::anim {

struct GradientColorKey {
    Color color;
    float time = 0.f;
};

struct GradientAlphaKey {
    float alpha = 1.f;
    float time = 0.f;
};

// Blend: linear between neighbouring keys. Fixed: the colour of the next key at or after t.
enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    static constexpr int MaxKeys = 8;

    // White and opaque from 0 to 1.
    Gradient();

    // Keys are sorted by time and their times clamped to [0, 1]. More than MaxKeys of a kind is
    // bad data: an error is logged and the first MaxKeys (in time order) are kept. An empty list
    // stands for white, respectively opaque.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
    GradientMode Mode() const { return mode_; }
    void SetMode(GradientMode mode) { mode_ = mode; }

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine::anim
