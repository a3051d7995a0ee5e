#pragma once
// The 3D physics world of a run (an engine system): the live colliders and bodies, synced from
// their transforms each fixed step; Bullet simulates the bodies against the solid colliders. Every
// live collider also sits in a Bullet collision world of its own (the query world): its broad phase
// finds the candidate trigger pairs and the candidates of ray, sphere-cast and overlap queries, which
// the exact geometry of Shape3D then decides. The overlapping trigger pairs are diffed and their
// begin/end callbacks sent.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/base/FrameHooks.h"
#include "engine/core/math/Quaternion.h"
#include "engine/physics2d/detail/CollisionRules.h"
#include "engine/physics2d/detail/PairTracker.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/detail/Shape3D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"

class btRigidBody;
class btCollisionObject;

namespace engine::physics3d::detail {

struct BulletBody;
struct BulletObject;
struct ColliderEntry3D;

struct BodyEntry3D {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<BulletBody> bullet;
    Vector3 syncedPosition;  // the pose last given to or read from the simulation
    Quaternion syncedRotation;
    bool shapeDirty = true;
    // The body's solid colliders in creation order, as SyncBodies grouped them this step.
    std::vector<std::pair<int, ColliderEntry3D*>> attached;
    BodyEntry3D();
    ~BodyEntry3D();
};

struct ColliderEntry3D {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    int id = 0;
    Shape3D world;
    Matrix4x4 matrix;
    bool shapeDirty = true;
    bool attachDirty = true;
    int layer = 0;
    BodyEntry3D* body = nullptr;
    std::unique_ptr<BulletObject> solid;  // a solid collider without a body, as Bullet sees it
    std::unique_ptr<BulletObject> probe;  // the collider in the query world
    bool probeIsTrigger = false;          // the trigger flag the probe was made with
    std::vector<int> partners;            // scratch of a step: overlapping partners with larger ids
    ColliderEntry3D();
    ~ColliderEntry3D();
};

class World3D {
public:
    World3D();
    ~World3D();
    World3D(const World3D&) = delete;
    World3D& operator=(const World3D&) = delete;

    static World3D& Get();
    static World3D* TryGet();
    uint64_t Serial() const { return serial_; }

    void Add(Collider& collider);
    void Remove(Collider& collider, bool notify);
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);
    void ShapeChanged(ColliderEntry3D& e);
    void ApplyBodySettings(BodyEntry3D& b);
    // Bullet's view of a body, for the rigid body's own operations.
    static btRigidBody* Native(BodyEntry3D& b);

    void Refresh();
    void Refresh(ColliderEntry3D& e);
    Rigidbody* AttachedRigidbody(ColliderEntry3D& e);
    const std::map<int, std::unique_ptr<ColliderEntry3D>>& Colliders() const { return colliders_; }
    static bool InMask(const ColliderEntry3D& e, int mask) { return (mask & scene::Layers::MaskOf(e.layer)) != 0; }
    // Broad phase of the queries (colliders refreshed first): the colliders whose bounds a ray
    // (radius < 0) or a swept sphere from `origin` along the unit `dir` may reach within `reach`, or
    // that a sphere may overlap; a superset of the hits, in creation order.
    // `out` is cleared first; a caller that keeps it across queries allocates nothing once warm.
    void CastCandidates(const Vector3& origin, const Vector3& dir, float reach, float radius,
                        std::vector<ColliderEntry3D*>& out) const;
    std::vector<ColliderEntry3D*> OverlapCandidates(const Vector3& center, float radius) const;

    void Step(float dt);

    Vector3 Gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);
    physics2d::detail::CollisionRules& Rules() { return rules_; }
    bool MayTouch(const ColliderEntry3D& a, const ColliderEntry3D& b) const;
    // The same rule for two objects of the Bullet world (bodies stand for their solid colliders).
    bool MayTouchNative(const btCollisionObject* a, const btCollisionObject* b) const;

private:
    struct Impl;
    using TriggerPair = physics2d::detail::PairTracker::Pair;

    void ResolveAttachment(ColliderEntry3D& e);
    void SyncProbe(ColliderEntry3D& e);
    void DropProbe(ColliderEntry3D& e);
    std::vector<ColliderEntry3D*> Everything() const;
    void SyncBodies();
    void SyncSolids();
    // From the body's solid colliders in creation order.
    void RebuildBodyShape(BodyEntry3D& b, const std::vector<std::pair<int, ColliderEntry3D*>>& attached);
    bool WriteBack();  // true when it moved a transform
    std::vector<TriggerPair> OverlappingTriggerPairs();
    void DiffTriggers();
    void EndPairsOf(Collider& leaving);

    std::unique_ptr<Impl> impl_;
    std::map<int, std::unique_ptr<ColliderEntry3D>> colliders_;
    std::map<int, std::unique_ptr<BodyEntry3D>> bodies_;
    physics2d::detail::PairTracker pairs_;
    physics2d::detail::CollisionRules rules_;
    Vector3 gravity_{0.f, -9.81f, 0.f};
    uint64_t serial_;
    HookId hook_ = 0;
    // The entries of both maps in id order, for the walks of every step: a vector walk rather than a
    // tree walk. Remade at the next walk after an entry comes or goes.
    const std::vector<ColliderEntry3D*>& ColliderList();
    const std::vector<BodyEntry3D*>& BodyList();
    std::vector<ColliderEntry3D*> colliderList_;
    std::vector<BodyEntry3D*> bodyList_;
    bool isColliderListStale_ = true, isBodyListStale_ = true;
    bool attachedFresh_ = false;  // each body's `attached` matches the colliders (during the simulation step)
};

}  // namespace engine::physics3d::detail
