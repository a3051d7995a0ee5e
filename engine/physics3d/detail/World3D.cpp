/*
 * Mirrors scene colliders and rigidbodies into two Bullet worlds: a dynamics world that simulates,
 * and a query world whose broad phase finds candidates for the exact Shape3D tests. A fixed step
 * re-reads the colliders, brings bodies and static solids up to date, simulates, writes poses back
 * to the transforms and then diffs trigger pairs; each stage reads what the one before it left.
 * Changes in between mostly set dirty or stale flags that the next refresh or step settles. Both
 * worlds hold raw pointers into the entries, so an object leaves its world before its entry is
 * freed.
 */
#include "engine/physics3d/detail/World3D.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine::physics3d::detail {
namespace {

// Stored as the Bullet user index, these say whether the user pointer is a ColliderEntry3D or a
// BodyEntry3D; MayTouchNative picks its cast by them.
constexpr int kColliderTag = 1, kBodyTag = 2;

// Counts from 1, so 0 is not the serial of any world. Colliders and bodies are stamped with it
// when they are added.
uint64_t NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}

// Geometry seen from a frame (position, rotation).
Shape3D ToFrame(const Shape3D& world, const Vector3& position, const Quaternion& rotation) {
    // Undoes the translation first, then the rotation: a centre at (5, 0, 0) seen from (3, 0, 0)
    // without rotation becomes (2, 0, 0). A rigid move leaves half sizes and radius as they are;
    // bounds is copied untouched and still describes world space.
    const Quaternion inverse = Quaternion::Inverse(rotation);
    Shape3D out = world;
    out.center = inverse * (world.center - position);
    for (auto& a : out.axis) a = inverse * a;
    return out;
}

btTransform FrameOf(const Shape3D& s) {
    // btMatrix3x3 takes its values row by row, so the three x components come first and the
    // shape's axes end up as the columns.
    const btMatrix3x3 basis(s.axis[0].x, s.axis[1].x, s.axis[2].x, s.axis[0].y, s.axis[1].y, s.axis[2].y, s.axis[0].z,
                            s.axis[1].z, s.axis[2].z);
    return btTransform(basis, ToBt(s.center));
}

