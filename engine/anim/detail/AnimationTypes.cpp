/*
 * Names the clip, controller and player types in a single TypeRegistry call, so that one function
 * covers their registration.
 */
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace engine::anim::detail {

// The types content may name, registered while the program starts (see AnimationCurve.cpp).
void RegisterAnimationTypes() {
    // A new type that content can name inside a clip or controller belongs in this list too, as
    // AnimatorCondition stands beside the AnimatorStateTransition that holds it.
    TypeRegistry::EnsureRegistered<AnimationClip, AnimationClipCurve, AnimationEvent, AnimationWrapMode,
                                   RuntimeAnimatorController, AnimatorState, AnimatorStateTransition, AnimatorCondition,
                                   AnimatorConditionMode, AnimatorControllerParameter, AnimatorControllerParameterType,
                                   StateBehaviourSpec, StateMachineBehaviour, Animator, AnimatorUpdateMode,
                                   Animation>();
}

}  // namespace engine::anim::detail
