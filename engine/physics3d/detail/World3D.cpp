#include "engine/physics3d/detail/World3D.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <functional>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine::physics3d::detail {
namespace {

constexpr int kColliderTag = 1, kBodyTag = 2;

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
    const Quaternion inverse = Quaternion::Inverse(rotation);
    Shape3D out = world;
    out.center = inverse * (world.center - position);
    for (auto& a : out.axis) a = inverse * a;
    return out;
}

btTransform FrameOf(const Shape3D& s) {
    const btMatrix3x3 basis(s.axis[0].x, s.axis[1].x, s.axis[2].x, s.axis[0].y, s.axis[1].y, s.axis[2].y, s.axis[0].z,
                            s.axis[1].z, s.axis[2].z);
    return btTransform(basis, ToBt(s.center));
}

std::unique_ptr<btCollisionShape> MakeShape(const Shape3D& s) {
    if (s.kind == ShapeKind3D::Sphere) return std::make_unique<btSphereShape>(std::max(s.radius, 1e-4f));
    return std::make_unique<btBoxShape>(ToBt(Vector3::Max(s.half, Vector3(1e-4f, 1e-4f, 1e-4f))));
}

}  // namespace

struct BulletObject {
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;
    Shape3D built;
};

struct BulletBody {
    btCompoundShape compound;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::vector<std::pair<int, Shape3D>> parts;  // attached solid colliders, body-local
    btDefaultMotionState motion;
    std::unique_ptr<btRigidBody> body;
};

BodyEntry3D::BodyEntry3D() = default;
BodyEntry3D::~BodyEntry3D() = default;
ColliderEntry3D::ColliderEntry3D() = default;
ColliderEntry3D::~ColliderEntry3D() = default;

struct World3D::Impl : btOverlapFilterCallback {
    explicit Impl(World3D& owner)
        : owner(owner), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
        world.getPairCache()->setOverlapFilterCallback(this);
    }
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
    btDiscreteDynamicsWorld world;
};

World3D::World3D() : impl_(std::make_unique<Impl>(*this)), serial_(NextSerial()) {
    impl_->world.setGravity(ToBt(gravity_));
    hook_ = FrameHooks::Add(FramePhase::FixedSimulate, 1, [this] { Step(Time::FixedDeltaTime()); });
}

World3D::~World3D() {
    FrameHooks::Remove(hook_);
    for (auto& [id, e] : colliders_) {
        e->collider->entry_ = nullptr;
        if (e->solid) impl_->world.removeCollisionObject(&e->solid->object);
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
    auto e = std::make_unique<ColliderEntry3D>();
    e->collider = &collider;
    e->ref = &collider;
    e->id = collider.GetInstanceID();
    collider.entry_ = e.get();
    collider.worldSerial_ = serial_;
    Refresh(*e);
    colliders_[e->id] = std::move(e);
}

void World3D::Remove(Collider& collider, bool notify) {
    auto it = colliders_.find(collider.GetInstanceID());
    if (it == colliders_.end()) return;
    std::unique_ptr<ColliderEntry3D> e = std::move(it->second);
    colliders_.erase(it);
    collider.entry_ = nullptr;
    if (e->solid) impl_->world.removeCollisionObject(&e->solid->object);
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
    b->syncedPosition = t.Position();
    b->syncedRotation = t.Rotation();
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
    for (auto& [id, e] : colliders_) e->attachDirty = true;
    RebuildBodyShape(ref);
}

void World3D::Remove(Rigidbody& rb) {
    auto it = bodies_.find(rb.GetInstanceID());
    if (it == bodies_.end()) return;
    BodyEntry3D& b = *it->second;
    btRigidBody* body = Native(b);
    rb.velocity_ = FromBt(body->getLinearVelocity());
    rb.angularVelocity_ = FromBt(body->getAngularVelocity());
    for (auto& [id, e] : colliders_)
        if (e->body == &b) {
            e->body = nullptr;
            e->attachDirty = true;
        }
    impl_->world.removeRigidBody(body);
    rb.entry_ = nullptr;
    bodies_.erase(it);
}

void World3D::ShapeChanged(ColliderEntry3D& e) {
    e.shapeDirty = true;
    if (e.body) e.body->shapeDirty = true;
}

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
        if (b.bullet->compound.getNumChildShapes() > 0)
            b.bullet->compound.calculateLocalInertia(rb.mass_, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * rb.mass_);
    }
    body->setMassProps(rb.isKinematic_ ? 0.f : rb.mass_, inertia);
    body->updateInertiaTensor();
    body->setDamping(std::min(rb.drag_, 1.f), std::min(rb.angularDrag_, 1.f));
    auto factor = [&](int x, int y, int z) {
        return btVector3(rb.constraints_ & x ? 0 : 1, rb.constraints_ & y ? 0 : 1, rb.constraints_ & z ? 0 : 1);
    };
    body->setLinearFactor(factor(FreezePositionX, FreezePositionY, FreezePositionZ));
    body->setAngularFactor(factor(FreezeRotationX, FreezeRotationY, FreezeRotationZ));
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    impl_->world.addRigidBody(body);
    body->setGravity(rb.useGravity_ ? ToBt(gravity_) : btVector3(0, 0, 0));
    body->setActivationState(rb.isKinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    if (!rb.isKinematic_) body->forceActivationState(ACTIVE_TAG);
}