// Sizes are held at 0.0001 or more, so a flat or empty collider still gives Bullet a shape with
// some extent: half sizes (1, 0, 1) become (1, 0.0001, 1).
std::unique_ptr<btCollisionShape> MakeShape(const Shape3D& s) {
    if (s.kind == ShapeKind3D::Sphere) return std::make_unique<btSphereShape>(std::max(s.radius, 1e-4f));
    return std::make_unique<btBoxShape>(ToBt(Vector3::Max(s.half, Vector3(1e-4f, 1e-4f, 1e-4f))));
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Query-world filter groups: trigger pairs need a trigger, so two solids never make a pair.
constexpr int kTriggerGroup = 1, kSolidGroup = 2;

// Valid for proxies of the query world, whose objects carry a ColliderEntry3D. In the dynamics
// world the user pointer may be a BodyEntry3D instead.
ColliderEntry3D* EntryOf(const btBroadphaseProxy* proxy) {
    return static_cast<ColliderEntry3D*>(
        static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

// The broad-phase callbacks only collect: the exact geometry decides the hits, so Bullet's own
// (margin-rounded, iterative) narrow phase is skipped by answering "no collision".
struct RayCandidates : btCollisionWorld::RayResultCallback {
    // A pointer rather than a vector member, because needsCollision is const and still has to
    // append.
    std::vector<ColliderEntry3D*>* out;
    explicit RayCandidates(std::vector<ColliderEntry3D*>& o) : out(&o) {}
    // Replaces Bullet's own group and mask test, so triggers and solids are both collected,
    // whatever group they were added with.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        out->push_back(EntryOf(proxy));
        return false;
    }
    // Pure virtual in Bullet and therefore defined; with needsCollision answering false, no
    // narrow-phase result arrives here.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return 1; }
};

struct SweepCandidates : btCollisionWorld::ConvexResultCallback {
    std::vector<ColliderEntry3D*>* out;
    explicit SweepCandidates(std::vector<ColliderEntry3D*>& o) : out(&o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        out->push_back(EntryOf(proxy));
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override { return 1; }
};

struct ContactCandidates : btCollisionWorld::ContactResultCallback {
    std::vector<ColliderEntry3D*>* out;
    explicit ContactCandidates(std::vector<ColliderEntry3D*>& o) : out(&o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        out->push_back(EntryOf(proxy));
        return false;
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        return 0;
    }
};

// Touching faces count as enclosed, so a box encloses itself.
bool Encloses(const Aabb3& outer, const Aabb3& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
           inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

// std::unique drops neighbours alone, so the sort by id has to come first: entries 7, 3, 7 turn
// into 3, 7. It also makes the result independent of the order in which the tree was walked.
void InCreationOrder(std::vector<ColliderEntry3D*>& entries) {
    std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
}

}  // namespace

// One collider's presence in a Bullet world, used for the query probe as well as for the static
// solid. The object points at the shape without owning it, so the two live and die together. The
// probe alone uses trigger and fat.
struct BulletObject {
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;
    // The geometry the Bullet shape was made from; later geometry is compared with it to decide
    // whether a rebuild is due.
    Shape3D built;
    bool trigger = false;
    Aabb3 fat;  // the bounds the broad phase holds: the collider's, with room to move
};

// Everything a btRigidBody refers to but does not own. The body is declared last and so destroyed
// first, while its motion state and compound still exist.
struct BulletBody {
    btCompoundShape compound;
    // Owns the child shapes; the compound keeps raw pointers to them.
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::vector<std::pair<int, Shape3D>> parts;  // attached solid colliders, body-local
    btDefaultMotionState motion;
    std::unique_ptr<btRigidBody> body;
};

// Defined here, where BulletObject and BulletBody are complete types, as unique_ptr needs the full
// type to destroy what it holds.
BodyEntry3D::BodyEntry3D() = default;
BodyEntry3D::~BodyEntry3D() = default;
ColliderEntry3D::ColliderEntry3D() = default;
ColliderEntry3D::~ColliderEntry3D() = default;

struct World3D::Impl : btOverlapFilterCallback {
    explicit Impl(World3D& owner)
        : owner(owner), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
        // Installing a callback switches off Bullet's default group and mask test, which is why
        // needBroadphaseCollision starts by repeating it. The query world keeps the default.
        world.getPairCache()->setOverlapFilterCallback(this);
    }
    // The cheap bit test runs first, and both sides must accept each other. Only then are the
    // colliders behind the two objects looked up for layer and ignore rules.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return owner.MayTouchNative(o0, o1);
    }

    World3D& owner;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Built from the addresses of the four members above, so it has to stay below them: members
    // are constructed in declaration order and destroyed in reverse.
    btDiscreteDynamicsWorld world;
    // Every live collider, for trigger pairs and queries; it never runs a narrow phase of its own.
    btCollisionDispatcher queryDispatcher{&config};
    btDbvtBroadphase queryBroadphase;
    btCollisionWorld queryWorld{&queryDispatcher, &queryBroadphase, &config};
};

// The hook captures this, so the destructor has to remove it before anything else goes.
World3D::World3D() : impl_(std::make_unique<Impl>(*this)), serial_(NextSerial()) {
    impl_->world.setGravity(ToBt(gravity_));
    hook_ = FrameHooks::Add(FramePhase::FixedSimulate, 1, [this] { Step(Time::FixedDeltaTime()); });
}

// Unhooks first, so no step can run on a half-destroyed world. The components' entry pointers are
// cleared and the Bullet objects taken out of their worlds before the maps free the entries.
World3D::~World3D() {
    FrameHooks::Remove(hook_);
    for (auto& [id, e] : colliders_) {
        e->collider->entry_ = nullptr;
        if (e->solid) impl_->world.removeCollisionObject(&e->solid->object);
        DropProbe(*e);
    }
    for (auto& [id, b] : bodies_) {
        b->rigidbody->entry_ = nullptr;
        impl_->world.removeRigidBody(b->bullet->body.get());
    }
    colliders_.clear();
    bodies_.clear();
}

World3D& World3D::Get() {
    return Systems::Get<World3D>();
}
World3D* World3D::TryGet() {
    return Systems::TryGet<World3D>();
}
btRigidBody* World3D::Native(BodyEntry3D& b) {
    return b.bullet->body.get();
}

// ---- registration ----------------------------------------------------------------------------

void World3D::Add(Collider& collider) {
    // Refreshing at once gives the collider its geometry, layer and query probe before the next
    // step; a static solid, if it needs one, waits for SyncSolids. Moving the unique_ptr into the
    // map leaves the entry's address unchanged, so the pointers handed out before stay good.
    auto e = std::make_unique<ColliderEntry3D>();
    e->collider = &collider;
    e->ref = &collider;
    e->id = collider.GetInstanceID();
    collider.entry_ = e.get();
    collider.worldSerial_ = serial_;
    Refresh(*e);
    colliders_[e->id] = std::move(e);
    isColliderListStale_ = true;
}

void World3D::Remove(Collider& collider, bool notify) {
    auto it = colliders_.find(collider.GetInstanceID());
    if (it == colliders_.end()) return;
    // The entry leaves the map before any message goes out, so handlers run by EndPairsOf can no
    // longer look it up, while this local keeps it alive to the end of the function.
    std::unique_ptr<ColliderEntry3D> e = std::move(it->second);
    colliders_.erase(it);
    isColliderListStale_ = true;
    collider.entry_ = nullptr;
    if (e->solid) impl_->world.removeCollisionObject(&e->solid->object);
    DropProbe(*e);
    // The body's compound owns its own child shape, so the old one can stay until SyncBodies
    // rebuilds.
    if (e->body) e->body->shapeDirty = true;
    if (notify)
        EndPairsOf(collider);
    else
        pairs_.Remove(e->id);
}

void World3D::Add(Rigidbody& rb) {
    auto b = std::make_unique<BodyEntry3D>();
    b->rigidbody = &rb;
    b->bullet = std::make_unique<BulletBody>();
    const scene::Transform& t = rb.GetTransform();
    // Recording the starting pose keeps the next SyncBodies from taking it for a teleport.
    b->syncedPosition = t.Position();
    b->syncedRotation = t.Rotation();
    // btRigidBody reads its initial pose from the motion state while it is constructed, so the
    // state is filled in first.
    b->bullet->motion.setWorldTransform(btTransform(ToBt(b->syncedRotation), ToBt(b->syncedPosition)));
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, &b->bullet->motion, &b->bullet->compound);
    b->bullet->body = std::make_unique<btRigidBody>(info);
    b->bullet->body->setUserIndex(kBodyTag);
    b->bullet->body->setUserPointer(b.get());
    b->bullet->body->setLinearVelocity(ToBt(rb.velocity_));
    b->bullet->body->setAngularVelocity(ToBt(rb.angularVelocity_));
    rb.entry_ = b.get();
    rb.worldSerial_ = serial_;
    impl_->world.addRigidBody(b->bullet->body.get());
    BodyEntry3D& ref = *b;
    bodies_[rb.GetInstanceID()] = std::move(b);
    isBodyListStale_ = true;
    // Any collider might sit below the new body, so all of them look for their body again at the
    // next refresh.
    for (auto& [id, e] : colliders_) e->attachDirty = true;
    RebuildBodyShape(ref, {});  // no collider has resolved to the new body yet
}

