/*
 * Shows one decor object's progress and takes it through preview, get and open. Initialize binds
 * the object and fixes whether the get is free or rewarded; PreviewItem then reveals the matching
 * get button, and both buttons end in OpenItem, which redraws the cell from the object's new
 * status. The flag isPreviewing blocks a second preview until the item is opened, the preview is
 * closed or the cell is disabled.
 */
#include "builder/Screen/DecorCell.h"

#include <algorithm>

#include "builder/Decor/BuilderDecorEvents.h"
#include "builder/Decor/DecorObject.h"
#include "builder/Events/BuilderEvents.h"
#include "builder/Session/BuilderService.h"
#include "engine/core/base/Log.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"

namespace Modules::UiKit::Builder {

using General::Abstraction::AdActionResultType;

namespace {

void SetObjectActive(engine::scene::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Lets the hide and show calls take a component reference directly; an unset one gives null, which
// SetObjectActive ignores.
template <class C>
engine::scene::SceneObject* ObjectOf(const engine::Ref<C>& component) {
    C* live = component.Get();
    return live ? &live->GetSceneObject() : nullptr;
}

}  // namespace

DecorObjectStatus DecorCell::Status() const {
    const DecorObject* object = decorObject.Get();
    return object ? object->Status() : DecorObjectStatus::None;
}

// Must run before a preview can do anything, since PreviewItem and OpenItem return early without
// an object. The free or rewarded choice is stored here and not asked again at preview time.
void DecorCell::Initialize(DecorObject& object, ShowingAdsState state) {
    decorObject = &object;
    for (const auto& icon : icons)
        if (auto* image = icon.Get()) image->SetSprite(object.Icon());
    isFreeDecor = state == ShowingAdsState::FreeReward;
    HideGetButtons();
    if (auto* ads = adsGetButton.Get()) ads->Initialize(std::string(RewardedButtonPlacement));
    UpdateVisual(object.Status());
}

void DecorCell::OnEnable() {
    if (auto* button = getButton.Get()) button->onClick.AddListener(GetOwner(), {this, &DecorCell::GetButton_OnClick});
    if (auto* button = previewButton.Get()) button->onClick.AddListener(GetOwner(), {this, &DecorCell::PreviewItem});
    if (auto* ads = adsGetButton.Get())
        ads->OnRewardedVideoShown.Add(GetOwner(), {this, &DecorCell::RewardVideoButton_OnRewardedVideoButtonShow});
}

void DecorCell::OnDisable() {
    // The reward request is stopped before the listener is removed, and the flag is cleared so
    // that the cell accepts a new preview when it is enabled again.
    if (auto* ads = adsGetButton.Get()) ads->StopRewardRequest();
    isPreviewing = false;
    if (auto* button = getButton.Get()) button->onClick.RemoveListener({this, &DecorCell::GetButton_OnClick});
    if (auto* button = previewButton.Get()) button->onClick.RemoveListener({this, &DecorCell::PreviewItem});
    if (auto* ads = adsGetButton.Get())
        ads->OnRewardedVideoShown.Remove(this, &DecorCell::RewardVideoButton_OnRewardedVideoButtonShow);
}

void DecorCell::HideGetButtons() {
    SetObjectActive(ObjectOf(getButton), false);
    SetObjectActive(ObjectOf(adsGetButton), false);
}

// An object without items shows a full slider and "0/0".
void DecorCell::UpdateVisual(DecorObjectStatus status) {
    DecorObject* object = decorObject.Get();
    const int total = object ? object->ItemCount() : 0;
    const int open = object ? object->ItemCompletedCount() : 0;
    // Three open items of five give 0.6 and the label "3/5". The clamp keeps the slider within its
    // range if the object ever reports more open items than it has.
    const float share = total > 0 ? std::clamp(static_cast<float>(open) / static_cast<float>(total), 0.f, 1.f) : 1.f;
    if (auto* slider = progressSlider.Get()) slider->SetValueWithoutNotify(share);
    if (auto* label = progressLabels.Get()) label->SetText(std::to_string(open) + "/" + std::to_string(total));
    const bool isComplete = status == DecorObjectStatus::Complete;
    const bool isIncomplete = status == DecorObjectStatus::Incomplete;
    // Only an incomplete object can be previewed by a click. Every status other than Complete and
    // Incomplete, None included, shows the locked root.
    if (auto* button = previewButton.Get()) button->SetInteractable(isIncomplete);
    SetObjectActive(incompleteRoot.Get(), isIncomplete);
    SetObjectActive(completeRoot.Get(), isComplete);
    SetObjectActive(lockedRoot.Get(), !isComplete && !isIncomplete);
    // A redraw always takes the get button away, so after an item is opened the player has to
    // preview the next one to get the button back.
    HideGetButtons();
}

void DecorCell::PreviewItem() {
    DecorObject* object = decorObject.Get();
    // A repeated click during a preview is ignored, so the object is not asked to preview twice.
    // Locked is the only status refused here; clicks on a completed cell are held back by the
    // button that UpdateVisual disables.
    if (isPreviewing || !object || object->Status() == DecorObjectStatus::Locked) return;
    object->PreviewItem();
    if (const auto service = BuilderService::Service()) service->DecorEvents()->PreviewOpen(this);
    SetObjectActive(isFreeDecor ? ObjectOf(getButton) : ObjectOf(adsGetButton), true);
    isPreviewing = true;
}

void DecorCell::ClosePreview() {
    if (DecorObject* object = decorObject.Get()) object->ClosePreviewItem();
    HideGetButtons();
    isPreviewing = false;
}

// The free path passes no placement, which is how OpenItem's callee can tell it from a rewarded
// one. Clearing the flag afterwards allows the next item to be previewed.
void DecorCell::GetButton_OnClick() {
    OpenItem(std::nullopt);
    isPreviewing = false;
}

void DecorCell::RewardVideoButton_OnRewardedVideoButtonShow(AdActionResultType adResultType) {
    // Any other result leaves the preview and its button in place, so the player can try again.
    if (adResultType != AdActionResultType::Success) return;
    OpenItem(std::string(RewardedButtonPlacement));
    isPreviewing = false;
}

// The report names reason "ads" for the free get as well: the analytics read it so.
void DecorCell::OpenItem(const std::optional<std::string>& placement) {
    DecorObject* object = decorObject.Get();
    if (!object) return;
    object->OpenItem(placement);
    // The status is read again after opening, because the item just opened may have been the last
    // one and completed the object. The cell is redrawn before the unlock is reported, so a
    // missing service costs only the report.
    UpdateVisual(object->Status());
    if (const auto service = BuilderService::Service())
        service->Events()->UnlockDecor({"decor", object->GetSceneObject().Name(), "ads", 0});
    else
        engine::Log::Error("DecorCell: no builder service; the decor unlock is not reported");
}

// Only the references set up in the scene are registered. The bound object and the two flags are
// runtime state that Initialize and the preview flow fill in.
ENGINE_REGISTER_TYPE(DecorCell) {
    r.Name("Modules.UiKit.Builder.DecorCell").Base<engine::scene::Component>();
    r.Field("getButton", &DecorCell::getButton)
        .Field("previewButton", &DecorCell::previewButton)
        .Field("adsGetButton", &DecorCell::adsGetButton)
        .Field("incompleteRoot", &DecorCell::incompleteRoot)
        .Field("completeRoot", &DecorCell::completeRoot)
        .Field("lockedRoot", &DecorCell::lockedRoot)
        .Field("progressSlider", &DecorCell::progressSlider)
        .Field("progressLabels", &DecorCell::progressLabels)
        .Field("icons", &DecorCell::icons);
}

}  // namespace Modules::UiKit::Builder
