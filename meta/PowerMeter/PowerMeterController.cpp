/*
 * Drives one hit of the meter as a chain in which each step starts the next from a callback, and a
 * step that finds its state or track missing ends the chain there. Initialize has to run first: it
 * stores the service that gives the hit number and creates the fill track that every hit moves.
 * Hits count from 1, while the animation states, the slots and Rewards are indexed from 0. Delays
 * and tweens carry the controller as their id, which lets OnDisable kill them together.
 */
#include "meta/PowerMeter/PowerMeterController.h"

#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "meta/PowerMeter/PowerMeterMessages.h"
#include "meta/PowerMeter/PowerMeterRewards.h"
#include "util/Debug/CustomDebug.h"

namespace Modules::UiKit::PowerMeter {

using C = PowerMeterController;
using Trellon::Ioc::EventDispatcher;

ENGINE_REGISTER_TYPE(PowerMeterRewardSlot) {
    using R = PowerMeterRewardSlot;
    r.Name("Modules.UiKit.PowerMeterRewardSlot").Base<engine::scene::Component>();
    r.Field("image", &R::image)
        .Field("rewardText", &R::rewardText)
        .Field("powerMeterAnimator", &R::powerMeterAnimator)
        .Field("textSlotName", &R::textSlotName)
        .Field("textAttachmentName", &R::textAttachmentName);
}
ENGINE_REGISTER_TYPE(PowerMeterLampsAnimationState) {
    r.Name("Modules.UiKit.PowerMeterLampsAnimationState")
        .Field("lightBones", &PowerMeterLampsAnimationState::lightBones)
        .Field("enableDelay", &PowerMeterLampsAnimationState::enableDelay);
}
ENGINE_REGISTER_TYPE(PowerMeterAnimationState) {
    using S = PowerMeterAnimationState;
    r.Name("Modules.UiKit.PowerMeterAnimationState")
        .Field("hit", &S::hit)
        .Field("slot", &S::slot)
        .Field("rewardBone", &S::rewardBone)
        .Field("delay", &S::delay)
        .Field("lamps", &S::lamps)
        .Field("rewardReachEffect", &S::rewardReachEffect);
}
ENGINE_REGISTER_TYPE(PowerMeterAnimations) {
    using A = PowerMeterAnimations;
    r.Name("Modules.UiKit.PowerMeterAnimations")
        .Field("powerMeterAnimationIndex", &A::powerMeterAnimationIndex)
        .Field("idle", &A::idle)
        .Field("fillAnimationIndex", &A::fillAnimationIndex)
        .Field("fillProgress", &A::fillProgress)
        .Field("fillProgressEvent", &A::fillProgressEvent)
        .Field("slotsAnimationIndex", &A::slotsAnimationIndex)
        .Field("states", &A::states)
        .Field("lampLightEffectBlueprint", &A::lampLightEffectBlueprint)
        .Field("lampExplodeEffectBlueprint", &A::lampExplodeEffectBlueprint);
}
ENGINE_REGISTER_TYPE(PowerMeterEffects) {
    r.Name("Modules.UiKit.PowerMeterEffects").Base<engine::scene::Component>();
    r.Field("idleFrame", &PowerMeterEffects::idleFrame)
        .Field("idleSign", &PowerMeterEffects::idleSign)
        .Field("wiresSign", &PowerMeterEffects::wiresSign);
}
// Only the authored fields are registered. The rewards, service, track entries and lamps are
// runtime state, built by Initialize and by the hits.
ENGINE_REGISTER_TYPE(PowerMeterController) {
    r.Name("Modules.UiKit.PowerMeterController").Base<engine::scene::Component>();
    r.Field("root", &C::root)
        .Field("animator", &C::animator)
        .Field("animations", &C::animations)
        .Field("slots", &C::slots);
}

// --- reward slot

void PowerMeterRewardSlot::Initialize(RewardPtr currentRewardItem) {
    rewardItem = std::move(currentRewardItem);
    // A null reward is allowed: it counts as not coins, so the text is hidden and the icon's
    // sprite is set to null. A currency reward of 500 shows "500".
    const bool coins = rewardItem && rewardItem->Type == Rewards::RewardType::Currency;
    SetAttachmentEnabled(coins);
    if (auto* text = rewardText.Get()) {
        text->GetSceneObject().SetActive(coins);
        if (coins) text->SetText(std::to_string(rewardItem->Amount));
    }
    if (auto* icon = image.Get()) icon->SetSprite(rewardItem ? rewardItem->Icon : nullptr);
}

void PowerMeterRewardSlot::SetAttachmentEnabled(bool enabled) {
    if (auto* skeleton = powerMeterAnimator.Get())
        skeleton->SetAttachment(textSlotName, enabled ? textAttachmentName : std::string());
}

// --- animations and effects

engine::Vector3 PowerMeterAnimations::FindRewardElementWorldPosition(
    int index, const engine::anim::SkeletonAnimation& skeletonAnimation) const {
    const auto& origin = skeletonAnimation.GetTransform();
    // The index counts from 0, so hit 3 asks for index 2. An index outside the states gives the
    // skeleton's own position.
    if (index < 0 || index >= static_cast<int>(states.size())) return origin.Position();
    const auto* bone = skeletonAnimation.FindBone(states[static_cast<size_t>(index)].rewardBone);
    if (!bone) return origin.Position();
    // The depth is flattened in the skeleton's local space, not in world space, so the result lies
    // in the skeleton's plane even when the skeleton is rotated. A bone at local (2, 5, 0.3) gives
    // the world position of (2, 5, 0).
    const engine::Vector3 local = origin.InverseTransformPoint(bone->Position());
    return origin.TransformPoint({local.x, local.y, 0.f});
}

void PowerMeterEffects::StopAll() {
    for (const auto& effect : {idleFrame, wiresSign, idleSign})
        if (auto* particles = effect.Get()) {
            particles->Stop(true, engine::render::ParticleSystemStopBehavior::StopEmittingAndClear);
            particles->SetTime(0.f);
        }
}

// --- controller

PowerMeterController::PowerMeterController(const PowerMeterController& other)
    : SerializedComponent(other),
      root(other.root),
      animator(other.animator),
      animations(other.animations),
      slots(other.slots) {}

// The copy constructor takes the slot references over as they are. Remapping each one here lets a
// copied meter fill its own reward views instead of those of its source.
void PowerMeterController::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent::RemapReferences(remapper);
    for (auto& slot : slots) remapper.Remap(slot);
}

