/*
 * Drives one meter model through a hit, from the start message to the finish message. Initialize
 * builds the rewards, shows the variant of the asked kind and copies its animator, slots and
 * particles into the controller, where the later steps read them. A PowerMeterOnHitStart message
 * then schedules that hit's trigger and particles as two separate delayed calls. When the animator
 * leaves a state carrying PowerMeterBehaviour, a static event leads to SlotAnimation_Complete,
 * which dispatches PowerMeterOnHitFinish. Initialize has to come before the first hit, since until
 * then there are no particles to look up.
 */
#include "meta/PowerMeter/PowerMeter3DController.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "meta/PowerMeter/PowerMeterMessages.h"
#include "meta/PowerMeter/PowerMeterRewards.h"

namespace Modules::UiKit::PowerMeter {

using C = PowerMeter3DController;
using Trellon::Ioc::EventDispatcher;

ENGINE_REGISTER_TYPE(PowerMeterType) {
    r.Name("Modules.UiKit.PowerMeterType")
        .Value("Outline", PowerMeterType::Outline)
        .Value("NoOutline", PowerMeterType::NoOutline);
}
ENGINE_REGISTER_TYPE(PowerMeterBehaviour) {
    r.Name("Modules.UiKit.PowerMeterBehaviour").Base<engine::anim::StateMachineBehaviour>();
}
ENGINE_REGISTER_TYPE(PowerMeterSlotSettings) {
    using S = PowerMeterSlotSettings;
    r.Name("Modules.UiKit.PowerMeterSlotSettings")
        .Field("spriteRenderer", &S::spriteRenderer)
        .Field("text", &S::text)
        .Field("textFrame", &S::textFrame)
        .Field("imageTransform", &S::imageTransform);
}
ENGINE_REGISTER_TYPE(PowerMeterInfo) {
    r.Name("Modules.UiKit.PowerMeterInfo").Base<engine::scene::Component>();
    r.Field("animator", &PowerMeterInfo::animator)
        .Field("slotSettings", &PowerMeterInfo::slotSettings)
        .Field("rewardParticles", &PowerMeterInfo::rewardParticles);
}
ENGINE_REGISTER_TYPE(PowerMeterSetup) {
    r.Name("Modules.UiKit.PowerMeterSetup")
        .Field("type", &PowerMeterSetup::type)
        .Field("powerMeterInfo", &PowerMeterSetup::powerMeterInfo)
        .Field("sceneNode", &PowerMeterSetup::sceneNode);
}
// Only the authored fields are listed. A clone is made from registered fields, so its rewards,
// service and chosen variant stay empty until Initialize runs on it.
ENGINE_REGISTER_TYPE(PowerMeter3DController) {
    r.Name("Modules.UiKit.PowerMeter3DController").Base<engine::scene::Component>();
    r.Field("powerMeterSettings", &C::powerMeterSettings)
        .Field("animationSettings", &C::animationSettings)
        .Field("textureSize", &C::textureSize)
        .Field("scaleCoefficient", &C::scaleCoefficient);
}

// One event for the whole program, built on the first call. It carries no argument, so a listener
// hears the exit of each such state without learning which animator left it.
engine::Event<>& PowerMeterBehaviour::OnAnimationEnded() {
    static engine::Event<> event;
    return event;
}

namespace {
// The loop variable must stay a reference: Remap rewrites the Ref in place, and on a copy the
// change would be lost.
void RemapSlots(std::vector<PowerMeterSlotSettings>& slots, engine::scene::Remapper& remapper) {
    for (auto& slot : slots) {
        remapper.Remap(slot.spriteRenderer);
        remapper.Remap(slot.text);
        remapper.Remap(slot.textFrame);
        remapper.Remap(slot.imageTransform);
    }
}
}  // namespace

void PowerMeterInfo::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent::RemapReferences(remapper);
    // Records: the registry's remapping does not reach into them.
    RemapSlots(slotSettings, remapper);
    for (auto& particles : rewardParticles) remapper.Remap(particles.effect);
}

// The setups are records too, so their references are remapped by hand, or a clone would go on
// switching the nodes of its source.
void PowerMeter3DController::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent::RemapReferences(remapper);
    for (auto& setup : powerMeterSettings) {
        remapper.Remap(setup.powerMeterInfo);
        remapper.Remap(setup.sceneNode);
    }
}

void PowerMeter3DController::OnEnable() {
    engine::Ref<C> self(this);
    // The handler captures a Ref instead of a bare pointer and tests it, so a message arriving
    // after the controller is gone does nothing.
    onHitStartToken =
        EventDispatcher::Subscribe<PowerMeterOnHitStart>(GetOwner(), [self](const PowerMeterOnHitStart& e) {
            if (self) self->PowerMeter_OnHitStart(e.hitCount);
        });
    PowerMeterBehaviour::OnAnimationEnded().Add(GetOwner(), engine::Delegate<void()>(this, &C::AnimationEnded));
}

void PowerMeter3DController::OnDisable() {
    EventDispatcher::Unsubscribe(onHitStartToken);
    onHitStartToken = {};
    // Removal works by equality, so this delegate must name the same object and method as the one
    // added in OnEnable.
    PowerMeterBehaviour::OnAnimationEnded().Remove(engine::Delegate<void()>(this, &C::AnimationEnded));
    // Both delayed calls of a hit carry this controller as their id, so one Kill drops whatever
    // has not fired yet. TryInstance avoids touching a tween manager that does not exist.
    if (engine::tween::TweenManager::TryInstance()) engine::tween::Kill(this);
}

