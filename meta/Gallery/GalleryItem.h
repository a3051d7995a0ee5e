#pragma once
// One gallery cell: the item's icon when it is opened, a closed look otherwise, a selection look for
// the tab's selected item, a premium look for premium items, a "new" mark, and a bounce, sound and
// confetti when it is tapped or bought. The looks are authored as groups of elements; which elements
// show follows from the group's kind and the element's role.
#include <functional>
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventHandlers.h"
#include "meta/Gallery/GalleryItemData.h"
#include "ui/UiKit/Sounds/UiSoundPlayer.h"

namespace Modules::UiKit {

class GalleryItem : public engine::content::SerializedComponent<GalleryItem>, public engine::ui::IPointerClickHandler {
public:
    enum class GroupTypes { Default = 0, Premium = 2 };
    enum class ElementTypes { Closed = 0, Opened = 1, Selected = 2 };

    struct VisualElement {
        ElementTypes elementType = ElementTypes::Closed;
        engine::Ref<engine::scene::SceneObject> visualElement;
        void SetActiveElement(bool active) const;
    };

    struct VisualElementGroup {
        GroupTypes groupTypes = GroupTypes::Default;
        std::vector<VisualElement> groupVisualElements;
    };

    class GalleryItemState {
    public:
        // The first Default group's first Closed element shows the placeholder sprite when one is
        // given, else the sprite it had the first time it was asked: a reused cell gets its own look back.
        void SetTemporalSprite(const std::shared_ptr<engine::render::Sprite>& temporalSprite);
        void SetStateOfGroups();

        bool IsAvailable = false;
        bool IsSelected = false;
        bool IsPremium = false;

        std::vector<VisualElementGroup> groups;
        engine::Ref<engine::ui::Image> closedBackgroundImage;
        std::shared_ptr<engine::render::Sprite> originClosedSprite;

    private:
        friend class GalleryItem;
        void SetStateOfElements(const std::vector<VisualElement>& list, GroupTypes groupTypes) const;
        bool IsElementAvailable(GroupTypes groupTypes, ElementTypes typeElements) const;
        bool originRemembered = false;
    };

    using SelectedCallback = std::function<void(GalleryItem&)>;

    GalleryItem() = default;
    // Authored fields only; the data, callback and remembered sprite start afresh.
    // Of the item state only the groups are copied.
    GalleryItem(const GalleryItem& other);
    void RemapReferences(engine::scene::Remapper& remapper) override;

    bool IsAvailable() const { return itemState.IsAvailable; }
    bool IsSelected() const { return itemState.IsSelected; }
    // Refreshes the looks; true also tells the selection callback.
    void SetIsSelected(bool value);
    const GalleryItemData& Data() const { return data; }
    bool IsClickable() const { return isClikable; }

    void Initialize(const GalleryItemData& itemData, SelectedCallback onSelectedCallback,
                    std::shared_ptr<engine::render::Sprite> temporalSprite);
    // Just bought: available and selected (even when taps cannot select it), with sound and confetti.
    void Open();
    // Available with its icon and new mark; the looks follow at the next Initialize.
    void SetAvailable();
    void ShowNewIndicator();
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    // Authored.
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::scene::SceneObject> loadingIndicator;
    GalleryItemState itemState;
    engine::Ref<engine::scene::SceneObject> newItemIndicator;
    engine::Ref<UiSoundPlayer> unlockSoundPlayer;
    engine::Ref<UiSoundPlayer> selectedSoundPlayer;
    float scaleAnimationTime = 0.3f;
    engine::Ref<engine::render::ParticleSystem> confettiFX;

protected:
    void OnDestroy() override;

private:
    void LoadIcon();
    void SetNewIndicator(bool shown);
    static void PlaySafely(const engine::Ref<UiSoundPlayer>& player);

    bool isClikable = false;
    SelectedCallback onSelected;
    GalleryItemData data;
};

ENGINE_DECLARE_TYPE(GalleryItem::GroupTypes);
ENGINE_DECLARE_TYPE(GalleryItem::ElementTypes);
ENGINE_DECLARE_TYPE(GalleryItem::VisualElement);
ENGINE_DECLARE_TYPE(GalleryItem::VisualElementGroup);
ENGINE_DECLARE_TYPE(GalleryItem::GalleryItemState);
ENGINE_DECLARE_TYPE(GalleryItem);

}  // namespace Modules::UiKit
