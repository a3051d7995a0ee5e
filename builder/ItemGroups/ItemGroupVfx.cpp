/*
 * Turns three builder events into effects at the group's anchors, for the item of the ItemGroup
 * found on the same object. Preview markers are kept in previewVfxs and live until another item's
 * preview, an unlock of this item or an outside call to DisposePreviewVfxs. The bursts are not
 * tracked and go by their own timer. OnWake must have found the group before the handlers can
 * match an item id.
 */
#include "builder/ItemGroups/ItemGroupVfx.h"

#include "builder/Data/BuilderVfxData.h"
#include "builder/ItemGroups/ItemGroup.h"
#include "builder/Service/BuilderServiceAccess.h"
#include "engine/core/base/Exceptions.h"
#include "engine/scene/Remapper.h"
#include "engine/scene/Scene.h"

namespace Modules::UiKit::Builder {

void ItemGroupVfx::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent<ItemGroupVfx>::RemapReferences(remapper);
    // The anchor references sit inside the list's elements, so they are remapped one by one.
    for (ItemGroupVfxAnchor& anchor : anchors) remapper.Remap(anchor.anchor);
}

void ItemGroupVfx::OnWake() {
    itemGroup = GetComponent<ItemGroup>();
    if (!itemGroup) throw engine::InvalidOperationException("ItemGroupVfx needs an ItemGroup on its object");
    previewVfxs.clear();
}

void ItemGroupVfx::OnEnable() {
    const auto events = BuilderServiceAccess::Events("ItemGroupVfx");
    // The hub is remembered weakly so that OnDisable removes the listeners from the one they were
    // added to, even if the service has another by then.
    subscribedEvents = events;
    if (!events) return;
    events->ItemPreviewStarted.Add(GetOwner(), {this, &ItemGroupVfx::BuilderEvents_OnItemPreviewStarted});
    events->ItemVariantPreviewed.Add(GetOwner(), {this, &ItemGroupVfx::BuilderEvents_OnItemVariantPreviewed});
    events->ItemUnlocked.Add(GetOwner(), {this, &ItemGroupVfx::BuilderEvents_OnItemUnlocked});
}

void ItemGroupVfx::OnDisable() {
    const auto events = subscribedEvents.lock();
    if (!events) return;
    events->ItemPreviewStarted.Remove(this, &ItemGroupVfx::BuilderEvents_OnItemPreviewStarted);
    events->ItemVariantPreviewed.Remove(this, &ItemGroupVfx::BuilderEvents_OnItemVariantPreviewed);
    events->ItemUnlocked.Remove(this, &ItemGroupVfx::BuilderEvents_OnItemUnlocked);
}

void ItemGroupVfx::DisposePreviewVfxs() {
    for (const auto& vfx : previewVfxs)
        if (vfx) engine::scene::Destroy(vfx.Get());
    // Emptying the list makes a second call do nothing.
    previewVfxs.clear();
}

void ItemGroupVfx::BuilderEvents_OnItemPreviewStarted(const std::string& id) {
    // A preview of another item is the signal to clear up: when the preview moves from a to b, the
    // group of a drops its markers here while the group of b spawns its own.
    if (!itemGroup || id != itemGroup->ItemId()) {
        DisposePreviewVfxs();
        return;
    }
    const auto data = BuilderVfxData::Instance();
    // A null instance is stored too, so three anchors add three entries even if one has no effect;
    // DisposePreviewVfxs skips the null.
    for (const ItemGroupVfxAnchor& anchor : anchors)
        previewVfxs.emplace_back(data->GetInstantiated(anchor, ItemGroupVfxType::Spot));
}

void ItemGroupVfx::SpawnTimed(ItemGroupVfxType type, float lifetime) {
    const auto data = BuilderVfxData::Instance();
    // The delayed Destroy is the sole cleanup of these instances, so DisposePreviewVfxs does not
    // cut a burst short. Anchors that yield no instance are skipped.
    for (const ItemGroupVfxAnchor& anchor : anchors)
        if (auto* vfx = data->GetInstantiated(anchor, type)) engine::scene::Destroy(vfx, lifetime);
}

void ItemGroupVfx::BuilderEvents_OnItemVariantPreviewed(const BuilderEvents::ItemVariantPreviewInfo& info) {
    // The standing markers stay, so the player can switch through several variants with them in
    // place.
    if (itemGroup && info.itemId == itemGroup->ItemId()) SpawnTimed(ItemGroupVfxType::Switch, 4.f);
}

void ItemGroupVfx::BuilderEvents_OnItemUnlocked(const BuilderEvents::ItemUnlockInfo& info) {
    if (!itemGroup || info.itemId != itemGroup->ItemId()) return;
    SpawnTimed(ItemGroupVfxType::Get, 2.f);
    // The preview ends with the unlock; the burst just spawned is not in previewVfxs and plays on
    // for its 2 s.
    DisposePreviewVfxs();
}

// Only the anchors are registered; the group, the markers and the hub are run-time state set up in
// OnWake and OnEnable.
ENGINE_REGISTER_TYPE(ItemGroupVfx) {
    r.Name("Modules.UiKit.Builder.ItemGroupVfx").Base<engine::scene::Component>();
    r.Field("anchors", &ItemGroupVfx::anchors);
}

}  // namespace Modules::UiKit::Builder
