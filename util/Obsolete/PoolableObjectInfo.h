#pragma once
// On every copy an ObjectPool makes: which pool it belongs to and whether it is parked.
#include "engine/scene/Scene.h"
#include "util/Obsolete/ObjectPool.h"

namespace Modules::General::Obsolete {

class PoolableObjectInfo : public engine::scene::Cloneable<PoolableObjectInfo> {
public:
    engine::Ref<ObjectPool> poolReference;
    bool inPool = false;

    float distanceToPutToPoolX = 0.f;
    float distanceToPutToPoolRightX = 0.f;
    float distanceToPutToPoolY = 0.f;
    float distanceToPutToPoolZ = -30.f;
    bool checkX = true;
    bool checkRightX = true;
    bool checkY = true;
    bool checkZ = true;
    bool isDisappearDistanceZFixed = false;
    bool checkLifeTime = false;
    float lifeTime = 0.f;
    float lifeTimeCounter = 0.f;

    engine::scene::Transform& CachedTransform() const { return GetTransform(); }

    // Parks the object in its pool unless it is parked already.
    void ReturnToPool();
    // The pool, found or made through the PoolManager when missing.
    ObjectPool* GetPool();
    void CheckPool();

    void RemapReferences(engine::scene::Remapper& remapper) override;
};

}  // namespace Modules::General::Obsolete
