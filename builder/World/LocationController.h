#pragma once
// One location of the builder world: its item groups and decor objects, its initial roots (objects whose
// name ends with "_initial", any case) whose children drop in when the location opens, and its optional
// lock visual. While enabled it answers the start of its own visual unlock and initializes its decor.
#include <functional>
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"

namespace Modules::UiKit::Builder {

class ItemGroup;
class LocationLockVisual;
class BuilderEvents;

class LocationController : public engine::content::SerializedComponent<LocationController> {
public:
    // Maps an item id to its unlocked variant id; empty while the item is locked.
    using UnlockedVariantProvider = std::function<std::string(const std::string& itemId)>;

    const std::string& LocationId() const { return locationId; }
    const engine::Ref<engine::scene::Transform>& CameraAnchor() const { return cameraAnchor; }
    // The first group of the item, in hierarchy order; null when none.
    ItemGroup* FindItemGroup(const std::string& itemId) const;
    // The locked or open look at once: the lock visual's state, initial roots shown only when open.
    void InitializeLockedState(bool isLocked);
    LocationLockVisual* GetLockVisual() const;
    void ShowUnlockedItemsImmediately(const UnlockedVariantProvider& unlockedVariantProvider);
    std::vector<std::string> GetItemGroupIds() const;
    // Authoring list: the builder data's location ids.
    static std::vector<std::string> GetAllLocationIds();
    // The drop-in of the initial roots' children: each falls 20 units onto its resting place, 0.1 s after
    // its elder sibling, and squashes as it lands. Stops a running drop-in first.
    engine::tween::Sequence CreateInitialRootsShowSequence();
    const std::vector<engine::Ref<engine::scene::Transform>>& InitialRoots() const { return initialRoots; }

    std::string locationId;
    engine::Ref<engine::scene::Transform> cameraAnchor;
    engine::Ref<engine::scene::Transform> decorRoot;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // A child of an initial root that was active on wake, with its resting pose.
    struct RestingChild {
        engine::Ref<engine::scene::Transform> root;
        engine::Ref<engine::scene::Transform> child;
        engine::Vector3 localPosition;
        engine::Vector3 localScale;
    };

    void InitializeDecorObjects();
    void OnLocationVisualUnlockStarted(const std::string& id);
    void FinishUnlock(const std::weak_ptr<BuilderEvents>& events);
    void RestoreChildren();
    const void* DropInTag() const { return &savedInitialChilderLocalParams; }

    std::vector<engine::Ref<ItemGroup>> itemGroups;
    std::vector<engine::Ref<engine::scene::Transform>> initialRoots;
    std::vector<RestingChild> savedInitialChilderLocalParams;
    std::weak_ptr<BuilderEvents> subscribedEvents;
};
ENGINE_DECLARE_TYPE(LocationController);

}  // namespace Modules::UiKit::Builder
