#pragma once
// Gives the animator's integer "Index" a random state, 0 to statesCount - 1, each time it is enabled.
#include "engine/anim/Animator.h"
#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"

namespace Vexo::HelperClasses {

class RandomAnimationOnEnable : public engine::content::SerializedComponent<RandomAnimationOnEnable> {
public:
    static int Index();

    int statesCount = 0;
    engine::scene::Ref<engine::anim::Animator> targetAnimator;

protected:
    void OnWake() override;
    void OnEnable() override;
};
ENGINE_DECLARE_TYPE(RandomAnimationOnEnable);

}  // namespace Vexo::HelperClasses
