#pragma once
// A spot of a location that the player decorates piece by piece: its decor items, opened one at a time in
// template order, for free or after a rewarded video. It reports its status to the decorations panel,
// previews its next item in the world and plays the item's appearance when it is opened.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "builder/Decor/DecorObjectStatus.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"

namespace Modules::UiKit::Builder {

class DecorItem;
class BuilderFreeLookTarget;

class DecorObject : public engine::content::SerializedComponent<DecorObject> {
public:
    DecorObject() = default;
    // A copy collects its own items on first use.
    DecorObject(const DecorObject& other)
        : SerializedComponent(other), icon(other.icon), status(other.status), locationId(other.locationId) {}

    const std::shared_ptr<engine::render::Sprite>& Icon() const { return icon; }
    DecorObjectStatus Status() const { return status; }
    void SetStatus(DecorObjectStatus value) { status = value; }
    const std::string& LocationId() const { return locationId; }
    void SetLocationId(std::string value) { locationId = std::move(value); }

    // Every decor item of the object's subtree (inactive included), collected on first use.
    std::vector<DecorItem*> DecorItems();
    int ItemCount() { return static_cast<int>(DecorItems().size()); }
    int ItemCompletedCount();
    // The free-look target on the object itself, or null.
    BuilderFreeLookTarget* Target() const;

    // Called by the location each time the world is shown.
    void Initialize(const std::string& locationId);
    // Locked while the location is locked; else Complete when every item is open, Incomplete otherwise.
    void UpdateStatus();
    // Open items shown, the others hidden.
    void UpdateDecorItems();
    // Every item is open; an object without items is complete.
    bool IsObjectCompleted();

    // These act on the first item not yet open, and do nothing when all are.
    void PreviewItem();
    void ClosePreviewItem();
    // `placement` is the ad placement of a rewarded opening, absent for a free one.
    void OpenItem(const std::optional<std::string>& placement);

    std::shared_ptr<engine::render::Sprite> icon;

private:
    DecorItem* NextItem();

    std::vector<engine::Ref<DecorItem>> decorItems;
    bool areItemsCollected = false;
    DecorObjectStatus status = DecorObjectStatus::None;
    std::string locationId;
};
ENGINE_DECLARE_TYPE(DecorObject);

}  // namespace Modules::UiKit::Builder
