#pragma once
// The 2D power meter over the skeletal runtime: per hit a hit animation whose first event starts the
// fill, a fill animation standing still and scrubbed one unit of track time per hit, lamps lit on
// named bones, then the reached slot's animation and effect (the third hit explodes the lamps and
// swaps the idle sign for the wires sign), and finally PowerMeterOnHitFinish. Its pending waits and
// handlers end when it is disabled, so a meter hidden mid-hit never reports the hit's end.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/SerializedComponent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "meta/PowerMeter/PowerMeterService.h"
#include "meta/PowerMeter/PowerMeterSettings.h"

namespace Modules::UiKit::PowerMeter {

// One reward view of the meter: its icon, and for a coin reward the amount in a skeleton slot.
class PowerMeterRewardSlot : public engine::content::SerializedComponent<PowerMeterRewardSlot> {
public:
    PowerMeterRewardSlot() = default;
    PowerMeterRewardSlot(const PowerMeterRewardSlot&) = delete;  // cloned from its registered fields

    virtual void Initialize(RewardPtr currentRewardItem);
    virtual void SetAttachmentEnabled(bool enabled);
    const RewardPtr& RewardItem() const { return rewardItem; }

    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::RichLabel> rewardText;
    engine::Ref<engine::anim::SkeletonAnimation> powerMeterAnimator;
    std::string textSlotName;
    std::string textAttachmentName;

private:
    RewardPtr rewardItem;
};

struct PowerMeterLampsAnimationState {
    std::vector<std::string> lightBones;
    float enableDelay = 0.f;
};

struct PowerMeterAnimationState {
    std::string hit;
    std::string slot;
    std::string rewardBone;
    float delay = 1.f;
    std::vector<PowerMeterLampsAnimationState> lamps;
    std::shared_ptr<engine::scene::SceneObject> rewardReachEffect;
};

struct PowerMeterAnimations {
    int powerMeterAnimationIndex = 0;
    std::string idle;
    int fillAnimationIndex = 1;
    std::string fillProgress;
    std::string fillProgressEvent;
    int slotsAnimationIndex = 2;
    std::vector<PowerMeterAnimationState> states;
    std::shared_ptr<engine::scene::SceneObject> lampLightEffectBlueprint;
    std::shared_ptr<engine::scene::SceneObject> lampExplodeEffectBlueprint;

    // The skeleton's world position of the state's reward bone, or its origin without such a bone.
    virtual engine::Vector3 FindRewardElementWorldPosition(
        int index, const engine::anim::SkeletonAnimation& skeletonAnimation) const;
    virtual ~PowerMeterAnimations() = default;
};

class PowerMeterEffects : public engine::content::SerializedComponent<PowerMeterEffects> {
public:
    PowerMeterEffects() = default;
    PowerMeterEffects(const PowerMeterEffects&) = delete;  // cloned from its registered fields

    // Stops the three and sets them back to their start.
    virtual void StopAll();

    engine::Ref<engine::render::ParticleSystem> idleFrame;
    engine::Ref<engine::render::ParticleSystem> idleSign;
    engine::Ref<engine::render::ParticleSystem> wiresSign;
};

class PowerMeterController : public engine::content::SerializedComponent<PowerMeterController> {
public:
    using TrackEntryPtr = engine::anim::SkeletonAnimation::TrackEntryPtr;

    static constexpr const char* RewardsPoolSlot1 = "power_meter_1";
    static constexpr const char* RewardsPoolSlot2 = "power_meter_2";
    static constexpr float FillDuration = 0.5f;

    PowerMeterController() = default;
    // Kept: CustomPowerMeterController copy their own members whole and come through here for this part.
    PowerMeterController(const PowerMeterController& other);
    void RemapReferences(engine::scene::Remapper& remapper) override;

    virtual void Initialize(const IPowerMeterSettings& settings, std::shared_ptr<PowerMeterService> service);
    // Logs a missing name and plays it anyway (it then poses nothing).
    virtual TrackEntryPtr PlayAnimation(const std::string& animationName, bool isLoop, int animationIndex);
    virtual void PowerMeter_OnHitStart(int hit);
    virtual void PowerMeterAnimation_Event(engine::anim::SkeletonTrackEntry& trackEntry,
                                           const engine::anim::AnimationEvent& e);
    virtual void OnButtonHit(int hits);
    virtual void OnProgressStartFill(int hits);
    virtual void OnProgressFillEnd();
    virtual void SlotAnimation_Complete(engine::anim::SkeletonTrackEntry& trackEntry);
    // The object's and every descendant's layer, inactive ones too.
    static void SetLayer(engine::scene::SceneObject& instantiatedObject, int layer);

    const PowerMeterAnimations& Animations() const { return animations; }
    const std::vector<engine::Ref<engine::scene::SceneObject>>& Lamps() const { return lamps; }
    const TrackEntryPtr& FillProgressAnimation() const { return fillProgressAnimation; }

    std::vector<RewardPtr> Rewards;

    // Authored.
    engine::Ref<engine::scene::Transform> root;
    engine::Ref<engine::anim::SkeletonAnimation> animator;
    PowerMeterAnimations animations;
    std::vector<engine::Ref<PowerMeterRewardSlot>> slots;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int Hits() const { return powerMeterService ? powerMeterService->Hits() : 0; }
    // The hit's state, or null with an error for a template without it.
    const PowerMeterAnimationState* State(int hit) const;
    void EventHandler(engine::anim::SkeletonTrackEntry& entry, const engine::anim::AnimationEvent& e) {
        PowerMeterAnimation_Event(entry, e);
    }
    void CompleteHandler(engine::anim::SkeletonTrackEntry& entry) { SlotAnimation_Complete(entry); }
    engine::scene::SceneObject* Spawn(const std::shared_ptr<engine::scene::SceneObject>& blueprint,
                                      engine::scene::Transform* parent);

    std::shared_ptr<PowerMeterService> powerMeterService;
    engine::Ref<PowerMeterEffects> effects;
    TrackEntryPtr powerMeterAnimation;
    TrackEntryPtr fillProgressAnimation;
    TrackEntryPtr slotAnimation;
    Trellon::Ioc::SubscriptionToken onHitStartToken;
    std::vector<engine::Ref<engine::scene::SceneObject>> lamps;
};

ENGINE_DECLARE_TYPE(PowerMeterRewardSlot);
ENGINE_DECLARE_TYPE(PowerMeterLampsAnimationState);
ENGINE_DECLARE_TYPE(PowerMeterAnimationState);
ENGINE_DECLARE_TYPE(PowerMeterAnimations);
ENGINE_DECLARE_TYPE(PowerMeterEffects);
ENGINE_DECLARE_TYPE(PowerMeterController);

}  // namespace Modules::UiKit::PowerMeter