// ---- sync ------------------------------------------------------------------------------------

void World3D::ResolveAttachment(ColliderEntry3D& e) {
    e.attachDirty = false;
    Rigidbody* rb = e.collider->GetComponentInParent<Rigidbody>();
    BodyEntry3D* body = rb ? rb->entry_ : nullptr;
    if (body == e.body) return;
    if (e.body) e.body->shapeDirty = true;
    if (body) body->shapeDirty = true;
    e.body = body;
}

void World3D::Refresh(ColliderEntry3D& e) {
    if (e.attachDirty) ResolveAttachment(e);
    const Matrix4x4& m = e.collider->GetTransform().LocalToWorldMatrix();
    if (e.shapeDirty || !(m == e.matrix)) {
        e.collider->BuildShape(m, e.world);
        e.matrix = m;
        e.shapeDirty = false;
    }
    e.layer = e.collider->GetSceneObject().Layer();
}

void World3D::Refresh() {
    for (auto& [id, e] : colliders_) Refresh(*e);
}

Rigidbody* World3D::AttachedRigidbody(ColliderEntry3D& e) {
    if (e.attachDirty) ResolveAttachment(e);
    return e.body ? e.body->rigidbody : nullptr;
}

void World3D::RebuildBodyShape(BodyEntry3D& b) {
    BulletBody& bb = *b.bullet;
    while (bb.compound.getNumChildShapes() > 0) bb.compound.removeChildShapeByIndex(0);
    bb.children.clear();
    bb.parts.clear();
    for (auto& [id, e] : colliders_) {
        if (e->body != &b || e->collider->IsTrigger()) continue;
        Shape3D local = ToFrame(e->world, b.syncedPosition, b.syncedRotation);
        bb.children.push_back(MakeShape(local));
        bb.compound.addChildShape(FrameOf(local), bb.children.back().get());
        bb.parts.emplace_back(id, std::move(local));
    }
    b.shapeDirty = false;
    ApplyBodySettings(b);
}

void World3D::SyncBodies() {
    for (auto& [id, b] : bodies_) {
        const scene::Transform& t = b->rigidbody->GetTransform();
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        btRigidBody* body = Native(*b);
        if ((p - b->syncedPosition).SqrMagnitude() > 1e-8f || Quaternion::Angle(q, b->syncedRotation) > 1e-3f) {
            const btTransform pose(ToBt(q), ToBt(p));
            // A teleport: no velocity is derived from the jump (kinematic bodies derive theirs).
            body->setWorldTransform(pose);
            body->setInterpolationWorldTransform(pose);
            b->bullet->motion.setWorldTransform(pose);
            body->activate(true);
            b->syncedPosition = p;
            b->syncedRotation = q;
        }
        // An attached collider that moved or changed against its body reshapes the body.
        if (!b->shapeDirty) {
            size_t n = 0;
            for (auto& [cid, e] : colliders_) {
                if (e->body != b.get() || e->collider->IsTrigger()) continue;
                if (n >= b->bullet->parts.size() || b->bullet->parts[n].first != cid ||
                    !ToFrame(e->world, p, q).NearlyEquals(b->bullet->parts[n].second, 1e-4f)) {
                    b->shapeDirty = true;
                    break;
                }
                ++n;
            }
            if (n != b->bullet->parts.size()) b->shapeDirty = true;
        }
        if (b->shapeDirty) RebuildBodyShape(*b);
    }
}

