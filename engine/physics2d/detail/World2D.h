#pragma once
// The 2D physics world of a run (an engine system). It keeps the live colliders and bodies, syncs
// them from their transforms, steps the simulation once per fixed step, writes moving bodies back,
// diffs overlapping trigger pairs and sends the trigger and collision callbacks.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/base/FrameHooks.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/detail/CollisionRules.h"
#include "engine/physics2d/detail/PairTracker.h"
#include "engine/physics2d/detail/Shape2D.h"
#include "engine/scene/Ref.h"

class b2Body;
class b2Fixture;

namespace engine::physics2d::detail {

struct BodyEntry2D {
    Rigidbody2D* rigidbody = nullptr;
    b2Body* body = nullptr;
    Vector2 syncedPosition;   // the pose last given to or read from the simulation
    float syncedAngle = 0.f;  // degrees
    // The transform's world position and rotation when the pose was last synced, so an unchanged
    // transform is recognised without converting its rotation to an angle.
    Vector3 syncedWorldPosition;
    Quaternion syncedRotation;
    bool massDirty = true;
};

struct ColliderEntry2D {
    Collider2D* collider = nullptr;
    Ref<Collider2D> ref;
    int id = 0;
    Shape2D local;
    Shape2D world;
    Matrix4x4 matrix;  // the local-to-world matrix `world` was built from
    bool localDirty = true;
    bool worldDirty = true;
    bool attachDirty = true;
    bool fixtureDirty = true;
    int layer = 0;
    BodyEntry2D* body = nullptr;  // attached rigid body
    Shape2D fixtureShape;         // body-local geometry of `fixtures`
    std::vector<b2Fixture*> fixtures;
    b2Body* fixtureBody = nullptr;
    int proxy = -1;  // node of `world.bounds` in the query tree; -1 when not in it
};

class World2D {
public:
    World2D();
    ~World2D();
    World2D(const World2D&) = delete;
    World2D& operator=(const World2D&) = delete;

    static World2D& Get();
    static World2D* TryGet();
    uint64_t Serial() const { return serial_; }

    void Add(Collider2D& collider);
    // `notify`: the partners of its trigger pairs hear the end (not from a destructor).
    void Remove(Collider2D& collider, bool notify);
    void Add(Rigidbody2D& rigidbody);
    void Remove(Rigidbody2D& rigidbody);
    void ShapeChanged(ColliderEntry2D& entry);
    void SurfaceChanged(ColliderEntry2D& entry);
    void ApplyBodySettings(BodyEntry2D& entry);

    // Brings every collider's world geometry up to date with its transform.
    void Refresh();
    void Refresh(ColliderEntry2D& e);
    Rigidbody2D* AttachedRigidbody(ColliderEntry2D& e);
    // Live colliders in creation order.
    const std::map<int, std::unique_ptr<ColliderEntry2D>>& Colliders() const { return colliders_; }
    // Colliders whose world bounds may overlap the box, in creation order (a superset: callers test
    // the exact bounds and shape). Answers from a tree, so queries cost log n, not n.
    std::vector<ColliderEntry2D*> CollidersNear(const Aabb2& box) const;
    static bool InMask(const ColliderEntry2D& e, int mask) { return (mask & scene::Layers::MaskOf(e.layer)) != 0; }

    void Step(float dt);

    Vector2 Gravity() const;
    void SetGravity(const Vector2& g);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    void IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore);
    const CollisionRules& Rules() const { return rules_; }
    // Colliders attached to one body never touch each other; the matrix and ignore pairs apply.
    bool MayTouch(const ColliderEntry2D& a, const ColliderEntry2D& b) const;

private:
    struct Impl;
    using TriggerPair = PairTracker::Pair;

    void ResolveAttachment(ColliderEntry2D& e);
    void RefreshWorldShape(ColliderEntry2D& e);
    void SyncBodies();
    void SyncFixtures();
    void RebuildFixtures(ColliderEntry2D& e, const Shape2D& local, b2Body* body);
    bool ReshapeEdgesInPlace(ColliderEntry2D& e, const Shape2D& local);
    void DropFixtures(ColliderEntry2D& e);
    void ApplyMass(BodyEntry2D& b);
    void RememberPose(BodyEntry2D& b);
    void WriteBack();
    std::vector<TriggerPair> OverlappingTriggerPairs();
    void DiffTriggers();
    void DispatchCollisions();
    void EndPairsOf(Collider2D& leaving);
    void RefilterAll();
    void UpdateProxy(ColliderEntry2D& e);
    void DropProxy(ColliderEntry2D& e);

    std::unique_ptr<Impl> impl_;
    std::map<int, std::unique_ptr<ColliderEntry2D>> colliders_;
    std::map<int, std::unique_ptr<BodyEntry2D>> bodies_;
    PairTracker pairs_;
    CollisionRules rules_;
    uint64_t serial_;
    HookId hook_ = 0;
    // Refresh skips its walk while no transform, layer or collider changed since the last one.
    bool refreshNeeded_ = true;
    uint64_t refreshedSceneSerial_ = 0;
    std::vector<int> unboundedColliders_;  // non-finite bounds: never in the tree, always candidates
};

}  // namespace engine::physics2d::detail
