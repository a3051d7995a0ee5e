#pragma once
// Sits on a chest animator's appearance state and tells when the animator leaves it, so the chest's
// button becomes usable once the chest has appeared.
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/meta/Event.h"

namespace Modules::UiKit {

class ChestStateBehaviour : public engine::anim::StateMachineBehaviour {
public:
    engine::Event<> OnExit;

    void OnStateExit(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& state,
                     int layerIndex) override {
        OnExit.Raise();
        StateMachineBehaviour::OnStateExit(animator, state, layerIndex);
    }
};

ENGINE_DECLARE_TYPE(ChestStateBehaviour);

}  // namespace Modules::UiKit