void World3D::SyncSolids() {
    for (auto& [id, e] : colliders_) {
        const bool wanted = !e->body && !e->collider->IsTrigger();
        if (!wanted) {
            if (e->solid) {
                impl_->world.removeCollisionObject(&e->solid->object);
                e->solid.reset();
            }
            continue;
        }
        if (e->solid && e->solid->built.NearlyEquals(e->world, 1e-5f)) continue;
        if (e->solid) impl_->world.removeCollisionObject(&e->solid->object);
        e->solid = std::make_unique<BulletObject>();
        e->solid->built = e->world;
        e->solid->shape = MakeShape(e->world);
        e->solid->object.setCollisionShape(e->solid->shape.get());
        Shape3D framed = e->world;
        e->solid->object.setWorldTransform(FrameOf(framed));
        e->solid->object.setUserIndex(kColliderTag);
        e->solid->object.setUserPointer(e.get());
        impl_->world.addCollisionObject(&e->solid->object, btBroadphaseProxy::StaticFilter,
                                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
}

void World3D::WriteBack() {
    for (auto& [id, b] : bodies_) {
        btRigidBody* body = Native(*b);
        if (b->rigidbody->isKinematic_ || !body->isActive()) continue;
        btTransform pose;
        b->bullet->motion.getWorldTransform(pose);
        const Vector3 p = FromBt(pose.getOrigin());
        const Quaternion q = FromBt(pose.getRotation());
        scene::Transform& t = b->rigidbody->GetTransform();
        t.SetPositionAndRotation(p, q);
        b->syncedPosition = t.Position();
        b->syncedRotation = t.Rotation();
    }
}

void World3D::Step(float dt) {
    Refresh();
    SyncBodies();
    SyncSolids();
    if (dt > 0.f && !bodies_.empty()) impl_->world.stepSimulation(dt, 0);
    WriteBack();
    Refresh();
    DiffTriggers();
}

// ---- triggers --------------------------------------------------------------------------------

std::vector<World3D::TriggerPair> World3D::OverlappingTriggerPairs() const {
    std::vector<const ColliderEntry3D*> live;
    bool anyTrigger = false;
    for (const auto& [id, e] : colliders_) {
        live.push_back(e.get());
        anyTrigger = anyTrigger || e->collider->IsTrigger();
    }
    std::vector<TriggerPair> out;
    if (!anyTrigger) return out;
    std::sort(live.begin(), live.end(),
              [](const auto* a, const auto* b) { return a->world.bounds.min.x < b->world.bounds.min.x; });
    for (size_t i = 0; i < live.size(); ++i) {
        const ColliderEntry3D& a = *live[i];
        for (size_t j = i + 1; j < live.size() && live[j]->world.bounds.min.x <= a.world.bounds.max.x; ++j) {
            const ColliderEntry3D& b = *live[j];
            if (!a.collider->IsTrigger() && !b.collider->IsTrigger()) continue;
            if (MayTouch(a, b) && Overlaps(a.world, b.world))
                out.push_back(physics2d::detail::PairTracker::Of(a.id, b.id));
        }
    }
    return out;
}

void World3D::DiffTriggers() {
    std::vector<TriggerPair> ended, begun;
    pairs_.Update(OverlappingTriggerPairs(), ended, begun);
    auto refOf = [this](int id) -> Ref<Collider> {
        auto it = colliders_.find(id);
        return it == colliders_.end() ? Ref<Collider>() : it->second->ref;
    };
    auto sendPair = [](const Ref<Collider>& a, const Ref<Collider>& b, bool begin) {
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
    for (const TriggerPair& p : begun)
        if (pairs_.Announce(p)) sendPair(refOf(p.a), refOf(p.b), true);
}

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
    for (auto& [id, b] : bodies_) Native(*b)->setGravity(b->rigidbody->useGravity_ ? ToBt(g) : btVector3(0, 0, 0));
}

bool World3D::MayTouch(const ColliderEntry3D& a, const ColliderEntry3D& b) const {
    if (a.body && a.body == b.body) return false;
    return rules_.LayersCollide(a.layer, b.layer) && !rules_.IsIgnored(a.id, b.id);
}

bool World3D::MayTouchNative(const btCollisionObject* o0, const btCollisionObject* o1) const {
    // Every solid collider of a body against a static collider (or another body's colliders).
    auto collidersOf = [this](const btCollisionObject* o) {
        std::vector<const ColliderEntry3D*> out;
        if (o->getUserIndex() == kColliderTag) {
            out.push_back(static_cast<const ColliderEntry3D*>(o->getUserPointer()));
        } else if (o->getUserIndex() == kBodyTag) {
            const auto* b = static_cast<const BodyEntry3D*>(o->getUserPointer());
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