void PowerMeterController::OnEnable() {
    // The subscription holds a Ref and tests it on each message, so a message that comes after the
    // controller is gone does nothing.
    engine::Ref<C> self(this);
    onHitStartToken =
        EventDispatcher::Subscribe<PowerMeterOnHitStart>(GetOwner(), [self](const PowerMeterOnHitStart& e) {
            if (self) self->PowerMeter_OnHitStart(e.hitCount);
        });
}

void PowerMeterController::OnDisable() {
    EventDispatcher::Unsubscribe(onHitStartToken);
    onHitStartToken = {};
    // Ends the pending hit delay, the lamp delays and the fill tween, whose callbacks all use this
    // controller. Nothing is killed when there is no tween manager.
    if (engine::tween::TweenManager::TryInstance()) engine::tween::Kill(this);
    // Each handler comes off before its pointer is cleared, because the entry cannot be reached
    // from here afterwards. fillProgressAnimation is kept, since only Initialize creates it.
    if (powerMeterAnimation) powerMeterAnimation->OnEvent.Remove({this, &C::EventHandler});
    powerMeterAnimation = nullptr;
    if (slotAnimation) slotAnimation->OnComplete.Remove({this, &C::CompleteHandler});
    slotAnimation = nullptr;
    if (auto* e = effects.Get()) e->StopAll();
}

// Hit 1 reads states[0] and hit 3 needs at least three states. Hit 0, which Hits() gives without a
// service, ends in the error branch. The pointer leads into animations.states and holds only while
// that vector is unchanged.
const PowerMeterAnimationState* PowerMeterController::State(int hit) const {
    if (hit >= 1 && hit <= static_cast<int>(animations.states.size()))
        return &animations.states[static_cast<size_t>(hit - 1)];
    engine::Log::Error("Power meter: the template has no animation state for hit " + std::to_string(hit) + ".");
    return nullptr;
}