void World3D::Remove(Rigidbody& rb) {
    auto it = bodies_.find(rb.GetInstanceID());
    if (it == bodies_.end()) return;
    BodyEntry3D& b = *it->second;
    btRigidBody* body = Native(b);
    // Add starts a body from these two fields, so copying the velocities back lets a body that is
    // removed and added again carry on moving.
    rb.velocity_ = FromBt(body->getLinearVelocity());
    rb.angularVelocity_ = FromBt(body->getAngularVelocity());
    for (auto& [id, e] : colliders_)
        if (e->body == &b) {
            // Cleared before the entry is freed below. The collider then searches again and
            // attaches to another body or, if it is no trigger, becomes a static solid.
            e->body = nullptr;
            e->attachDirty = true;
        }
    impl_->world.removeRigidBody(body);
    rb.entry_ = nullptr;
    bodies_.erase(it);
    isBodyListStale_ = true;
}

// Only sets flags; the work waits for Refresh and SyncBodies, so several changes between two steps
// cost one rebuild of the body. The body is flagged too because its compound holds a copy of the
// shape.
void World3D::ShapeChanged(ColliderEntry3D& e) {
    e.shapeDirty = true;
    if (e.body) e.body->shapeDirty = true;
}

// Copies the component's settings to Bullet. The body must already be in the dynamics world, since
// it is taken out and put back. RebuildBodyShape ends here too, because inertia depends on the
// child shapes.
void World3D::ApplyBodySettings(BodyEntry3D& b) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody* body = Native(b);
    // Re-adding lets Bullet see a change between kinematic and dynamic.
    impl_->world.removeRigidBody(body);
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    if (!rb.isKinematic_) {
        // An empty compound has no extent to derive inertia from, and Bullet reads zero inertia as
        // not rotatable. A body without colliders therefore gets a tenth of its mass per axis:
        // mass 2 gives 0.2.
        if (b.bullet->compound.getNumChildShapes() > 0)
            b.bullet->compound.calculateLocalInertia(rb.mass_, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * rb.mass_);
    }
    body->setMassProps(rb.isKinematic_ ? 0.f : rb.mass_, inertia);
    body->updateInertiaTensor();
    // Bullet's damping is the share of velocity lost per second, so 1 is the top of its range and
    // a drag of 3 acts like 1.
    body->setDamping(std::min(rb.drag_, 1.f), std::min(rb.angularDrag_, 1.f));
    // A frozen axis gets factor 0 and a free one 1, by which Bullet multiplies motion:
    // FreezePositionY alone gives (1, 0, 1).
    auto factor = [&](int x, int y, int z) {
        return btVector3(rb.constraints_ & x ? 0 : 1, rb.constraints_ & y ? 0 : 1, rb.constraints_ & z ? 0 : 1);
    };
    body->setLinearFactor(factor(FreezePositionX, FreezePositionY, FreezePositionZ));
    body->setAngularFactor(factor(FreezeRotationX, FreezeRotationY, FreezeRotationZ));
    // Has to be set before the body is added, or addRigidBody would overwrite its gravity with the
    // world's and useGravity_ would have no say.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    impl_->world.addRigidBody(body);
    // Bullet turns this acceleration into a force using the current mass, so it must come after
    // setMassProps.
    body->setGravity(rb.useGravity_ ? ToBt(gravity_) : btVector3(0, 0, 0));
    body->setActivationState(rb.isKinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    // setActivationState has no effect on a body in DISABLE_DEACTIVATION. One that was kinematic
    // until now needs the forced call to be able to sleep again.
    if (!rb.isKinematic_) body->forceActivationState(ACTIVE_TAG);
}