void PowerMeter3DController::Initialize(const IPowerMeterSettings& settings, std::shared_ptr<PowerMeterService> service,
                                        PowerMeterType powerMeterType) {
    powerMeterService = std::move(service);
    // Filled before the variant is looked up, so the rewards can be read by index even when no
    // variant matches.
    Rewards = BuildPowerMeterRewards(settings);
    const PowerMeterSetup* chosen = nullptr;
    // No break after the first match: the remaining nodes still have to be switched, or another
    // variant could stay visible beside the chosen one.
    for (const auto& setup : powerMeterSettings) {
        const bool match = setup.type == powerMeterType;
        if (auto* node = setup.sceneNode.Get()) node->SetActive(match);
        if (match && !chosen) chosen = &setup;
    }
    auto* info = chosen ? chosen->powerMeterInfo.Get() : nullptr;
    if (!info) {
        engine::Log::Error("Power meter: the room has no meter of the asked kind.");
        return;
    }
    animator = info->animator;
    slotSettings = info->SlotSettings();
    rewardParticles = info->RewardParticles();
    if (auto* a = animator.Get()) a->SetTrigger(ResetAnimatorTrigger);
    for (const auto& particles : rewardParticles)
        if (auto* effect = particles.effect.Get()) effect->Clear();
    SetRewards(Rewards);
}

// Fills slots pairwise and stops at the shorter list: three rewards on two slots show the first
// two, while two rewards on three slots leave the third as it was. A null reward clears the
// sprite, shows "0" and hides the frame.
void PowerMeter3DController::SetRewards(const std::vector<RewardPtr>& rewards) {
    for (size_t i = 0; i < rewards.size() && i < slotSettings.size(); ++i) {
        const auto& reward = rewards[i];
        const auto& slot = slotSettings[i];
        if (auto* sprite = slot.spriteRenderer.Get()) sprite->SetSprite(reward ? reward->Icon : nullptr);
        if (auto* text = slot.text.Get()) text->SetText(std::to_string(reward ? reward->Amount : 0));
        if (auto* frame = slot.textFrame.Get())
            frame->SetActive(reward && reward->Type == Rewards::RewardType::Currency);
    }
    // Has to follow the loop above, because each scale is computed from the sprite just set.
    NormalizeIcons();
}

void PowerMeter3DController::NormalizeIcons() {
    for (size_t i = 0; i < slotSettings.size(); ++i) {
        const auto& slot = slotSettings[i];
        auto* sprite = slot.spriteRenderer.Get();
        auto* target = slot.imageTransform.Get();
        if (!sprite || !target || !sprite->GetSprite()) continue;
        if (i >= scaleCoefficient.size()) {
            engine::Log::Error("Power meter: the room has no icon scale for slot " + std::to_string(i) + ".");
            continue;
        }
        const auto& rect = sprite->GetSprite()->Rect();
        const float side = std::max(rect.width, rect.height);
        // An empty rect would otherwise divide by zero below.
        if (side <= 0.f) continue;
        // With textureSize 256, a 512 by 128 sprite and a coefficient of 1.5, the side is 512 and
        // the scale 256 / 512 * 1.5 = 0.75. A 128 by 128 sprite in the same slot gets 3, so both
        // end up equally large on their longer side.
        const float scale = textureSize / side * scaleCoefficient[i];
        target->SetLocalScale({scale, scale, scale});
    }
}

void PowerMeter3DController::PowerMeter_OnHitStart(int hit) {
    // Hits count from 1 and the lists from 0, so hit 1 reads entry 0. Hit 0 wraps to a huge index
    // here, but the test below rejects it before any access.
    const auto index = static_cast<size_t>(hit - 1);
    if (hit < 1 || index >= animationSettings.size() || index >= rewardParticles.size()) {
        engine::Log::Error("Power meter: the room has no trigger or particles for hit " + std::to_string(hit) + ".");
        return;
    }
    const std::string trigger = animationSettings[index].triggerName;
    engine::Ref<C> self(this);
    engine::tween::DelayedCall(
        GetOwner(), animationSettings[index].animationDelay,
        [self, trigger] {
            // The animator is looked up when the delay ends, so a variant chosen in the meantime
            // receives the trigger.
            if (self)
                if (auto* a = self->animator.Get()) a->SetTrigger(trigger);
        },
        true)
        .SetId(this);
    // Copied into the call, unlike the animator, so this hit's effect plays even if Initialize has
    // replaced the particle list by then.
    const auto effect = rewardParticles[index].effect;
    engine::tween::DelayedCall(
        GetOwner(), rewardParticles[index].particleDelay,
        [effect] {
            if (auto* e = effect.Get()) e->Play();
        },
        true)
        .SetId(this);
}

void PowerMeter3DController::SlotAnimation_Complete() {
    // The count is read from the service at this moment, not remembered from the start message;
    // without a service it is 0.
    EventDispatcher::Dispatch(PowerMeterOnHitFinish(powerMeterService ? powerMeterService->Hits() : 0));
}

}  // namespace Modules::UiKit::PowerMeter
