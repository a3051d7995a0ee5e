#pragma once
// State behaviours for an item's animator: the one on the show state reports when the state is entered
// (the show starts) and left (the show has finished); the one on the hide state does the same for the hide.
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/meta/Event.h"

namespace Modules::UiKit {

class UiItemShowStateMachineBehaviour : public engine::anim::StateMachineBehaviour {
public:
    engine::Event<> OnUiItemShow;
    engine::Event<> OnUiItemShown;

    void OnStateEnter(engine::anim::Animator&, const engine::anim::AnimatorStateInfo&, int) override {
        OnUiItemShow.Raise();
    }
    void OnStateExit(engine::anim::Animator&, const engine::anim::AnimatorStateInfo&, int) override {
        OnUiItemShown.Raise();
    }
};

class UiItemHideStateMachineBehaviour : public engine::anim::StateMachineBehaviour {
public:
    engine::Event<> OnUiItemHide;
    engine::Event<> OnUiItemHidden;

    void OnStateEnter(engine::anim::Animator&, const engine::anim::AnimatorStateInfo&, int) override {
        OnUiItemHide.Raise();
    }
    void OnStateExit(engine::anim::Animator&, const engine::anim::AnimatorStateInfo&, int) override {
        OnUiItemHidden.Raise();
    }
};

ENGINE_DECLARE_TYPE(UiItemShowStateMachineBehaviour);
ENGINE_DECLARE_TYPE(UiItemHideStateMachineBehaviour);

}  // namespace Modules::UiKit