// ---- sync ------------------------------------------------------------------------------------

void World3D::ResolveAttachment(ColliderEntry3D& e) {
    e.attachDirty = false;
    Rigidbody* rb = e.collider->GetComponentInParent<Rigidbody>();
    // A rigidbody without an entry is not in the world, so the collider counts as having no body.
    BodyEntry3D* body = rb ? rb->entry_ : nullptr;
    if (body == e.body) return;
    // Both the body that loses the collider and the one that gains it need a new compound. The
    // early return above spares a rebuild when nothing changed.
    if (e.body) e.body->shapeDirty = true;
    if (body) body->shapeDirty = true;
    e.body = body;
}

void World3D::Refresh(ColliderEntry3D& e) {
    if (e.attachDirty) ResolveAttachment(e);
    const Matrix4x4& m = e.collider->GetTransform().LocalToWorldMatrix();
    // A trigger flag that flips on a collider at rest leaves the matrix equal, so it reaches
    // SyncProbe by way of shapeDirty. A missing probe forces the first build.
    if (e.shapeDirty || !(m == e.matrix) || !e.probe) {
        e.collider->BuildShape(m, e.world);
        e.matrix = m;
        e.shapeDirty = false;
        SyncProbe(e);
    }
    // Read on every refresh, outside the test above, because a layer change alters neither matrix
    // nor shape.
    e.layer = e.collider->GetSceneObject().Layer();
}

void World3D::SyncProbe(ColliderEntry3D& e) {
    const bool trigger = e.collider->IsTrigger();
    // Non-finite geometry stays in the broad phase as a point at the origin; the exact tests reject it.
    const bool finite = IsFinite(e.world.bounds.min) && IsFinite(e.world.bounds.max);
    const btTransform pose = finite ? FrameOf(e.world) : btTransform::getIdentity();
    // Position and axes are left out on purpose: a move or turn is applied to the existing probe,
    // and only a new kind or size needs a new Bullet shape.
    const bool sameShape = e.probe && e.probe->built.kind == e.world.kind &&
                           (e.world.kind == ShapeKind3D::Sphere ? e.probe->built.radius == e.world.radius
                                                                : e.probe->built.half == e.world.half);
    // A changed trigger flag also needs a new probe, since Bullet takes group and mask when an
    // object is added.
    const bool fresh = !e.probe || e.probe->trigger != trigger || !sameShape || !finite;
    if (fresh) {
        DropProbe(e);
        e.probe = std::make_unique<BulletObject>();
        e.probe->trigger = trigger;
        e.probeIsTrigger = trigger;
        e.probe->built = e.world;
        e.probe->shape = MakeShape(finite ? e.world : Shape3D{});
        e.probe->object.setCollisionShape(e.probe->shape.get());
        e.probe->object.setWorldTransform(pose);
        e.probe->object.setUserIndex(kColliderTag);
        e.probe->object.setUserPointer(&e);
        // Two solids fail the mask test (group 2 against mask 1 gives 0), while a trigger passes
        // against either kind.
        impl_->queryWorld.addCollisionObject(&e.probe->object, trigger ? kTriggerGroup : kSolidGroup,
                                             trigger ? kTriggerGroup | kSolidGroup : kTriggerGroup);
    }
    e.probe->object.setWorldTransform(pose);
    // The broad phase hears of a move only once the collider leaves the room it was given: a
    // superset of candidates for the exact tests, and no tree work for small steps.
    const Aabb3 exact = finite ? e.world.bounds : Aabb3{};
    if (fresh || !Encloses(e.probe->fat, exact)) {
        const Vector3 size = exact.max - exact.min;
        // The room is a quarter of the largest side, at least 0.05. A unit box spanning 0 to 1
        // gets 0.25 and is held as -0.25 to 1.25, so a shift of 0.2 ends at 1.2 and needs no
        // update. A sphere of radius 0.05 gets the minimum.
        const float room = std::max(0.05f, 0.25f * std::max({size.x, size.y, size.z}));
        const Vector3 pad(room, room, room);
        e.probe->fat = {exact.min - pad, exact.max + pad};
        // Nothing steps the query world, so its boxes change only when they are set here. This
        // also replaces the tight box that addCollisionObject computed.
        impl_->queryBroadphase.setAabb(e.probe->object.getBroadphaseHandle(), ToBt(e.probe->fat.min),
                                       ToBt(e.probe->fat.max), &impl_->queryDispatcher);
    }
}

