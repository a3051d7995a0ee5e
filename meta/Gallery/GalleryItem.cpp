/*
 * Drives one gallery cell from being filled with item data, through taps and opening, to its
 * removal. Three flags in the item state (available, selected, premium) decide which authored
 * elements show, and a changed flag becomes visible only when SetStateOfGroups runs. Selection is
 * reported through the callback given to Initialize; icon, sounds, confetti and new mark are
 * handled around it. A cell can be filled again for another item, so Initialize sets all three
 * flags anew.
 */
#include "meta/Gallery/GalleryItem.h"

#include <exception>

#include "engine/core/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Modules::UiKit {

using G = GalleryItem;

ENGINE_REGISTER_TYPE(GalleryItem::GroupTypes) {
    r.Name("Modules.UiKit.GalleryItem+GroupTypes")
        .Value("Default", G::GroupTypes::Default)
        .Value("Premium", G::GroupTypes::Premium);
}
ENGINE_REGISTER_TYPE(GalleryItem::ElementTypes) {
    r.Name("Modules.UiKit.GalleryItem+ElementTypes")
        .Value("Closed", G::ElementTypes::Closed)
        .Value("Opened", G::ElementTypes::Opened)
        .Value("Selected", G::ElementTypes::Selected);
}
ENGINE_REGISTER_TYPE(GalleryItem::VisualElement) {
    r.Name("Modules.UiKit.GalleryItem+VisualElement")
        .Constructor<>()
        .Field("elementType", &G::VisualElement::elementType)
        .Field("visualElement", &G::VisualElement::visualElement);
}
ENGINE_REGISTER_TYPE(GalleryItem::VisualElementGroup) {
    r.Name("Modules.UiKit.GalleryItem+VisualElementGroup")
        .Constructor<>()
        .Field("groupTypes", &G::VisualElementGroup::groupTypes)
        .Field("groupVisualElements", &G::VisualElementGroup::groupVisualElements);
}
ENGINE_REGISTER_TYPE(GalleryItem::GalleryItemState) {
    r.Name("Modules.UiKit.GalleryItem+GalleryItemState").Constructor<>().Field("groups", &G::GalleryItemState::groups);
}
ENGINE_REGISTER_TYPE(GalleryItem) {
    r.Name("Modules.UiKit.GalleryItem").Base<engine::scene::Component>();
    r.Field("icon", &G::icon)
        .Field("loadingIndicator", &G::loadingIndicator)
        .Field("itemState", &G::itemState)
        .Field("newItemIndicator", &G::newItemIndicator)
        .Field("unlockSoundPlayer", &G::unlockSoundPlayer)
        .Field("selectedSoundPlayer", &G::selectedSoundPlayer)
        .Field("scaleAnimationTime", &G::scaleAnimationTime)
        .Field("confettiFX", &G::confettiFX);
}

// --- state

void GalleryItem::VisualElement::SetActiveElement(bool active) const {
    if (auto* object = visualElement.Get()) object->SetActive(active);
}

void GalleryItem::GalleryItemState::SetTemporalSprite(const std::shared_ptr<engine::render::Sprite>& temporalSprite) {
    // Cleared first, so a cell without a matching element ends with no image and the method
    // returns before touching a sprite.
    closedBackgroundImage = {};
    for (const auto& group : groups) {
        if (group.groupTypes != GroupTypes::Default) continue;
        for (const auto& element : group.groupVisualElements) {
            if (element.elementType != ElementTypes::Closed) continue;
            if (auto* object = element.visualElement.Get())
                closedBackgroundImage = engine::Ref<engine::ui::Image>(object->GetComponent<engine::ui::Image>());
            break;
        }
        // Only the first Default group is searched: if it has no usable Closed element, later
        // groups are not tried.
        break;
    }
    auto* image = closedBackgroundImage.Get();
    if (!image) return;
    // This has to happen before the first SetSprite, or the placeholder would be remembered as the
    // cell's own look. A separate flag marks it as done, because the original sprite may itself be
    // null.
    if (!originRemembered) {
        originClosedSprite = image->GetSprite();
        originRemembered = true;
    }
    image->SetSprite(temporalSprite ? temporalSprite : originClosedSprite);
}

// Decides whether one element shows, from its group's kind and its own role. For an available,
// selected premium item the Default group shows Opened only, and the Premium group shows Opened
// and Selected: the Default selection look gives way to the premium one, so the two never show
// together.
bool GalleryItem::GalleryItemState::IsElementAvailable(GroupTypes groupTypes, ElementTypes typeElements) const {
    switch (groupTypes) {
        case GroupTypes::Default:
            switch (typeElements) {
                case ElementTypes::Closed:
                    return !IsAvailable;
                case ElementTypes::Opened:
                    return IsAvailable;
                case ElementTypes::Selected:
                    return IsSelected && !IsPremium;
            }
            return false;
        case GroupTypes::Premium:
            switch (typeElements) {
                case ElementTypes::Closed:
                    return false;
                case ElementTypes::Opened:
                    // Follows the premium flag alone, so a premium item that is still closed
                    // already shows this element.
                    return IsPremium;
                case ElementTypes::Selected:
                    return IsSelected && IsPremium;
            }
            return false;
    }
    // Reached only for a group kind outside the enum; its elements stay hidden.
    return false;
}

