/*
 * Keeps the scene objects of one buildable item in step with its state. Waking hides the variants
 * and shows the placeholder; from there TryShowVariantImmediately puts up a look without
 * animation, and preview events swap looks with a tween. The tweens carry one shared tag, so a new
 * preview or the group's destruction can stop the one in progress. The hub is held weakly from
 * OnEnable on, and CustomItemGroup uses that same pointer for its own listener.
 */
#include "builder/ItemGroups/ItemGroup.h"

#include <algorithm>

#include "builder/Data/BuilderData.h"
#include "builder/Service/BuilderServiceAccess.h"
#include "engine/core/base/Log.h"
#include "engine/core/text/Strings.h"
#include "engine/scene/Remapper.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace Modules::UiKit::Builder {

namespace tw = engine::tween;

void ItemGroupVariant::SetItemGroup(ItemGroup* group) {
    itemGroup = group;
}

// Follows the back pointer to the group, takes its item id and looks that up in the builder data's
// unlock order. The ids come back in the data's order; an item that is not listed there gives an
// empty list.
std::vector<std::string> ItemGroupVariant::GetItemVariantIds() const {
    std::vector<std::string> ids;
    if (!itemGroup) return ids;
    const auto data = BuilderData::Instance();
    const auto& items = data->ItemsUnlockOrder();
    const auto item =
        std::find_if(items.begin(), items.end(), [&](const ItemData& i) { return i.Id() == itemGroup->ItemId(); });
    if (item == items.end()) return ids;
    for (const ItemVariant& variant : item->Variants()) ids.push_back(variant.VariantId());
    return ids;
}

ItemUnlockType ItemGroup::GetUnlockType(int index) const {
    // The range tests run before the element access, so a negative index is never cast to size_t.
    // A bad index or an empty scene reference logs an error and falls back to Hammers.
    if (index < 0 || index >= GetCount() || !variants[static_cast<size_t>(index)].sceneNode) {
        engine::Log::Error("ItemGroup '" + itemId + "': no variant object at index " + std::to_string(index));
        return ItemUnlockType::Hammers;
    }
    const std::string& name = variants[static_cast<size_t>(index)].sceneNode->Name();
    // The underscore counts: "Tower_ADS" gives RewardedVideo, while "TowerAds" gives Hammers.
    return engine::EndsWith(name, "_ads", engine::StringComparison::OrdinalIgnoreCase) ? ItemUnlockType::RewardedVideo
                                                                                       : ItemUnlockType::Hammers;
}

// GetItemVariantIds relies on this back pointer and returns an empty list for a variant that lacks
// it.
void ItemGroup::OnValidate() {
    for (ItemGroupVariant& variant : variants) variant.SetItemGroup(this);
}

// The variants hold references of their own inside the list, so each one is passed to the remapper
// here after the base call.
void ItemGroup::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent<ItemGroup>::RemapReferences(remapper);
    for (ItemGroupVariant& variant : variants) {
        remapper.Remap(variant.itemGroup);
        remapper.Remap(variant.sceneNode);
    }
}

// Sets the starting state whatever was left active in the authored scene: no variant, no
// accompanying objects, just the placeholder if there is one.
void ItemGroup::OnWake() {
    for (const ItemGroupVariant& variant : variants)
        if (variant.sceneNode) variant.sceneNode->SetActive(false);
    SetAvailableWhenVisibleRootsActive(false);
    if (zeroBuilding) zeroBuilding->SetState(ItemGroupZeroBuilding::State::Visible);
}

void ItemGroup::OnEnable() {
    const auto events = BuilderServiceAccess::Events("ItemGroup '" + itemId + "'");
    // Stored even when null, so that OnDisable and derived classes find no hub in that case and
    // skip their part.
    subscribedEvents = events;
    if (events) events->ItemVariantPreviewed.Add(GetOwner(), {this, &ItemGroup::BuilderEvents_OnItemVariantPreviewed});
}

// Leaves subscribedEvents set: CustomItemGroup calls this first and then still needs the pointer
// to remove its unlock listener.
void ItemGroup::OnDisable() {
    if (const auto events = subscribedEvents.lock())
        events->ItemVariantPreviewed.Remove(this, &ItemGroup::BuilderEvents_OnItemVariantPreviewed);
}

void ItemGroup::OnDestroy() {
    // The tag is the address of this group's variants list, which stops being valid with the
    // group, so no tween may keep it.
    tw::Kill(VariantTag());
}