// Does nothing without a probe. The object leaves the query world before it is freed, because that
// world holds a raw pointer to it.
void World3D::DropProbe(ColliderEntry3D& e) {
    if (!e.probe) return;
    impl_->queryWorld.removeCollisionObject(&e.probe->object);
    e.probe.reset();
}

void World3D::Refresh() {
    for (ColliderEntry3D* e : ColliderList()) Refresh(*e);
}

namespace {

// Rebuilds the cached list when it is stale and otherwise returns it as is; std::map iterates by
// key, which gives the id order. Whoever adds or erases an entry must set the flag, or the list
// would keep pointers to freed entries.
template <class Entry>
const std::vector<Entry*>& InIdOrder(const std::map<int, std::unique_ptr<Entry>>& entries, std::vector<Entry*>& list,
                                     bool& isStale) {
    if (isStale) {
        list.clear();
        list.reserve(entries.size());
        for (const auto& [id, e] : entries) list.push_back(e.get());
        isStale = false;
    }
    return list;
}

}  // namespace

const std::vector<ColliderEntry3D*>& World3D::ColliderList() {
    return InIdOrder(colliders_, colliderList_, isColliderListStale_);
}

const std::vector<BodyEntry3D*>& World3D::BodyList() {
    return InIdOrder(bodies_, bodyList_, isBodyListStale_);
}

Rigidbody* World3D::AttachedRigidbody(ColliderEntry3D& e) {
    // Resolves on demand, so the answer is right between steps as well, before the next refresh.
    if (e.attachDirty) ResolveAttachment(e);
    return e.body ? e.body->rigidbody : nullptr;
}

void World3D::RebuildBodyShape(BodyEntry3D& b, const std::vector<std::pair<int, ColliderEntry3D*>>& attached) {
    // Child poses are relative to the synced pose, so SyncBodies updates that pose before it calls
    // this.
    BulletBody& bb = *b.bullet;
    while (bb.compound.getNumChildShapes() > 0) bb.compound.removeChildShapeByIndex(0);
    // Freed only after the loop above has detached them from the compound, which refers to them by
    // raw pointer.
    bb.children.clear();
    bb.parts.clear();
    for (const auto& [id, e] : attached) {
        Shape3D local = ToFrame(e->world, b.syncedPosition, b.syncedRotation);
        bb.children.push_back(MakeShape(local));
        bb.compound.addChildShape(FrameOf(local), bb.children.back().get());
        bb.parts.emplace_back(id, std::move(local));
    }
    b.shapeDirty = false;
    ApplyBodySettings(b);
}

