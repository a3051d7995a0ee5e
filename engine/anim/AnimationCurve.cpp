/*
 * Stores keyframes sorted by time and evaluates them as a piecewise cubic. The factories and the
 * constructor go through AddKey, which keeps times strictly increasing; the binary searches and
 * the division in EvaluateInside depend on that. Evaluate first wraps a time outside the keys into
 * their range, then hands it to EvaluateInside.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/base/Exceptions.h"

namespace engine::anim {

namespace detail {
void RegisterAnimationTypes();
}

namespace {
// Content names clips, controllers and the players by type name, and every program that reads content
// reads curves: registering them from here makes them known wherever content is linked.
const bool kAnimationTypesRegistered = (detail::RegisterAnimationTypes(), true);
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    keys_.reserve(keys.size());
    for (const auto& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so only the start key is kept.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // Matching slopes at both ends reduce the cubic to a line: (0, 0) to (2, 4) has slope 2 and
    // passes through 2 at time 1.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.f, slope), Keyframe(timeEnd, valueEnd, slope, 0.f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.f, 0.f), Keyframe(timeEnd, valueEnd, 0.f, 0.f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto pos =
        std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (pos != keys_.end() && pos->time == key.time) return -1;
    pos = keys_.insert(pos, key);
    return static_cast<int>(pos - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    CheckIndex(index);
    // Looks for a clash before erasing, so a refused move leaves the curve unchanged and the
    // AddKey below finds the time free.
    for (int i = 0; i < Length(); ++i)
        if (i != index && keys_[i].time == key.time) return -1;
    keys_.erase(keys_.begin() + index);
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index);
    keys_.erase(keys_.begin() + index);
}

const Keyframe& AnimationCurve::operator[](int index) const {
    CheckIndex(index);
    return keys_[index];
}

void AnimationCurve::CheckIndex(int index) const {
    if (index < 0 || index >= Length())
        throw ArgumentOutOfRangeException("index", "Index " + std::to_string(index) + " is outside the curve's " +
                                                       std::to_string(Length()) + " keys.");
}

namespace {

// Maps `time` into [start, end] by the wrap mode.
float Wrap(WrapMode mode, float time, float start, float end) {
    const float length = end - start;
    if (mode == WrapMode::Clamp || length <= 0.f) return std::clamp(time, start, end);
    float offset = std::fmod(time - start, mode == WrapMode::Loop ? length : 2.f * length);
    // fmod keeps the sign of its first argument. Looping over keys from 0 to 2, time -0.5 gives
    // offset -0.5, which becomes 1.5.
    if (offset < 0.f) offset += mode == WrapMode::Loop ? length : 2.f * length;
    // The second half of the double period runs backwards: over 0 to 2, offset 3 becomes 1.
    if (mode == WrapMode::PingPong && offset > length) offset = 2.f * length - offset;
    return start + offset;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
    const float start = keys_.front().time, end = keys_.back().time;
    if (time < start)
        time = Wrap(preWrap_, time, start, end);
    else if (time > end)
        time = Wrap(postWrap_, time, start, end);
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
    // First key whose time is beyond `time`: the segment ends there.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys_.begin()) return keys_.front().value;
    // A time exactly on the last key lands here, as no key lies beyond it.
    if (next == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // A step holds the earlier value up to the next key. Returning here also keeps infinite
    // tangents out of the sum below, where they could yield NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Hermite weights: at s = 0.5 they are 0.5, 0.125, 0.5 and -0.125, so flat tangents from 0 to
    // 1 give 0.5. Tangents are per second, hence the factor dt.
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine::anim
