#pragma once
// The shop's 3D scene: the player's character walks in every time the scene is shown and is welcomed
// by the seller; both then play an idle variation now and then, and a buying animation after each
// opened offer.
#include "engine/anim/Animator.h"
#include "engine/content/SerializedComponent.h"
#include "engine/scene/Routine.h"

namespace Modules::UiKit {

class ThreeItemShopView : public engine::content::SerializedComponent<ThreeItemShopView> {
public:
    static constexpr float WalkInDuration = 0.75f;
    static int WelcomeId();
    static int VarianceId();
    static int OnBuyId();
    static int IsWalkingId();

    virtual void PlayBuyingAnimation();
    virtual void ResetVariance();

    engine::scene::Transform* CameraAnchor() const { return cameraAnchor.Get(); }

    engine::Ref<engine::anim::Animator> player;
    engine::Ref<engine::anim::Animator> seller;
    engine::Ref<engine::scene::Transform> cameraAnchor;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Sets "Variance" on the animator every cooldownMin to cooldownMax seconds (scaled), for ever.
    virtual engine::scene::Routine LaunchVarianceAnimation(engine::Ref<engine::anim::Animator> animator,
                                                           float cooldownMin, float cooldownMax);

    engine::Vector3 savedPlayerLocalPosition{};
};

ENGINE_DECLARE_TYPE(ThreeItemShopView);

}  // namespace Modules::UiKit