void PowerMeterController::Initialize(const IPowerMeterSettings& settings, std::shared_ptr<PowerMeterService> service) {
    powerMeterService = std::move(service);
    Rewards = BuildPowerMeterRewards(settings);
    // The tracks are cleared before the fill animation is set below; in the other order the fill
    // track would be lost as well.
    if (auto* skeleton = animator.Get()) skeleton->ClearTracks();
    // The effects are looked up on the meter's own object. Without that component the reference is
    // empty and the particle steps are skipped.
    effects = engine::Ref<PowerMeterEffects>(GetSceneObject().GetComponent<PowerMeterEffects>());
    if (auto* e = effects.Get()) {
        // This clears wiresSign too, which stays off until the last hit plays it.
        e->StopAll();
        if (auto* p = e->idleFrame.Get()) p->Play();
        if (auto* p = e->idleSign.Get()) p->Play();
    }
    fillProgressAnimation = PlayAnimation(animations.fillProgress, false, animations.fillAnimationIndex);
    if (fillProgressAnimation) {
        // At time scale 0 the track does not advance by itself, so the meter stays where the last
        // fill tween left it.
        fillProgressAnimation->SetTimeScale(0.f);
        fillProgressAnimation->SetTrackTime(0.f);
    }
    // Runs to the end of the shorter list; surplus slots keep what they showed before.
    for (size_t i = 0; i < slots.size() && i < Rewards.size(); ++i)
        if (auto* slot = slots[i].Get()) slot->Initialize(Rewards[i]);
}

PowerMeterController::TrackEntryPtr PowerMeterController::PlayAnimation(const std::string& animationName, bool isLoop,
                                                                        int animationIndex) {
    auto* skeleton = animator.Get();
    // Callers have to test the result for null before they add handlers or set times.
    if (!skeleton) {
        engine::Log::Error("Power meter: no skeleton to play '" + animationName + "' on.");
        return nullptr;
    }
    if (!skeleton->FindAnimation(animationName)) ::CustomDebug::Log("Not found anim data. Name = " + animationName);
    return skeleton->SetAnimation(animationIndex, animationName, isLoop);
}

void PowerMeterController::PowerMeter_OnHitStart(int hit) {
    if (auto* e = effects.Get())
        if (auto* p = e->idleFrame.Get()) p->Stop();
    const auto* state = State(hit);
    if (!state) return;
    // The name is copied because the callback runs after the delay, when the state pointer may no
    // longer hold.
    const std::string hitAnimation = state->hit;
    auto sequence = engine::tween::NewSequence(GetOwner());
    sequence.SetId(this);
    sequence.AppendInterval(state->delay).AppendCallback([this, hitAnimation] {
        powerMeterAnimation = PlayAnimation(hitAnimation, false, animations.powerMeterAnimationIndex);
        // The handler belongs to this one track entry, so each hit adds it again to the entry it
        // has just started.
        if (powerMeterAnimation) powerMeterAnimation->OnEvent.Add(GetOwner(), {this, &C::EventHandler});
    });
}

void PowerMeterController::PowerMeterAnimation_Event(engine::anim::SkeletonTrackEntry& trackEntry,
                                                     const engine::anim::AnimationEvent& e) {
    // Only the hit animation's first event counts.
    trackEntry.OnEvent.Remove({this, &C::EventHandler});
    // The handler is already off, whatever the event was called. The fill event therefore has to
    // be the first event in the hit animation: if another one precedes it, the fill does not
    // start.
    if (e.functionName == animations.fillProgressEvent) OnButtonHit(Hits());
}

void PowerMeterController::OnButtonHit(int hits) {
    // The lamps are started before the track is checked, so they light even when there is no fill
    // track.
    OnProgressStartFill(hits);
    // The getter and setter capture this local pointer, so a running tween stays on its own entry
    // even if the member is replaced.
    auto fill = fillProgressAnimation;
    if (!fill) return;
    // Hit 2 sets the track to 1 and the tween takes it to 2 within FillDuration. Setting the start
    // explicitly makes the range right even if an earlier fill stopped short.
    fill->SetTrackTime(static_cast<float>(hits - 1));
    engine::tween::To(
        GetOwner(), [fill] { return fill->TrackTime(); }, [fill](float t) { fill->SetTrackTime(t); },
        static_cast<float>(hits), FillDuration)
        .SetId(this)
        .OnComplete([this] { OnProgressFillEnd(); });
}

