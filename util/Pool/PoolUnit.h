#pragma once
// One pooled object and its state. A unit holds either a scene object (its own copy of a
// template, or the copy's component) through a Ref, or a plain object it owns.
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/scene/Scene.h"

namespace Modules::General::Pool {

enum class PoolUnitStateType { None = 0, Idle = 1, Work = 2 };

// Components that reset themselves when their object goes back to the pool.
class IPoolRestorable {
public:
    virtual ~IPoolRestorable() = default;
    virtual void Restore() = 0;
};

// Identity of a template or pooled object: its address ({0, 0} for none), the address of its engine
// object part for engine objects. Never read through the pointer: the object may have been destroyed
// since, and a unit whose object is gone answers for nothing (the address may be reused).
using ObjectKey = std::pair<int, std::uintptr_t>;

template <class T>
ObjectKey KeyOf(const T* object) {
    if (!object) return {0, 0};
    if constexpr (std::is_base_of_v<engine::scene::Object, T>)
        return {1, reinterpret_cast<std::uintptr_t>(static_cast<const engine::scene::Object*>(object))};
    else
        return {0, reinterpret_cast<std::uintptr_t>(object)};
}

class UnitGroup;

class PoolUnit {
public:
    PoolUnit(engine::Ref<engine::scene::Object> sceneTarget, std::shared_ptr<void> plainTarget, void* address,
             ObjectKey key, UnitGroup& group)
        : sceneTarget_(std::move(sceneTarget)),
          plainTarget_(std::move(plainTarget)),
          address_(address),
          key_(key),
          parentList(&group) {}

    // Returns the unit to its group.
    void Restore();

    // The pooled object (null once a scene target was destroyed elsewhere).
    void* Target() const { return !plainTarget_ && !sceneTarget_ ? nullptr : address_; }
    // The target's scene object (the target itself, or a component's object); null for plain objects.
    engine::scene::SceneObject* SceneNode() const;
    bool IsGone() const { return Target() == nullptr; }
    const ObjectKey& Key() const { return key_; }
    UnitGroup& Group() const { return *parentList; }

    PoolUnitStateType State = PoolUnitStateType::Idle;

private:
    engine::Ref<engine::scene::Object> sceneTarget_;
    std::shared_ptr<void> plainTarget_;
    void* address_;
    ObjectKey key_;
    UnitGroup* parentList;
};

}  // namespace Modules::General::Pool
