#pragma once
// Delivery of animation events: the event's function name is looked up among the registered
// methods (engine/core/meta) of every component on the animated object, and each component
// that has it is called, in component order.
#include "engine/anim/AnimationClip.h"

namespace engine::scene {
class SceneObject;
}

namespace engine::anim {

class AnimationEvents {
public:
    // Calls the event's method on every component of `object` that registers it; answers how many
    // were called. No receiver is logged as an error; an exception from a receiver is logged and
    // the remaining receivers still run.
    static int Send(scene::SceneObject& object, const AnimationEvent& event);
};

}  // namespace engine::anim