// Needs a finished Refresh, as it reads each collider's world geometry and attached body.
void World3D::SyncBodies() {
    // Each body's solid colliders in creation order, gathered in one pass rather than one walk of
    // every collider per body.
    const std::vector<BodyEntry3D*>& bodies = BodyList();
    for (BodyEntry3D* b : bodies) b->attached.clear();
    for (ColliderEntry3D* e : ColliderList())
        if (e->body && !e->collider->IsTrigger()) e->body->attached.emplace_back(e->id, e);
    for (BodyEntry3D* b : bodies) {
        const scene::Transform& t = b->rigidbody->GetTransform();
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        btRigidBody* body = Native(*b);
        // The distance is squared, so the limit is 0.0001 units: a shift of 0.0002 gives 4e-8 and
        // counts as a move. Smaller differences leave the simulated pose alone, and since synced
        // values stay put they add up until they pass the limit.
        if ((p - b->syncedPosition).SqrMagnitude() > 1e-8f || Quaternion::Angle(q, b->syncedRotation) > 1e-3f) {
            const btTransform pose(ToBt(q), ToBt(p));
            // A teleport: no velocity is derived from the jump (kinematic bodies derive theirs).
            body->setWorldTransform(pose);
            body->setInterpolationWorldTransform(pose);
            b->bullet->motion.setWorldTransform(pose);
            // A sleeping body would otherwise stay asleep at its new place.
            body->activate(true);
            b->syncedPosition = p;
            b->syncedRotation = q;
        }
        // An attached collider that moved or changed against its body reshapes the body.
        if (!b->shapeDirty) {
            // Counts the colliders that still match the stored parts, in order. Both sides are
            // body-local, so colliders carried along by their body compare equal and ordinary
            // motion costs no rebuild.
            size_t n = 0;
            for (const auto& [cid, e] : b->attached) {
                if (n >= b->bullet->parts.size() || b->bullet->parts[n].first != cid ||
                    !ToFrame(e->world, p, q).NearlyEquals(b->bullet->parts[n].second, 1e-4f)) {
                    b->shapeDirty = true;
                    break;
                }
                ++n;
            }
            // Catches colliders that dropped off the end: with three parts and two matching
            // colliders the loop finishes at n = 2, which differs from 3.
            if (n != b->bullet->parts.size()) b->shapeDirty = true;
        }
        if (b->shapeDirty) RebuildBodyShape(*b, b->attached);
    }
}

