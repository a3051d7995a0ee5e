/*
 * Works out how long a clip lasts, folds a running playback time into that span and edits the
 * clip's curves and events. The order of the event list is shared state: AddEvent keeps it sorted
 * by time, and OnAfterLoad, registered by name, sorts a list that was filled through the
 * registered fields.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/Mathf.h"

namespace engine::anim {

ENGINE_REGISTER_TYPE(AnimationWrapMode) {
    r.Name("engine.anim.AnimationWrapMode")
        .Value("Once", AnimationWrapMode::Once)
        .Value("Loop", AnimationWrapMode::Loop)
        .Value("PingPong", AnimationWrapMode::PingPong)
        .Value("ClampForever", AnimationWrapMode::ClampForever);
}

ENGINE_REGISTER_TYPE(AnimationClipCurve) {
    r.Name("engine.anim.AnimationClipCurve");
    r.Field("path", &AnimationClipCurve::path).Field("property", &AnimationClipCurve::property);
    r.Field("curve", &AnimationClipCurve::curve);
}

ENGINE_REGISTER_TYPE(AnimationEvent) {
    r.Name("engine.anim.AnimationEvent");
    r.Field("time", &AnimationEvent::time).Field("functionName", &AnimationEvent::functionName);
    r.Field("stringParameter", &AnimationEvent::stringParameter);
    r.Field("intParameter", &AnimationEvent::intParameter).Field("floatParameter", &AnimationEvent::floatParameter);
}

ENGINE_REGISTER_TYPE(AnimationClip) {
    r.Name("engine.anim.AnimationClip");
    r.Field("name", &AnimationClip::name).Field("length", &AnimationClip::length);
    r.Field("wrapMode", &AnimationClip::wrapMode).Field("curves", &AnimationClip::curves);
    r.Field("events", &AnimationClip::events);
    r.Method("OnAfterLoad", &AnimationClip::OnAfterLoad);
}

float AnimationClip::Length() const {
    // An unusable length falls through to the content: with length 0, a last key at 0.5 and an
    // event at 0.8, the clip lasts 0.8.
    if (length > 0.f && std::isfinite(length)) return length;
    float latest = 0.f;
    for (const auto& c : curves)
        if (!c.curve.Keys().empty()) latest = std::max(latest, c.curve.Keys().back().time);
    for (const auto& e : events) latest = std::max(latest, e.time);
    return latest;
}

float AnimationClip::LocalTime(float time, AnimationWrapMode mode) const {
    const float len = Length();
    if (!std::isfinite(time)) return 0.f;
    // The wrapping below needs a positive length, so an empty clip stays at 0 in every mode.
    if (len <= 0.f) return 0.f;
    switch (mode) {
        case AnimationWrapMode::Loop:
            // The end of a cycle shows the last frame rather than jumping back to the first.
            if (time > 0.f && Mathf::Repeat(time, len) == 0.f) return len;
            // With a length of 2, time 5 gives 1, while time 4 was answered above as 2.
            return Mathf::Repeat(time, len);
        case AnimationWrapMode::PingPong:
            return Mathf::PingPong(time, len);
        default:
            return Mathf::Clamp(time, 0.f, len);
    }
}

void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
    // Path and property together identify a curve, so setting the same pair again replaces it.
    for (auto& c : curves)
        if (c.path == path && c.property == property) {
            c.curve = std::move(curve);
            return;
        }
    curves.push_back({std::move(path), std::move(property), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // The search relies on the list being sorted already. An event goes after those with an equal
    // time, so simultaneous events keep the order they were added in.
    auto at = std::upper_bound(events.begin(), events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, std::move(event));
}

void AnimationClip::OnAfterLoad() {
    // A stable sort keeps the authored order of events that share a time.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace engine::anim
