#pragma once
// The idle and working units made from one template.
#include <memory>
#include <vector>

#include "util/Pool/PoolUnit.h"

namespace Modules::General::Pool {

class Pool;

class UnitGroup {
public:
    UnitGroup(Pool& pool, bool restoreComponents) : restoreComponents(restoreComponents), pool(&pool) {}

    // A component gives its scene object, a scene object itself, anything else no template.
    // The template is set once ("You can't reset the template!" otherwise).
    template <class T>
    void SetTemplate(const T* blueprint) {
        const engine::scene::SceneObject* node = nullptr;
        if constexpr (std::is_base_of_v<engine::scene::SceneObject, T>)
            node = blueprint;
        else if constexpr (std::is_base_of_v<engine::scene::Component, T>)
            node = blueprint ? &blueprint->GetSceneObject() : nullptr;
        SetTemplateNode(node);
    }

    // The oldest idle unit, else a new one; now working and under the work anchor. Null when
    // nothing could be made (a scene type without a template).
    template <class T>
    T* TakeUnit() {
        PoolUnit* unit = TakeIdle();
        if (!unit) unit = CreateNewUnit<T>();
        if (!unit) return nullptr;
        StartWork(*unit);
        return static_cast<T*>(unit->Target());
    }

    // Only a working unit goes back: idle, restored when asked, under the idle anchor.
    void RestoreUnit(PoolUnit& unit);
    // Destroys the idle units (and the working ones with clearWorkList), last first. True when
    // no working unit is left.
    bool Clear(bool clearWorkList);
    // Drops the units whose object was destroyed elsewhere, idle and working.
    void PruneDead();

    bool restoreComponents;
    const std::vector<std::unique_ptr<PoolUnit>>& IdleList() const { return idleList; }
    const std::vector<std::unique_ptr<PoolUnit>>& WorkList() const { return workList; }

private:
    template <class T>
    PoolUnit* CreateNewUnit() {
        using engine::scene::Component;
        using engine::scene::SceneObject;
        if constexpr (std::is_base_of_v<SceneObject, T> || std::is_base_of_v<Component, T>) {
            const SceneObject* blueprint = templateNode.Get();
            if (!blueprint) return nullptr;
            SceneObject& copy = engine::scene::Instantiate(blueprint);
            T* target = nullptr;
            if constexpr (std::is_base_of_v<SceneObject, T>)
                target = &copy;
            else
                target = copy.GetComponent<T>();
            if (!target) {
                engine::scene::Destroy(&copy);
                return nullptr;
            }
            return AddUnit(engine::Ref<engine::scene::Object>(target), nullptr, target, KeyOf<T>(target));
        } else {
            auto made = std::make_shared<T>();
            T* raw = made.get();
            return AddUnit({}, std::move(made), raw, KeyOf<T>(raw));
        }
    }

    void SetTemplateNode(const engine::scene::SceneObject* node);
    PoolUnit* TakeIdle();
    PoolUnit* AddUnit(engine::Ref<engine::scene::Object> sceneTarget, std::shared_ptr<void> plain, void* address,
                      ObjectKey key);
    void StartWork(PoolUnit& unit);
    void DestroyUnit(std::unique_ptr<PoolUnit> unit);

    Pool* pool;
    std::vector<std::unique_ptr<PoolUnit>> idleList;
    std::vector<std::unique_ptr<PoolUnit>> workList;
    engine::Ref<const engine::scene::SceneObject> templateNode;
    bool isTemplateSet = false;
};

}  // namespace Modules::General::Pool
