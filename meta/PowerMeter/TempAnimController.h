#pragma once
// Plays the character's hit reaction on its animator when a power-meter hit starts: "HitWeak",
// "HitNormal", "HitHard" for hits 1 to 3. Subscribed only while enabled.
#include "engine/anim/Animator.h"
#include "engine/content/SerializedComponent.h"
#include "foundation/Ioc/Events/EventDispatcher.h"

namespace Sprocklet::Meta {

class TempAnimController : public engine::content::SerializedComponent<TempAnimController> {
public:
    TempAnimController() = default;
    TempAnimController(const TempAnimController&) = delete;  // cloned from its registered fields

    virtual void PowerMeter_OnHitStart(int hit);

    engine::Ref<engine::anim::Animator> animator;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Modules::Trellon::Ioc::SubscriptionToken onHitStartToken;
};

ENGINE_DECLARE_TYPE(TempAnimController);

}  // namespace Sprocklet::Meta
