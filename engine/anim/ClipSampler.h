#pragma once
// Writes a clip's curves at a playback time onto an object and its descendants, alone or blended
// with a second clip (an animator transition), and finds the events a stretch of playback passes.
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine::scene {
class SceneObject;
}

namespace engine::anim {

class ClipSampler {
public:
    // Samples `clip` at playback time `time` (wrapped by the clip's mode) onto `root`.
    static void Sample(scene::SceneObject& root, const AnimationClip& clip, float time) {
        Sample(root, clip, time, clip.wrapMode);
    }
    static void Sample(scene::SceneObject& root, const AnimationClip& clip, float time, AnimationWrapMode wrap);
    // Samples `from` and `to` and mixes them by `weight` (0: all `from`, 1: all `to`); a property
    // only one clip keys takes that clip's value.
    static void Blend(scene::SceneObject& root, const AnimationClip* from, float fromTime, const AnimationClip* to,
                      float toTime, float weight);
    // The events whose time playback passes going from `start` to `end` (playback times, not
    // wrapped; every loop counts), in the order they are reached; `start` itself is included when
    // `includeStart` (a state that has just begun).
    static std::vector<const AnimationEvent*> EventsBetween(const AnimationClip& clip, float start, float end,
                                                            bool includeStart) {
        return EventsBetween(clip, start, end, includeStart, clip.wrapMode);
    }
    static std::vector<const AnimationEvent*> EventsBetween(const AnimationClip& clip, float start, float end,
                                                            bool includeStart, AnimationWrapMode wrap);
};

}  // namespace engine::anim
