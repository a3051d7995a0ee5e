#pragma once
// The glue between a trophy object and its animator: triggers of the appearance and idle states, and
// an AppearanceExit event raised when the animator leaves one of its appearance states.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Ref.h"

namespace Sprocklet::Trophies {

// On an appearance state of the trophy's controller: tells when the animator leaves it.
class TrophyAnimatorAppearanceStateBehaviour : public engine::anim::StateMachineBehaviour {
public:
    engine::Event<> Exit;

    void OnStateExit(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& state,
                     int layerIndex) override;
};

class TrophyAnimator : public engine::content::SerializedComponent<TrophyAnimator> {
public:
    static int AppearanceToFloatTrigger();
    static int AppearanceToIdleTrigger();
    static int IdleTrigger();

    engine::Event<TrophyAnimator&> AppearanceExit;

    void RunAppearanceToFloat();
    void RunAppearanceToIdle();
    // Applies the idle state at once (a zero-time animator update).
    void RunIdle();
    void SetAppearanceExitListening(bool isListening);

protected:
    void OnWake() override;
    void OnEnable() override { SetAppearanceExitListening(true); }
    void OnDisable() override { SetAppearanceExitListening(false); }

private:
    void OnAppearanceExit();

    engine::Ref<engine::anim::Animator> trophyAnimator;
    std::vector<std::shared_ptr<TrophyAnimatorAppearanceStateBehaviour>> appearanceStateBehaviours;
};

ENGINE_DECLARE_TYPE(TrophyAnimatorAppearanceStateBehaviour);
ENGINE_DECLARE_TYPE(TrophyAnimator);

}  // namespace Sprocklet::Trophies
