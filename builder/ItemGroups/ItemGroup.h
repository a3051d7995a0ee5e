#pragma once
// One buildable thing of the builder world: a scene object per variant, the close-up camera anchor, the
// objects shown with any variant and an optional placeholder building. While enabled it answers the
// variant previews of its own item (the chosen look grows in with a bounce).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "builder/Data/ItemUnlockType.h"
#include "builder/Events/BuilderEvents.h"
#include "builder/ItemGroups/ItemGroupVariant.h"
#include "builder/ItemGroups/ItemGroupZeroBuilding.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Modules::UiKit::Builder {

class ItemGroup : public engine::content::SerializedComponent<ItemGroup> {
public:
    const std::string& ItemId() const { return itemId; }
    const engine::Ref<engine::scene::Transform>& CameraAnchor() const { return cameraAnchor; }
    int GetCount() const { return static_cast<int>(variants.size()); }
    // RewardedVideo when the variant object's name ends with "_ads" (any case), else Hammers. Authoring aid.
    ItemUnlockType GetUnlockType(int index) const;
    // Shows the variant of an unlocked item at once; an unknown id leaves the variants hidden and shows
    // the placeholder.
    void TryShowVariantImmediately(const std::string& variantId);
    // Starts the placeholder's destruction; onFinish runs when it is over, or at once without placeholder.
    void PlayZeroBuildingDestroying(std::function<void()> onFinish);
    virtual void SetAvailableWhenVisibleRootsActive(bool isActive);
    // Authoring list: the builder data's item ids.
    static std::vector<std::string> GetAllItemIds();
    // Authoring validation: every variant points back at this group.
    void OnValidate();

    std::string itemId;
    std::vector<ItemGroupVariant> variants;
    engine::Ref<engine::scene::Transform> cameraAnchor;
    std::vector<engine::Ref<engine::scene::SceneObject>> availableWhenVisibleRoots;
    engine::Ref<ItemGroupZeroBuilding> zeroBuilding;

    void RemapReferences(engine::scene::Remapper& remapper) override;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void BuilderEvents_OnItemVariantPreviewed(const BuilderEvents::ItemVariantPreviewInfo& info);

    // The one variant with that id; null, with an error, when the group lacks it or holds it twice.
    ItemGroupVariant* FindSingleVariant(const std::string& variantId, std::string_view caller);
    // Every variant at unit scale and hidden.
    void ResetVariants();
    // The tag shared by the group's variant tweens.
    const void* VariantTag() const { return &variants; }
    // The hub subscribed to while enabled, so disabling leaves the same one.
    std::weak_ptr<BuilderEvents> subscribedEvents;
};
ENGINE_DECLARE_TYPE(ItemGroup);

}  // namespace Modules::UiKit::Builder