void PowerMeterController::OnProgressStartFill(int hits) {
    const auto* state = State(hits);
    if (!state) return;
    for (const auto& group : state->lamps) {
        for (const auto& boneName : group.lightBones) {
            // Every bone gets its own sequence; bones of one group share enableDelay and so light
            // together.
            auto sequence = engine::tween::NewSequence(GetOwner());
            sequence.SetId(this);
            // The bone name is captured by value, since the callback runs after this loop has
            // ended.
            sequence.AppendInterval(group.enableDelay).AppendCallback([this, boneName] {
                // This holder follows the bone and the lamp effect is spawned as its child, so the
                // lamp moves with the skeleton.
                auto& lampRoot = engine::scene::SceneObject::Create("LampFxRoot");
                if (auto* parent = root.Get()) lampRoot.GetTransform().SetParent(parent, false);
                auto& follower = lampRoot.AddComponent<engine::anim::BoneFollower>();
                follower.SetSkeleton(animator.Get());
                if (!follower.SetBone(boneName))
                    engine::Log::Error("Power meter: the skeleton has no lamp bone '" + boneName + "'.");
                // Following once right away puts the holder on its bone before the lamp is spawned
                // under it.
                follower.Follow();
                if (auto* lamp = Spawn(animations.lampLightEffectBlueprint, &lampRoot.GetTransform()))
                    lamps.emplace_back(lamp);
            });
        }
    }
}

engine::scene::SceneObject* PowerMeterController::Spawn(const std::shared_ptr<engine::scene::SceneObject>& blueprint,
                                                        engine::scene::Transform* parent) {
    // An effect without a blueprint is left out, so callers test the result.
    if (!blueprint) return nullptr;
    auto& made = engine::scene::Instantiate(blueprint.get(), parent);
    // The copy and its descendants take the meter's layer, whatever layer the blueprint has.
    SetLayer(made, GetSceneObject().Layer());
    return &made;
}

void PowerMeterController::OnProgressFillEnd() {
    const int hits = Hits();
    const auto* state = State(hits);
    if (!state) return;
    slotAnimation = PlayAnimation(state->slot, false, animations.slotsAnimationIndex);
    if (slotAnimation) slotAnimation->OnComplete.Add(GetOwner(), {this, &C::CompleteHandler});
    // The effect is created under root first and then moved to the reward bone. Without a skeleton
    // it stays where it was spawned.
    if (auto* effect = Spawn(state->rewardReachEffect, root.Get()))
        if (auto* skeleton = animator.Get())
            effect->GetTransform().SetPosition(animations.FindRewardElementWorldPosition(hits - 1, *skeleton));
    // Everything below belongs to the last hit only.
    if (!powerMeterService || hits != powerMeterService->MaxHits()) return;
    if (auto* e = effects.Get()) {
        if (auto* p = e->idleSign.Get()) p->Stop();
        if (auto* p = e->wiresSign.Get()) p->Play();
    }
    for (const auto& lamp : lamps) {
        auto* object = lamp.Get();
        if (!object) continue;
        // The explosion goes under the lamp's holder, not under the lamp, so it sits at the bone
        // and is not destroyed with the lamp on the next line.
        Spawn(animations.lampExplodeEffectBlueprint, object->GetTransform().Parent());
        engine::scene::Destroy(object);
    }
    lamps.clear();
}

void PowerMeterController::SlotAnimation_Complete(engine::anim::SkeletonTrackEntry& trackEntry) {
    // The handler and the pointer are dropped before the dispatch, so a listener that disables the
    // meter or starts another hit in response finds no finished entry here. It also keeps a second
    // completion of this entry from reporting the hit twice.
    trackEntry.OnComplete.Remove({this, &C::CompleteHandler});
    slotAnimation = nullptr;
    EventDispatcher::Dispatch(PowerMeterOnHitFinish(Hits()));
}

void PowerMeterController::SetLayer(engine::scene::SceneObject& instantiatedObject, int layer) {
    // Returning false lets the walk go on to the next object. The visitor receives const objects
    // although the tree came in as mutable, hence the cast.
    instantiatedObject.VisitPreOrder(true, [layer](const engine::scene::SceneObject& o) {
        const_cast<engine::scene::SceneObject&>(o).SetLayer(layer);
        return false;
    });
}

}  // namespace Modules::UiKit::PowerMeter