void GalleryItem::GalleryItemState::SetStateOfElements(const std::vector<VisualElement>& list,
                                                       GroupTypes groupTypes) const {
    for (const auto& element : list) element.SetActiveElement(IsElementAvailable(groupTypes, element.elementType));
}

void GalleryItem::GalleryItemState::SetStateOfGroups() {
    for (const auto& group : groups) SetStateOfElements(group.groupVisualElements, group.groupTypes);
}

// --- cell

GalleryItem::GalleryItem(const GalleryItem& other)
    : SerializedComponent(other),
      icon(other.icon),
      loadingIndicator(other.loadingIndicator),
      newItemIndicator(other.newItemIndicator),
      unlockSoundPlayer(other.unlockSoundPlayer),
      selectedSoundPlayer(other.selectedSoundPlayer),
      scaleAnimationTime(other.scaleAnimationTime),
      confettiFX(other.confettiFX) {
    // Copying the whole state would bring along the other cell's remembered sprite and its flag,
    // and this cell would then never read the sprite of its own image.
    itemState.groups = other.itemState.groups;
}

void GalleryItem::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent::RemapReferences(remapper);
    // The groups are records: the registry's remapping does not reach into them.
    for (auto& group : itemState.groups)
        for (auto& element : group.groupVisualElements) remapper.Remap(element.visualElement);
    remapper.Remap(itemState.closedBackgroundImage);
}

void GalleryItem::SetIsSelected(bool value) {
    itemState.IsSelected = value;
    itemState.SetStateOfGroups();
    // Called last, so the handler sees the cell with its flag and looks settled. Deselecting is
    // silent, so a handler may deselect other cells without setting off further callbacks.
    if (value && onSelected) onSelected(*this);
}

void GalleryItem::Initialize(const GalleryItemData& itemData, SelectedCallback onSelectedCallback,
                             std::shared_ptr<engine::render::Sprite> temporalSprite) {
    data = itemData;
    itemState.IsPremium = data.isPremium;
    itemState.IsAvailable = data.isOpened;
    onSelected = std::move(onSelectedCallback);
    isClikable = data.isSelectable;
    // Hidden until LoadIcon turns it on again, so a reused cell does not keep the previous item's
    // icon while its new item is closed.
    if (auto* image = icon.Get()) image->GetSceneObject().SetActive(false);
    SetNewIndicator(false);
    if (itemState.IsAvailable) LoadIcon();
    itemState.SetTemporalSprite(temporalSprite);
    // Written directly and not through SetIsSelected: the callback is already stored, and filling
    // a cell must not count as a selection.
    itemState.IsSelected = data.isSelected;
    itemState.SetStateOfGroups();
}

void GalleryItem::Open() {
    // Set before SetIsSelected, which refreshes the looks from this flag; in the other order the
    // cell would keep its closed look.
    itemState.IsAvailable = true;
    SetIsSelected(true);
    PlaySafely(unlockSoundPlayer);
    if (auto* confetti = confettiFX.Get()) confetti->Play();
    LoadIcon();
    ShowNewIndicator();
}

void GalleryItem::SetAvailable() {
    // From here on a tap on a selectable item is accepted.
    itemState.IsAvailable = true;
    LoadIcon();
    ShowNewIndicator();
}

void GalleryItem::ShowNewIndicator() {
    SetNewIndicator(true);
}

void GalleryItem::OnPointerClick(engine::ui::PointerEventData&) {
    // A closed or unselectable cell ignores the tap altogether: no callback, bounce or sound, and
    // a new mark stays.
    if (!itemState.IsAvailable || !isClikable) return;
    SetIsSelected(true);
    auto& transform = GetTransform();
    // A bounce still running from an earlier tap is stopped first, or two tweens would drive the
    // same scale. The cell then starts at scale 0 and grows to 1 over scaleAnimationTime, 0.3 by
    // default.
    engine::tween::Kill(&transform);
    transform.SetLocalScale({0.f, 0.f, 0.f});
    engine::tween::Scale(transform, 1.f, scaleAnimationTime).SetEase(engine::tween::Ease::OutBounce);
    PlaySafely(selectedSoundPlayer);
    SetNewIndicator(false);
}

void GalleryItem::OnDestroy() {
    // The bounce works on this cell's transform and must not outlive it. The manager is asked for
    // first, so nothing is killed when there is none.
    if (engine::tween::TweenManager::TryInstance()) engine::tween::Kill(&GetTransform());
}

void GalleryItem::LoadIcon() {
    auto* image = icon.Get();
    if (!image) return;
    // An item without a reward sets a null sprite, which also removes the picture left by an
    // earlier item.
    image->SetSprite(data.reward ? data.reward->Icon : nullptr);
    image->GetSceneObject().SetActive(true);
}

void GalleryItem::SetNewIndicator(bool shown) {
    if (auto* mark = newItemIndicator.Get()) mark->SetActive(shown);
}

void GalleryItem::PlaySafely(const engine::Ref<UiSoundPlayer>& player) {
    auto* sound = player.Get();
    if (!sound) return;
    // A sound that throws a standard exception is logged and dropped, so the callers still finish:
    // Open goes on to the confetti, icon and new mark, and a tap still clears the mark.
    try {
        sound->Play();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Gallery cell: its sound cannot play: ") + e.what());
    }
}

}  // namespace Modules::UiKit
