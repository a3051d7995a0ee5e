#pragma once
// The 3D power meter: one of its authored variants (outlined or not) shows, its animator plays each
// hit's trigger and its particles after their delays, and a state carrying PowerMeterBehaviour reports
// the hit's end when it is left. The delays belong to the controller and end when it is disabled.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Transform.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "meta/PowerMeter/PowerMeterService.h"
#include "meta/PowerMeter/PowerMeterSettings.h"
#include "ui/UiKit/Helpers/HelperSettings.h"

namespace Modules::UiKit::PowerMeter {

// The frame of the 3D meter.
enum class PowerMeterType { Outline = 0, NoOutline = 1 };

// Told on leaving a state that ends a hit.
class PowerMeterBehaviour : public engine::anim::StateMachineBehaviour {
public:
    static engine::Event<>& OnAnimationEnded();
    void OnStateExit(engine::anim::Animator&, const engine::anim::AnimatorStateInfo&, int) override {
        OnAnimationEnded().Raise();
    }
};

struct PowerMeterSlotSettings {
    engine::Ref<engine::render::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::render::TextMesh> text;
    engine::Ref<engine::scene::SceneObject> textFrame;
    engine::Ref<engine::scene::Transform> imageTransform;
};

// One variant of the 3D meter.
class PowerMeterInfo : public engine::content::SerializedComponent<PowerMeterInfo> {
public:
    PowerMeterInfo() = default;
    PowerMeterInfo(const PowerMeterInfo&) = delete;  // cloned from its registered fields
    void RemapReferences(engine::scene::Remapper& remapper) override;

    engine::anim::Animator* Animator() const { return animator.Get(); }
    const std::vector<PowerMeterSlotSettings>& SlotSettings() const { return slotSettings; }
    const std::vector<ParticlesSettings>& RewardParticles() const { return rewardParticles; }

    engine::Ref<engine::anim::Animator> animator;
    std::vector<PowerMeterSlotSettings> slotSettings;
    std::vector<ParticlesSettings> rewardParticles;
};

struct PowerMeterSetup {
    PowerMeterType type = PowerMeterType::Outline;
    engine::Ref<PowerMeterInfo> powerMeterInfo;
    engine::Ref<engine::scene::SceneObject> sceneNode;
};

class PowerMeter3DController : public engine::content::SerializedComponent<PowerMeter3DController> {
public:
    static constexpr const char* ResetAnimatorTrigger = "Reset";
    static constexpr const char* RewardsPoolSlot1 = "power_meter_1";
    static constexpr const char* RewardsPoolSlot2 = "power_meter_2";

    PowerMeter3DController() = default;
    PowerMeter3DController(const PowerMeter3DController&) = delete;  // cloned from its registered fields
    void RemapReferences(engine::scene::Remapper& remapper) override;

    virtual void Initialize(const IPowerMeterSettings& settings, std::shared_ptr<PowerMeterService> service,
                            PowerMeterType powerMeterType);
    virtual void SetRewards(const std::vector<RewardPtr>& rewards);
    // Each slot's image fits its sprite: textureSize over the sprite's larger side, times its coefficient.
    virtual void NormalizeIcons();
    virtual void PowerMeter_OnHitStart(int hit);
    virtual void SlotAnimation_Complete();

    std::vector<RewardPtr> Rewards;

    // Authored.
    std::vector<PowerMeterSetup> powerMeterSettings;
    std::vector<AnimationSettings> animationSettings;
    float textureSize = 256.f;
    std::vector<float> scaleCoefficient;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AnimationEnded() { SlotAnimation_Complete(); }

    std::shared_ptr<PowerMeterService> powerMeterService;
    Trellon::Ioc::SubscriptionToken onHitStartToken;
    engine::Ref<engine::anim::Animator> animator;
    std::vector<PowerMeterSlotSettings> slotSettings;
    std::vector<ParticlesSettings> rewardParticles;
};

ENGINE_DECLARE_TYPE(PowerMeterType);
ENGINE_DECLARE_TYPE(PowerMeterBehaviour);
ENGINE_DECLARE_TYPE(PowerMeterSlotSettings);
ENGINE_DECLARE_TYPE(PowerMeterInfo);
ENGINE_DECLARE_TYPE(PowerMeterSetup);
ENGINE_DECLARE_TYPE(PowerMeter3DController);

}  // namespace Modules::UiKit::PowerMeter