ItemGroupVariant* ItemGroup::FindSingleVariant(const std::string& variantId, std::string_view caller) {
    // Counting first separates a missing id from a duplicated one. With the ids a, b, b, asking
    // for a returns it, while b and c each log their own error and return null. The returned
    // pointer goes into the variants vector and holds until that vector changes.
    const auto count = std::count_if(variants.begin(), variants.end(),
                                     [&](const ItemGroupVariant& v) { return v.variantId == variantId; });
    if (count != 1) {
        engine::Log::Error(std::string(caller) + ": item group '" + itemId + "' " +
                           (count == 0 ? "has no variant '" : "holds more than one variant '") + variantId + "'");
        return nullptr;
    }
    auto& found = *std::find_if(variants.begin(), variants.end(),
                                [&](const ItemGroupVariant& v) { return v.variantId == variantId; });
    return &found;
}

void ItemGroup::ResetVariants() {
    for (const ItemGroupVariant& variant : variants) {
        if (!variant.sceneNode) continue;
        // A tween killed halfway leaves its variant squashed, say at a y scale of 0.4; without
        // this the variant would keep that scale the next time it is shown.
        variant.sceneNode->GetTransform().SetLocalScale(engine::Vector3::One());
        variant.sceneNode->SetActive(false);
    }
}

// Takes the first match without an error on duplicates, unlike FindSingleVariant. It neither hides
// other variants nor resets scales, so it counts on the state that OnWake sets up.
void ItemGroup::TryShowVariantImmediately(const std::string& variantId) {
    const auto found = std::find_if(variants.begin(), variants.end(),
                                    [&](const ItemGroupVariant& v) { return v.variantId == variantId; });
    if (found == variants.end()) {
        if (zeroBuilding) zeroBuilding->SetState(ItemGroupZeroBuilding::State::Visible);
        return;
    }
    if (found->sceneNode) found->sceneNode->SetActive(true);
    SetAvailableWhenVisibleRootsActive(true);
    if (zeroBuilding) zeroBuilding->SetState(ItemGroupZeroBuilding::State::Invisible);
}

// With a placeholder the callback is handed over to it and must not be used here afterwards;
// without one it is called before this method returns, and may be empty.
void ItemGroup::PlayZeroBuildingDestroying(std::function<void()> onFinish) {
    if (zeroBuilding) {
        zeroBuilding->SetState(ItemGroupZeroBuilding::State::Destroying, std::move(onFinish));
        return;
    }
    if (onFinish) onFinish();
}

void ItemGroup::SetAvailableWhenVisibleRootsActive(bool isActive) {
    for (const auto& object : availableWhenVisibleRoots)
        if (object) object->SetActive(isActive);
}

std::vector<std::string> ItemGroup::GetAllItemIds() {
    return BuilderData::Instance()->GetAllItemIds();
}

void ItemGroup::BuilderEvents_OnItemVariantPreviewed(const BuilderEvents::ItemVariantPreviewInfo& info) {
    if (info.itemId != itemId) return;
    ItemGroupVariant* chosen = FindSingleVariant(info.variantId, "Variant preview");
    // Returning here keeps the look shown so far, since nothing has been changed yet.
    if (!chosen) return;
    SetAvailableWhenVisibleRootsActive(true);
    // The kill must precede the reset, or the old tween could write its scale over the restored
    // one. Previewing b while a is still growing stops a, hides it at unit scale and then starts
    // b.
    tw::Kill(VariantTag());
    ResetVariants();
    if (!chosen->sceneNode) return;
    auto& transform = chosen->sceneNode->GetTransform();
    chosen->sceneNode->SetActive(true);
    // Flat at first: x and z are already 1, so the tween to unit scale raises only the height,
    // from 0 to 1 in 0.5 s.
    transform.SetLocalScale({1.f, 0.f, 1.f});
    tw::Scale(transform, engine::Vector3::One(), 0.5f)
        .SetEase(tw::Ease::OutBounce)
        .SetId(VariantTag())
        .SetLink(GetOwner());
}

ENGINE_REGISTER_TYPE(ItemGroupVariant) {
    r.Name("Modules.UiKit.Builder.ItemGroupVariant");
    r.Field("itemGroup", &ItemGroupVariant::itemGroup)
        .Field("variantId", &ItemGroupVariant::variantId)
        .Field("sceneNode", &ItemGroupVariant::sceneNode);
}

// Lists the authored fields; subscribedEvents is left out because OnEnable sets it at run time.
ENGINE_REGISTER_TYPE(ItemGroup) {
    r.Name("Modules.UiKit.Builder.ItemGroup").Base<engine::scene::Component>();
    r.Field("itemId", &ItemGroup::itemId).Field("variants", &ItemGroup::variants);
    r.Field("cameraAnchor", &ItemGroup::cameraAnchor)
        .Field("availableWhenVisibleRoots", &ItemGroup::availableWhenVisibleRoots)
        .Field("zeroBuilding", &ItemGroup::zeroBuilding);
}

}  // namespace Modules::UiKit::Builder
