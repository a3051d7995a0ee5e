/*
 * Builds in code the animator controller that test items use for their show and hide phases. The
 * "show" and "hide" triggers start a phase, the end of the clip leads on to the resting state, and
 * the behaviours attached to Show and Hide take part in both phases. The cycle runs Hidden, Show,
 * Shown, Hide and back to Hidden.
 */
#include "UiKitTestSupport.h"

#include "engine/anim/AnimationClip.h"
#include "ui/UiKit/Items/UiItemStateMachineBehaviours.h"

namespace uitest {

using namespace engine::anim;

std::shared_ptr<RuntimeAnimatorController> ItemController(float seconds) {
    // The behaviours are created by type name: their registrations must be linked in.
    engine::TypeRegistry::EnsureRegistered<Modules::UiKit::UiItemShowStateMachineBehaviour,
                                           Modules::UiKit::UiItemHideStateMachineBehaviour>();
    // Only a name and a length are set, as the clip serves as a timer. Show and Hide share it, so
    // both phases get the same length.
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Phase";
    clip->length = seconds;
    auto controller = std::make_shared<RuntimeAnimatorController>();
    controller->parameters = {{"show", AnimatorControllerParameterType::Trigger},
                              {"hide", AnimatorControllerParameterType::Trigger}};
    auto onTrigger = [](const char* destination, const char* trigger) {
        AnimatorStateTransition t;
        t.destination = destination;
        t.conditions = {{AnimatorConditionMode::If, trigger, 0.f}};
        return t;
    };
    // Has no condition, so it needs no trigger: an exit time of 1 stands for one full pass of the
    // clip.
    auto atEnd = [](const char* destination) {
        AnimatorStateTransition t;
        t.destination = destination;
        t.hasExitTime = true;
        t.exitTime = 1.f;
        return t;
    };
    AnimatorState hidden{"Hidden", nullptr, 1.f, {onTrigger("Show", "show")}, {}};
    AnimatorState show{"Show", clip, 1.f, {atEnd("Shown")}, {{"Modules.UiKit.UiItemShowStateMachineBehaviour", {}}}};
    AnimatorState shown{"Shown", nullptr, 1.f, {onTrigger("Hide", "hide")}, {}};
    // Unlike Show, which has no "hide" transition, this state can be interrupted: a "show" trigger
    // leads straight back to Show without passing through Hidden.
    AnimatorState hide{"Hide",
                       clip,
                       1.f,
                       {onTrigger("Show", "show"), atEnd("Hidden")},
                       {{"Modules.UiKit.UiItemHideStateMachineBehaviour", {}}}};
    controller->states = {hidden, show, shown, hide};
    // States are referred to by name, so this and each transition's destination must match a name
    // in the list exactly.
    controller->defaultState = "Hidden";
    return controller;
}

}  // namespace uitest
