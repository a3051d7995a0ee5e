/*
 * Replaces the preview animation of the base group and adds an animated reaction to unlocks. The
 * preview arrives through the base's subscription, while the unlock listener is added and removed
 * here on the same hub. Both handlers check the item and variant first, then stop the tagged
 * tween, reset the variants and animate the chosen one.
 */
#include "builder/ItemGroups/CustomItemGroup.h"

#include "engine/core/base/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "foundation/Scheduling/Scheduler.h"
#include "services/Hub/ServicesHub.h"

namespace Modules::UiKit::Builder {

namespace tw = engine::tween;

void CustomItemGroup::OnEnable() {
    // The base call has to come first: it fills subscribedEvents, which the next line reads.
    ItemGroup::OnEnable();
    if (const auto events = subscribedEvents.lock())
        events->ItemUnlocked.Add(GetOwner(), {this, &CustomItemGroup::BuilderEvents_OnItemUnlocked});
}

void CustomItemGroup::OnDisable() {
    ItemGroup::OnDisable();
    if (const auto events = subscribedEvents.lock())
        events->ItemUnlocked.Remove(this, &CustomItemGroup::BuilderEvents_OnItemUnlocked);
}

// Needs no subscription of its own: the base registers its virtual handler, and the call lands in
// this override.
void CustomItemGroup::BuilderEvents_OnItemVariantPreviewed(const BuilderEvents::ItemVariantPreviewInfo& info) {
    if (info.itemId != itemId) return;
    ItemGroupVariant* chosen = FindSingleVariant(info.variantId, "Variant preview");
    if (!chosen) return;
    SetAvailableWhenVisibleRootsActive(true);
    tw::Kill(VariantTag());
    ResetVariants();
    if (!chosen->sceneNode) return;
    auto& transform = chosen->sceneNode->GetTransform();
    chosen->sceneNode->SetActive(true);
    // Starts at half height with full width and depth, so the elastic ease moves the y scale
    // alone, from 0.5 to 1 in 0.75 s, swinging past 1 before it settles.
    transform.SetLocalScale({1.f, 0.5f, 1.f});
    tw::Scale(transform, engine::Vector3::One(), 0.75f)
        .SetEase(tw::Ease::OutElastic)
        .SetId(VariantTag())
        .SetLink(GetOwner());
}

void CustomItemGroup::PlayMediumHaptic() {
    auto& container = Vexo::Services::ServicesHub::Instance().Container();
    if (const auto vibration = Trellon::Ioc::GetService<Vexo::Services::IVibrationService>(container))
        vibration->PlayVibration(Vexo::Services::HapticType::MediumImpact);
    else
        engine::Log::Error("CustomItemGroup '" + itemId + "': no vibration service");
}

// An unknown or duplicated variant returns before the first haptic and leaves the current look
// alone. A variant without a scene object still gets both haptics and the visible roots, but no
// bounce.
void CustomItemGroup::BuilderEvents_OnItemUnlocked(const BuilderEvents::ItemUnlockInfo& info) {
    if (info.itemId != itemId) return;
    ItemGroupVariant* chosen = FindSingleVariant(info.variantId, "Unlock");
    if (!chosen) return;
    PlayMediumHaptic();
    SetAvailableWhenVisibleRootsActive(true);
    // Stops a preview tween still running from before; otherwise it would go on writing the scale
    // that the reset and the landing set.
    tw::Kill(VariantTag());
    ResetVariants();
    if (chosen->sceneNode) {
        auto& transform = chosen->sceneNode->GetTransform();
        chosen->sceneNode->SetActive(true);
        transform.SetLocalScale({1.f, 0.f, 1.f});
        // Untagged: a later variant tween of the group does not stop the landing.
        tw::ScaleY(transform, 1.f, 0.7f).SetEase(tw::Ease::OutBounce).SetLink(GetOwner());
    }
    // The group is the task's target: the second haptic never plays for a destroyed group.
    General::Scheduler::Instance()->CallMethodWithDelay(General::SchedulerTarget(this),
                                                        {this, &CustomItemGroup::PlayMediumHaptic}, 0.4f, false);
}

ENGINE_REGISTER_TYPE(CustomItemGroup) {
    r.Name("Modules.UiKit.Builder.CustomItemGroup").Base<ItemGroup>();
}

}  // namespace Modules::UiKit::Builder