void World3D::SyncSolids() {
    for (ColliderEntry3D* e : ColliderList()) {
        // A trigger must not block anything, and a collider with a body is already part of that
        // body's compound.
        const bool wanted = !e->body && !e->collider->IsTrigger();
        if (!wanted) {
            if (e->solid) {
                impl_->world.removeCollisionObject(&e->solid->object);
                e->solid.reset();
            }
            continue;
        }
        // Compared with the geometry the solid was built from, not with the last step's, so a slow
        // drift adds up until it triggers a rebuild.
        if (e->solid && e->solid->built.NearlyEquals(e->world, 1e-5f)) continue;
        // Must precede the next line, which frees the old object while the world would still point
        // to it.
        if (e->solid) impl_->world.removeCollisionObject(&e->solid->object);
        e->solid = std::make_unique<BulletObject>();
        e->solid->built = e->world;
        e->solid->shape = MakeShape(e->world);
        e->solid->object.setCollisionShape(e->solid->shape.get());
        Shape3D framed = e->world;
        e->solid->object.setWorldTransform(FrameOf(framed));
        e->solid->object.setUserIndex(kColliderTag);
        e->solid->object.setUserPointer(e);
        // The xor clears the static bit from a mask of all ones, so static solids are not paired
        // with each other.
        impl_->world.addCollisionObject(&e->solid->object, btBroadphaseProxy::StaticFilter,
                                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
}

bool World3D::WriteBack() {
    bool moved = false;
    for (BodyEntry3D* b : BodyList()) {
        btRigidBody* body = Native(*b);
        // A kinematic body follows its transform rather than driving it, and a sleeping one has
        // not moved.
        if (b->rigidbody->isKinematic_ || !body->isActive()) continue;
        btTransform pose;
        b->bullet->motion.getWorldTransform(pose);
        const Vector3 p = FromBt(pose.getOrigin());
        const Quaternion q = FromBt(pose.getRotation());
        scene::Transform& t = b->rigidbody->GetTransform();
        t.SetPositionAndRotation(p, q);
        // Read back from the transform instead of taken from p and q, so SyncBodies later compares
        // with what the transform really returns and does not see rounding as a teleport.
        b->syncedPosition = t.Position();
        b->syncedRotation = t.Rotation();
        moved = true;
    }
    return moved;
}

// Refresh comes first because both sync passes read its geometry and attachments. Triggers are
// diffed last, on the poses the simulation produced, and this part runs even when time stands
// still or there are no bodies.
void World3D::Step(float dt) {
    Refresh();
    SyncBodies();
    SyncSolids();
    // Set only around the simulation: between steps a collider may be removed, and the attached
    // lists would still point to its freed entry.
    attachedFresh_ = true;
    // With zero substeps Bullet advances by exactly dt in a single step instead of cutting time
    // into its own slices.
    if (dt > 0.f && !bodies_.empty()) impl_->world.stepSimulation(dt, 0);
    attachedFresh_ = false;
    // Only bodies the simulation moved need their colliders read again.
    if (WriteBack()) Refresh();
    DiffTriggers();
}

// ---- triggers --------------------------------------------------------------------------------

std::vector<World3D::TriggerPair> World3D::OverlappingTriggerPairs() {
    // The query world is not stepped, so its pairs are brought up to date here by hand.
    impl_->queryBroadphase.calculateOverlappingPairs(&impl_->queryDispatcher);
    const btBroadphasePairArray& candidates = impl_->queryWorld.getPairCache()->getOverlappingPairArray();
    // Each pair is kept by its smaller-id collider, so walking the colliders in id order and sorting
    // their few partners gives the pairs in order without sorting them all.
    for (int i = 0; i < candidates.size(); ++i) {
        ColliderEntry3D* a = EntryOf(candidates[i].m_pProxy0);
        ColliderEntry3D* b = EntryOf(candidates[i].m_pProxy1);
        // The probes were made with the colliders' current trigger flags (Refresh ran).
        if (!a->probeIsTrigger && !b->probeIsTrigger) continue;
        // Candidates come from the padded boxes, so the exact overlap test has the final say on
        // geometry.
        if (!Overlaps(a->world, b->world) || !MayTouch(*a, *b)) continue;
        // Ids 9 and 4 are stored as partner 9 on collider 4. With partners 5 and 3 on collider 2,
        // the pass below emits (2, 3) and then (2, 5).
        if (b->id < a->id) std::swap(a, b);
        a->partners.push_back(b->id);
    }
    std::vector<TriggerPair> out;
    out.reserve(pairs_.Count() + 16);
    for (ColliderEntry3D* e : ColliderList()) {
        if (e->partners.empty()) continue;
        std::sort(e->partners.begin(), e->partners.end());
        for (const int partner : e->partners) out.push_back({e->id, partner});
        // Emptied for the next step; leftovers would be reported again as overlapping.
        e->partners.clear();
    }
    return out;
}

// ---- query broad phase -----------------------------------------------------------------------

std::vector<ColliderEntry3D*> World3D::Everything() const {
    std::vector<ColliderEntry3D*> out;
    out.reserve(colliders_.size());
    for (const auto& [id, e] : colliders_) out.push_back(e.get());
    return out;
}

// A negative radius asks for a ray, while zero or more sweeps a sphere. The result is a superset
// in id order, chosen by boxes alone.
void World3D::CastCandidates(const Vector3& origin, const Vector3& dir, float reach, float radius,
                             std::vector<ColliderEntry3D*>& out) const {
    out.clear();
    // Bullet wants a finite segment: an endless cast ends beyond the farthest collider.
    btVector3 lo, hi;
    impl_->queryBroadphase.getBroadphaseAabb(lo, hi);
    float farthest = 0.f;
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of corner choose the high or low end per axis: corner 5 is high x,
        // low y, high z. No point of the box is farther from the origin than its farthest corner.
        const Vector3 c(corner & 1 ? hi.x() : lo.x(), corner & 2 ? hi.y() : lo.y(), corner & 4 ? hi.z() : lo.z());
        farthest = std::max(farthest, (c - origin).Magnitude());
    }
    // With the farthest corner 40 away and radius 0.5, an infinite reach is cut to 41.5, which
    // still passes every collider box.
    const float length = std::min(reach, farthest + std::max(radius, 0.f) + 1.f);
    const Vector3 to = origin + dir * length;
    // Written as a negated comparison so that a NaN length is turned away along with zero and
    // negative ones.
    if (colliders_.empty() || !(length > 0.f)) return;
    // A segment too short for the float grid (or too long for it) falls back to every collider.
    if (!IsFinite(to) || to == origin) {
        for (const auto& [id, e] : colliders_) out.push_back(e.get());
        return;
    }
    if (radius < 0.f) {
        RayCandidates collect(out);
        impl_->queryWorld.rayTest(ToBt(origin), ToBt(to), collect);
    } else {
        const btSphereShape sphere(radius);
        SweepCandidates collect(out);
        impl_->queryWorld.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                                          btTransform(btQuaternion::getIdentity(), ToBt(to)), collect);
    }
    InCreationOrder(out);
}

std::vector<ColliderEntry3D*> World3D::OverlapCandidates(const Vector3& center, float radius) const {
    std::vector<ColliderEntry3D*> out;
    if (colliders_.empty()) return out;
    // An infinite or NaN radius gives no usable box, so all colliders become candidates.
    if (!std::isfinite(radius)) return Everything();
    btSphereShape sphere(std::max(radius, 0.f));
    // A temporary object that is not added to the world; contactTest takes its box from shape and
    // pose to search the tree.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    ContactCandidates collect(out);
    impl_->queryWorld.contactTest(&probe, collect);
    InCreationOrder(out);
    return out;
}

