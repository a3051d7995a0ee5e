#pragma once
// What the screen and popup managers share: the base sorting order and layer of their items, the root
// that holds shown items and the one that parks pooled ones, the active item, the UI camera, and the
// lookup of one instance per id (from the pool, else made from the template table).
#include <memory>
#include <string>

#include "engine/content/SerializedDictionary.h"
#include "engine/core/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "foundation/General/SerializableDictionary.h"
#include "util/Debug/CustomDebug.h"

namespace Modules::UiKit {

template <class TItem>
class UiBaseManager : public engine::scene::Component {
public:
    using Key = typename TItem::Key;
    // Id -> template (authored in the UI root's template).
    using Blueprints = General::SerializableDictionary<Key, std::shared_ptr<engine::scene::SceneObject>>;
    // Id -> the one instance made for it.
    using Pool = engine::content::SerializedDictionary<Key, engine::Ref<TItem>>;

    UiBaseManager() = default;
    UiBaseManager(const UiBaseManager&) = delete;  // the managers are cloned from their registered fields

    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    const std::string& SortingLayerName() const { return sortingLayerName; }
    void SetSortingLayerName(std::string value) { sortingLayerName = std::move(value); }
    engine::scene::SceneObject* ActiveItemsRoot() const { return activeItemsRoot.Get(); }
    engine::scene::SceneObject* UsedItemsRoot() const { return usedItemsRoot.Get(); }
    engine::render::Camera* UiCamera() const { return uiCamera.Get(); }
    TItem* ActiveItem() const { return activeItem.Get(); }
    void SetActiveItem(TItem* item) { activeItem = engine::Ref<TItem>(item); }
    bool IsAnyItemsShown() const { return activeItem.Get() != nullptr; }
    void Initialize(engine::render::Camera* camera) { uiCamera = engine::Ref<engine::render::Camera>(camera); }

    // Authored.
    int sortingOrder = 0;
    std::string sortingLayerName;
    engine::Ref<engine::scene::SceneObject> activeItemsRoot;
    engine::Ref<engine::scene::SceneObject> usedItemsRoot;
    // Run state.
    engine::Ref<TItem> activeItem;
    engine::Ref<engine::render::Camera> uiCamera;

protected:
    // The instance for `id`: the pooled one moved under the active root, else a new one made from the
    // template under it (pooled when pooling is on). Without a template, or with a template that has
    // no item, nothing: no pool entry, one warning.
    TItem* ItemByType(const Key& id, bool poolItems, const Blueprints& blueprints, Pool& pool, const char* kind) {
        engine::scene::Transform* parent = activeItemsRoot ? &activeItemsRoot->GetTransform() : nullptr;
        engine::Ref<TItem> pooled;
        if (pool.TryGetValue(id, pooled)) {
            if (TItem* item = pooled.Get()) {
                item->GetSceneObject().GetTransform().SetParent(parent, false);
                return item;
            }
            pool.Remove(id);  // destroyed by someone else: made again below
        }
        std::shared_ptr<engine::scene::SceneObject> blueprint;
        if (!blueprints.TryGetValue(id, blueprint) || !blueprint) {
            CustomDebug::LogWarning(std::string(kind) + " blueprint: " + id.Id() + " doesn't set!");
            engine::Log::Warning(std::string(kind) + " blueprint: " + id.Id() + " doesn't set!");
            return nullptr;
        }
        if (!blueprint->GetComponent<TItem>()) {
            engine::Log::Warning(std::string(kind) + " blueprint: " + id.Id() + " has no item on its root.");
            return nullptr;
        }
        auto& instance = engine::scene::Instantiate(blueprint.get(), parent);
        TItem* item = instance.GetComponent<TItem>();
        if (poolItems) pool.Set(id, engine::Ref<TItem>(item));
        return item;
    }
};

}  // namespace Modules::UiKit
