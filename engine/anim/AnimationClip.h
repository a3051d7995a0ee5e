#pragma once
// AnimationClip: a data asset of keyed curves on properties of an object and its descendants, plus
// events that call a named method on the animated object's components. Animators and the legacy
// clip player sample the same clips.
//   { "type": "engine.anim.AnimationClip", "fields": { "name": "Show", "wrapMode": "Once",
//     "curves": [ { "path": "Panel", "property": "scale.x", "curve": { "keys": [[0, 0], [0.5, 1]] } } ],
//     "events": [ { "time": 0.5, "functionName": "Animator_OnShow_Internal" } ] } }
// Properties: "position.x|y|z", "rotation.x|y|z" (local Euler degrees), "scale.x|y|z" (local),
// "active" (the object's own flag, on above 0.5); anything else ("color.a", "alpha",
// "material._CutOff") goes to the target's components that implement IAnimatedProperties.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/meta/TypeRegistry.h"

namespace engine::anim {

// What a clip does past its end: Once and ClampForever hold the last frame (Once stops a legacy
// player), Loop starts over, PingPong runs back.
enum class AnimationWrapMode { Once, Loop, PingPong, ClampForever };
ENGINE_DECLARE_TYPE(AnimationWrapMode);

// One keyed property of the object at `path` ("" is the animated object itself, "a/b" a descendant).
struct AnimationClipCurve {
    std::string path;
    std::string property;
    AnimationCurve curve;
};
ENGINE_DECLARE_TYPE(AnimationClipCurve);

// A named method called when playback passes `time`. The method is called with no argument or with
// the parameter its type asks for (string, int, float; an object method gets this event).
struct AnimationEvent {
    float time = 0.f;
    std::string functionName;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0.f;
};
ENGINE_DECLARE_TYPE(AnimationEvent);

class AnimationClip {
public:
    std::string name;
    // Seconds; 0 or less means the latest key or event time.
    float length = 0.f;
    AnimationWrapMode wrapMode = AnimationWrapMode::Once;
    std::vector<AnimationClipCurve> curves;
    std::vector<AnimationEvent> events;

    float Length() const;
    static bool IsLoopingMode(AnimationWrapMode mode) {
        return mode == AnimationWrapMode::Loop || mode == AnimationWrapMode::PingPong;
    }
    bool IsLooping() const { return IsLoopingMode(wrapMode); }
    // Clip-local time of a playback time: wrapped for Loop and PingPong, clamped into [0, length] otherwise.
    float LocalTime(float time) const { return LocalTime(time, wrapMode); }
    // The same under another wrap mode (a legacy player's state may override the clip's).
    float LocalTime(float time, AnimationWrapMode mode) const;

    void SetCurve(std::string path, std::string property, AnimationCurve curve);
    void AddEvent(AnimationEvent event);
    // Keeps the events in time order (authored lists may not be).
    void OnAfterLoad();
};
ENGINE_DECLARE_TYPE(AnimationClip);

}  // namespace engine::anim