void World3D::DiffTriggers() {
    std::vector<TriggerPair> ended, begun;
    // Splits the change since the last step into pairs that ended and pairs that began. Ends are
    // sent before begins.
    pairs_.Update(OverlappingTriggerPairs(), ended, begun);
    // Looked up by id for each message, because a handler may have removed colliders since the
    // pairs were gathered; an id that is gone gives an empty Ref.
    auto refOf = [this](int id) -> Ref<Collider> {
        auto it = colliders_.find(id);
        return it == colliders_.end() ? Ref<Collider>() : it->second->ref;
    };
    auto sendPair = [](const Ref<Collider>& a, const Ref<Collider>& b, bool begin) {
        // The first lambda tells whether a collider is still registered: Remove and the destructor
        // set entry_ to null.
        physics2d::detail::NotifyPair(
            a, b, begin ? "OnTriggerBegin" : "OnTriggerEnd", [](const Collider& c) { return c.entry_ != nullptr; },
            [begin](scene::Component& c, Collider& other) {
                if (begin)
                    c.OnTriggerBegin(other);
                else
                    c.OnTriggerEnd(other);
            });
    };
    for (const TriggerPair& p : ended) sendPair(refOf(p.a), refOf(p.b), false);
    // Announce is asked right before each begin message, after the handlers of earlier pairs have
    // had their chance to change things.
    for (const TriggerPair& p : begun)
        if (pairs_.Announce(p)) sendPair(refOf(p.a), refOf(p.b), true);
}

// Runs after the leaving collider's entry is out of the map. Partners are looked up afresh on each
// turn, since a handler may remove further colliders.
void World3D::EndPairsOf(Collider& leaving) {
    for (const int partner : pairs_.Remove(leaving.GetInstanceID())) {
        auto it = colliders_.find(partner);
        if (it == colliders_.end()) continue;
        physics2d::detail::NotifyObjects(it->second->ref, "OnTriggerEnd",
                                         [&](scene::Component& c) { c.OnTriggerEnd(leaving); });
    }
}

// ---- settings --------------------------------------------------------------------------------

void World3D::SetGravity(const Vector3& g) {
    gravity_ = g;
    impl_->world.setGravity(ToBt(g));
    // Bodies carry BT_DISABLE_WORLD_GRAVITY, so the world's setGravity passes them over and each
    // one is set by hand.
    for (auto& [id, b] : bodies_) Native(*b)->setGravity(b->rigidbody->useGravity_ ? ToBt(g) : btVector3(0, 0, 0));
}

bool World3D::MayTouch(const ColliderEntry3D& a, const ColliderEntry3D& b) const {
    // The null check matters: two colliders without a body both hold null and must not count as
    // parts of the same body.
    if (a.body && a.body == b.body) return false;
    return rules_.LayersCollide(a.layer, b.layer) && !rules_.IsIgnored(a.id, b.id);
}

// Bullet sees a body as one object, so the answer covers all its colliders: if a body has
// colliders 4 and 5 and the pair 5 and 9 is ignored, the whole body passes through solid 9. An
// object without colliders yields an empty list and is let through.
bool World3D::MayTouchNative(const btCollisionObject* o0, const btCollisionObject* o1) const {
    // Every solid collider of a body against a static collider (or another body's colliders).
    auto collidersOf = [this](const btCollisionObject* o) {
        std::vector<const ColliderEntry3D*> out;
        if (o->getUserIndex() == kColliderTag) {
            out.push_back(static_cast<const ColliderEntry3D*>(o->getUserPointer()));
        } else if (o->getUserIndex() == kBodyTag) {
            const auto* b = static_cast<const BodyEntry3D*>(o->getUserPointer());
            // Inside a step the grouping SyncBodies made is current: no walk of every collider per pair.
            if (attachedFresh_) {
                for (const auto& [id, e] : b->attached) out.push_back(e);
                return out;
            }
            // The filter can also be asked outside the simulation, for instance while a body is
            // being added; the attached lists may be out of date then, so the live map is walked.
            for (const auto& [id, e] : colliders_)
                if (e->body == b && !e->collider->IsTrigger()) out.push_back(e.get());
        }
        return out;
    };
    const auto first = collidersOf(o0), second = collidersOf(o1);
    for (const auto* a : first)
        for (const auto* b : second)
            if (!MayTouch(*a, *b)) return false;
    return true;
}

}  // namespace engine::physics3d::detail
