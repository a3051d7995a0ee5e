/*
 * Holds separate colour and alpha key lists and evaluates them at a time from 0 to 1. SetKeys
 * cleans both lists so that they are sorted and never empty, which the lookup in Evaluate relies
 * on.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/base/Log.h"

namespace engine::anim {
namespace {

template <class Key>
void Normalize(std::vector<Key>& keys, const char* kind) {
    // NaN is replaced first because clamp would let it through and the sort needs comparable
    // times.
    for (auto& k : keys) k.time = std::isnan(k.time) ? 0.f : std::clamp(k.time, 0.f, 1.f);
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    if (keys.size() > static_cast<size_t>(Gradient::MaxKeys)) {
        Log::Error(std::string("Gradient: ") + std::to_string(keys.size()) + " " + kind + " keys, at most " +
                   std::to_string(Gradient::MaxKeys) + " are kept");
        // Runs after the sort, so the keys with the latest times are the ones dropped.
        keys.resize(Gradient::MaxKeys);
    }
}

// The two keys around `time` and the blend factor between them (a == b outside the keys).
struct Span {
    size_t a, b;
    float f;
};

// Needs sorted, non-empty keys. The early returns leave `time` strictly inside, so the search
// stops by the last key. With keys at 0, 0.5 and 1, time 0.25 blends the first two at 0.5, while
// Fixed takes the key at 0.5 whole.
template <class Key>
Span Locate(const std::vector<Key>& keys, float time, GradientMode mode) {
    if (time <= keys.front().time) return {0, 0, 0.f};
    if (time >= keys.back().time) return {keys.size() - 1, keys.size() - 1, 0.f};
    size_t i = 1;
    while (keys[i].time < time) ++i;
    if (mode == GradientMode::Fixed) return {i, i, 0.f};
    const float span = keys[i].time - keys[i - 1].time;
    return {i - 1, i, span > 0.f ? (time - keys[i - 1].time) / span : 1.f};
}

}  // namespace

Gradient::Gradient() {
    colorKeys_ = {{Color::White(), 0.f}, {Color::White(), 1.f}};
    alphaKeys_ = {{1.f, 0.f}, {1.f, 1.f}};
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    Normalize(colorKeys, "colour");
    Normalize(alphaKeys, "alpha");
    if (colorKeys.empty()) colorKeys.push_back({Color::White(), 0.f});
    if (alphaKeys.empty()) alphaKeys.push_back({1.f, 0.f});
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    if (std::isnan(time)) time = 0.f;
    time = std::clamp(time, 0.f, 1.f);
    const Span cs = Locate(colorKeys_, time, mode_);
    const Color& ca = colorKeys_[cs.a].color;
    const Color& cb = colorKeys_[cs.b].color;
    // Alpha is located on its own, as its keys may differ in number and times.
    const Span as = Locate(alphaKeys_, time, mode_);
    const float aa = alphaKeys_[as.a].alpha, ab = alphaKeys_[as.b].alpha;
    Color c;
    c.r = ca.r + (cb.r - ca.r) * cs.f;
    c.g = ca.g + (cb.g - ca.g) * cs.f;
    c.b = ca.b + (cb.b - ca.b) * cs.f;
    c.a = aa + (ab - aa) * as.f;
    return c;
}

}  // namespace engine::anim
