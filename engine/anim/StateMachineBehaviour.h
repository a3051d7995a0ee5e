#pragma once
// StateMachineBehaviour: code attached to a controller state, told when its animator enters and
// leaves that state (and on each update in between). Every animator that runs the controller gets
// its own instances (Animator::GetBehaviours<T>()). Subclasses register with
// Base<engine::anim::StateMachineBehaviour>() and a parameterless constructor; authored field values
// are applied through their registered fields.
#include <string>
#include <string_view>

#include "engine/core/meta/TypeRegistry.h"

namespace engine::anim {

class Animator;

// Where a state's playback is. normalizedTime counts clip lengths (its integer part is the number of
// completed loops); a state without a clip is one second long.
struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    int fullPathHash = 0;  // of "Base Layer.<name>"
    float normalizedTime = 0.f;
    float length = 0.f;
    float speed = 1.f;
    bool loop = false;

    // The state's own name or its "Base Layer.<name>" path.
    bool IsName(std::string_view stateName) const;
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
};
ENGINE_DECLARE_TYPE(StateMachineBehaviour);

}  // namespace engine::anim
