#pragma once
// The effects of an item group, spawned at its anchors: a standing marker (Spot) per anchor while the item
// is previewed, a burst (Switch, 4 s) when a variant is switched, a burst (Get, 2 s) at the unlock. Sits on
// the group's object and listens to the builder events while enabled.
#include <memory>
#include <string>
#include <vector>

#include "builder/Data/ItemGroupVfxAnchor.h"
#include "builder/Data/ItemGroupVfxType.h"
#include "builder/Events/BuilderEvents.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Modules::UiKit::Builder {

class ItemGroup;

class ItemGroupVfx : public engine::content::SerializedComponent<ItemGroupVfx> {
public:
    // Destroys the live preview markers.
    virtual void DisposePreviewVfxs();
    size_t PreviewVfxCount() const { return previewVfxs.size(); }

    std::vector<ItemGroupVfxAnchor> anchors;

    void RemapReferences(engine::scene::Remapper& remapper) override;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void BuilderEvents_OnItemPreviewStarted(const std::string& itemId);
    virtual void BuilderEvents_OnItemVariantPreviewed(const BuilderEvents::ItemVariantPreviewInfo& info);
    virtual void BuilderEvents_OnItemUnlocked(const BuilderEvents::ItemUnlockInfo& info);

private:
    // One instance per anchor of the type, each destroyed `lifetime` seconds later.
    void SpawnTimed(ItemGroupVfxType type, float lifetime);

    engine::Ref<ItemGroup> itemGroup;
    // One entry per anchor and preview; null where the anchor's shape had no template.
    std::vector<engine::Ref<engine::scene::SceneObject>> previewVfxs;
    std::weak_ptr<BuilderEvents> subscribedEvents;
};
ENGINE_DECLARE_TYPE(ItemGroupVfx);

}  // namespace Modules::UiKit::Builder
