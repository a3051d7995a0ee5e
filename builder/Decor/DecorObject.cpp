/*
 * Opens the decor items of one object in order and derives the object's status from what is
 * stored. No position is kept: NextItem looks for the first item without a stored flag each time,
 * so preview, close and open all act on the same item until OpenItem stores its flag. Initialize
 * sets the location id that the lookups depend on, then refreshes the status and the visible
 * items. Status is a cached value and changes only through UpdateStatus or SetStatus.
 */
#include "builder/Decor/DecorObject.h"

#include "builder/Decor/BuilderDecorEvents.h"
#include "builder/Decor/BuilderDecorService.h"
#include "builder/Decor/BuilderFreeLookTarget.h"
#include "builder/Decor/CustomColliderExtensionForDecor.h"
#include "builder/Decor/DecorItem.h"
#include "builder/Service/BuilderServiceAccess.h"
#include "builder/Service/BuilderUnlockService.h"
#include "builder/Settings/IBuilderSettings.h"
#include "foundation/Abstraction/SoundContracts.h"
#include "foundation/General/Services.h"

namespace Modules::UiKit::Builder {

std::vector<DecorItem*> DecorObject::DecorItems() {
    // The flag is set even if no item is found, so the subtree is searched once. Items added to it
    // later are not picked up, while destroyed ones drop out of the returned list.
    if (!areItemsCollected) {
        areItemsCollected = true;
        for (DecorItem* item : GetComponentsInChildren<DecorItem>(true)) decorItems.emplace_back(item);
    }
    std::vector<DecorItem*> out;
    for (const auto& item : decorItems)
        if (item) out.push_back(item.Get());
    return out;
}

int DecorObject::ItemCompletedCount() {
    const auto decor = BuilderServiceAccess::DecorService("DecorObject.ItemCompletedCount");
    // Without the decor service nothing counts as open, so an object that has items cannot come
    // out as Complete.
    if (!decor) return 0;
    int count = 0;
    for (DecorItem* item : DecorItems())
        if (decor->IsItemCompleted(locationId, *item)) ++count;
    return count;
}

BuilderFreeLookTarget* DecorObject::Target() const {
    return GetComponent<BuilderFreeLookTarget>();
}

void DecorObject::Initialize(const std::string& id) {
    // The id comes first: both calls below use it to look up the location and the item flags.
    locationId = id;
    UpdateStatus();
    UpdateDecorItems();
}

void DecorObject::UpdateStatus() {
    const auto unlock = BuilderServiceAccess::UnlockService("DecorObject.UpdateStatus");
    // Without the unlock service the object counts as Locked.
    if (unlock && unlock->IsLocationUnlocked(locationId))
        status = IsObjectCompleted() ? DecorObjectStatus::Complete : DecorObjectStatus::Incomplete;
    else
        status = DecorObjectStatus::Locked;
}

bool DecorObject::IsObjectCompleted() {
    // With 3 items, 2 open gives Incomplete and 3 gives Complete.
    return ItemCompletedCount() == ItemCount();
}

void DecorObject::UpdateDecorItems() {
    const auto decor = BuilderServiceAccess::DecorService("DecorObject.UpdateDecorItems");
    if (!decor) return;
    for (DecorItem* item : DecorItems()) item->SetActive(decor->IsItemCompleted(locationId, *item));
}

DecorItem* DecorObject::NextItem() {
    const auto decor = BuilderServiceAccess::DecorService("DecorObject");
    if (!decor) return nullptr;
    for (DecorItem* item : DecorItems())
        if (!decor->IsItemCompleted(locationId, *item)) return item;
    return nullptr;
}

void DecorObject::PreviewItem() {
    DecorItem* item = NextItem();
    if (!item) return;
    item->OpenPreview();
    // Raised only when there was an item to preview, and after its animation has been started.
    if (auto events = BuilderServiceAccess::DecorEvents("DecorObject.PreviewItem")) events->OpenItem(this);
}

void DecorObject::ClosePreviewItem() {
    // Finds the item that PreviewItem opened as long as its flag has not been stored in between;
    // after OpenItem it would be the following one.
    if (DecorItem* item = NextItem()) item->ClosePreview();
}

void DecorObject::OpenItem(const std::optional<std::string>& placement) {
    DecorItem* item = NextItem();
    if (!item) return;
    // Kept as a reference because the item is used again after calls to other services; it is
    // checked before the animation starts.
    const engine::Ref<DecorItem> opened(item);
    if (const auto settings = BuilderServiceAccess::Settings("DecorObject.OpenItem"))
        BuilderServiceAccess::PlaySound(settings->DecorUnlockSoundKey(), "DecorObject");
    if (const auto decor = BuilderServiceAccess::DecorService("DecorObject.OpenItem"))
        decor->UnlockItem(locationId, *item);
    // Must follow UnlockItem, since the status is counted from stored flags. Opening the second of
    // two items makes the count 2 of 2 and the status Complete.
    UpdateStatus();
    if (!opened) return;
    opened->OpenVFXPlay();
    if (auto events = BuilderServiceAccess::DecorEvents("DecorObject.OpenItem"))
        events->SucceedRewardedVideo({placement, opened->GetName()});
}

ENGINE_REGISTER_TYPE(DecorObject) {
    r.Name("Modules.UiKit.Builder.DecorObject").Base<engine::scene::Component>();
    // Only the icon is registered. The items are found in the subtree, and the location id and
    // status are set at run time.
    r.Field("icon", &DecorObject::icon);
}

ENGINE_REGISTER_TYPE(BuilderFreeLookTarget) {
    r.Name("Modules.UiKit.Builder.BuilderFreeLookTarget").Base<engine::scene::Component>();
    r.Field("anchor", &BuilderFreeLookTarget::anchor);
}

ENGINE_REGISTER_TYPE(CustomColliderExtensionForDecor) {
    r.Name("Modules.UiKit.Builder.CustomColliderExtensionForDecor").Base<engine::scene::Component>();
}

}  // namespace Modules::UiKit::Builder
