#pragma once
// Drives a chest model's animator: the "Initialize" and "Open" triggers, and a callback when the
// appearance state (the one carrying ChestStateBehaviour) is left.
#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/content/SerializedComponent.h"

namespace Modules::UiKit {

class ChestStateBehaviour;

class ChestAnimator : public engine::content::SerializedComponent<ChestAnimator> {
public:
    static constexpr const char* InitializeTrigger = "Initialize";
    static constexpr const char* OpenTrigger = "Open";

    void Open();
    void Initialize();
    // Whether the animator has an appearance state that reports its end.
    bool HasAppearanceState();

    engine::Ref<engine::anim::Animator> chestAnimator;
    // Called when the appearance state is left.
    std::function<void()> AppearanceExit;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AppearanceStateBehaviour_OnExit();
    // Found on the animator on first use (the animator builds its behaviours on demand).
    ChestStateBehaviour* AppearanceStateBehaviour();

    std::shared_ptr<ChestStateBehaviour> appearanceStateBehaviour;
    bool behaviourLooked = false;
};

ENGINE_DECLARE_TYPE(ChestAnimator);

}  // namespace Modules::UiKit
