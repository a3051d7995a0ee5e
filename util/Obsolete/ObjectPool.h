#pragma once
// The older pool: parked copies of one template on a stack, hidden under Parent at a far-off
// position. Copies carry a PoolableObjectInfo naming their pool.
#include <functional>
#include <vector>

#include "engine/scene/Scene.h"

namespace Modules::General::Obsolete {

class ObjectPool : public engine::scene::Cloneable<ObjectPool> {
public:
    using PreAction = std::function<void(engine::scene::SceneObject&)>;

    engine::Ref<const engine::scene::SceneObject> blueprint;
    engine::Ref<engine::scene::Transform> Parent;
    int preInstantiateCount = 0;
    bool autoExtend = false;
    int currentCount = 0;

    static constexpr engine::Vector3 ParkingPosition{0.f, 0.f, -1000.f};

    // Parks the object: callbacks, parking position, under Parent (or the manager's root), inactive.
    virtual void Push(engine::scene::SceneObject& obj);
    // A parked copy, else a new one when autoExtend, else null; active, with preAction run first.
    virtual engine::scene::SceneObject* Pop(const PreAction& preAction = {});
    virtual int GetObjectsCount() const;
    int GetStackLength() const { return GetObjectsCount(); }
    engine::scene::SceneObject* PopObjectForUnload() { return PopObject(); }

    void RemapReferences(engine::scene::Remapper& remapper) override;

protected:
    void OnFirstFrame() override;
    virtual void PushObject(engine::scene::SceneObject& obj);
    // The top parked copy; copies destroyed elsewhere are skipped.
    virtual engine::scene::SceneObject* PopObject();
    // Throws InvalidOperationException "Missing blueprint in pool : <name>" without a template.
    virtual engine::scene::SceneObject& CreateNewObject();

    std::vector<engine::Ref<engine::scene::SceneObject>> stack;
};

}  // namespace Modules::General::Obsolete
