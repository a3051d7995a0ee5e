/*
 * Runs a Box2D world beside the scene. Entries owned by the two maps tie each component to its
 * Box2D objects, and changes mostly just set dirty flags that the next Refresh or Step works off.
 * Step refreshes world shapes, gives moved poses to the bodies, matches fixtures, simulates,
 * writes poses back and then sends callbacks, and each stage relies on the one before it. Solid
 * colliders get fixtures, on their body or on a shared static ground; triggers get none and are
 * compared by shape afterwards. A second tree, over the bounds of solids and triggers alike,
 * serves CollidersNear.
 */
#include "engine/physics2d/detail/World2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine::physics2d::detail {
namespace {

// Counting starts at 1, so 0 never names a world. Components store the number, and
// Add(Rigidbody2D&) compares it to leave out colliders registered with another world.
uint64_t NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

b2Vec2 ToB2(const Vector2& v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
// The pointer is the one RebuildFixtures stored. It stays valid because the maps hold entries by
// unique_ptr, so an entry keeps its address while the map changes.
ColliderEntry2D* EntryOf(b2Fixture* f) {
    return reinterpret_cast<ColliderEntry2D*>(f->GetUserData().pointer);
}

// Angle of a transform about z, degrees: where its x axis points.
float AngleOf(const scene::Transform& t) {
    // Using the turned x axis gives an angle even for a transform tilted out of the plane. A
    // quarter turn about z makes it (0, 1, 0), so atan2(1, 0) gives 90 degrees.
    const Vector3 right = t.Rotation() * Vector3::Right();
    return std::atan2(right.y, right.x) * Mathf::Rad2Deg;
}

// World geometry seen from a body frame (position, angle in radians).
Shape2D ToFrame(const Shape2D& world, const b2Vec2& pos, float angle) {
    // Subtracts the position, then rotates by the negative angle. With the body at (2, 0) turned
    // 90 degrees, the world point (2, 3) becomes (0, 3) and then (3, 0).
    const float c = std::cos(-angle), s = std::sin(-angle);
    auto map = [&](const Vector2& p) {
        const float x = p.x - pos.x, y = p.y - pos.y;
        return Vector2(c * x - s * y, s * x + c * y);
    };
    // A rigid move leaves a circle's radius as it is. The bounds are copied unmapped, so in the
    // result they still describe the world-space shape.
    Shape2D out = world;
    if (out.kind == ShapeKind::Circle)
        out.center = map(world.center);
    else
        for (auto& path : out.paths)
            for (auto& p : path) p = map(p);
    return out;
}

// Decides whether one polygon fixture can stand for the path; otherwise the outline is built from
// edges. Either winding passes, but the turns must all have the same sign. A unit square has four
// cross products of 1 and an area sum of 2, hence area 1; an L shape has one turn the other way
// and is refused.
bool IsUsableConvex(const std::vector<Vector2>& path) {
    const size_t n = path.size();
    if (n < 3 || n > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    int sign = 0;
    float area = 0.f;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = path[i], b = path[(i + 1) % n], c = path[(i + 2) % n];
        // Very short sides are refused here because Box2D welds nearly equal points when it builds
        // a polygon, which could leave fewer corners than the path has.
        if ((b - a).Magnitude() < 4.f * b2_linearSlop) return false;
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        const int s = cross > 0.f ? 1 : (cross < 0.f ? -1 : 0);
        // A zero cross product means three points in line, which also sends the path to the edge
        // route.
        if (s == 0 || (sign != 0 && s != sign)) return false;
        sign = s;
        area += a.x * b.y - b.x * a.y;
    }
    return std::abs(area) * 0.5f > b2_linearSlop * b2_linearSlop;
}

// A contact kept until the simulation step is over. Box2D locks its world while stepping, so
// callbacks that create or destroy objects have to wait. Refs are held instead of pointers because
// an earlier callback may destroy a collider named in a later record.
struct RecordedContact {
    Ref<Collider2D> a, b;
    Vector2 velocityA, velocityB;
    Vector2 point, normal;  // normal from a to b
    bool hasPoint = false;
};

}  // namespace

// One object acts as contact filter, contact listener and tree query callback. Box2D keeps its raw
// address, so it must not move while the world lives.
struct World2D::Impl : b2ContactFilter, b2ContactListener {
    explicit Impl(World2D& owner) : owner(owner), world(b2Vec2(0.f, -9.81f)) {
        world.SetContactFilter(this);
        world.SetContactListener(this);
        // A default body definition is static at the origin. This body carries the fixtures of
        // every solid collider without a rigid body.
        b2BodyDef def;
        ground = world.CreateBody(&def);
    }
    // Box2D asks this for new fixture pairs and again after Refilter, so a change to layers or
    // ignore rules shows up only once the fixtures involved are refiltered.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const ColliderEntry2D* a = EntryOf(fa);
        const ColliderEntry2D* b = EntryOf(fb);
        return a && b && owner.MayTouch(*a, *b);
    }
    void BeginContact(b2Contact* contact) override {
        ColliderEntry2D* a = EntryOf(contact->GetFixtureA());
        ColliderEntry2D* b = EntryOf(contact->GetFixtureB());
        if (!a || !b) return;
        RecordedContact r;
        r.a = a->ref;
        r.b = b->ref;
        // Velocities are read at the moment of contact, since the solver may change them before
        // the callbacks run.
        r.velocityA = FromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
        r.velocityB = FromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
        if (contact->GetManifold()->pointCount > 0) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            r.point = FromB2(wm.points[0]);
            r.normal = FromB2(wm.normal);
            r.hasPoint = true;
        }
        contacts.push_back(std::move(r));
    }

    // Returns every proxy the query box touches.
    bool QueryCallback(int32 proxyId) {
        found.push_back(static_cast<ColliderEntry2D*>(tree.GetUserData(proxyId)));
        return true;
    }

    World2D& owner;
    b2World world;
    b2Body* ground = nullptr;
    b2DynamicTree tree;
    // Scratch output of QueryCallback; CollidersNear clears it before a query and takes the
    // contents afterwards.
    std::vector<ColliderEntry2D*> found;
    std::vector<RecordedContact> contacts;
};

World2D::World2D() : impl_(std::make_unique<Impl>(*this)), serial_(NextSerial()) {
    // The hook captures this, so the destructor has to remove it before anything else goes.
    hook_ = FrameHooks::Add(FramePhase::FixedSimulate, 0, [this] { Step(Time::FixedDeltaTime()); });
}

World2D::~World2D() {
    FrameHooks::Remove(hook_);
    // Components that outlive the world forget it; its bodies go with the Box2D world.
    for (auto& [id, e] : colliders_) e->collider->entry_ = nullptr;
    for (auto& [id, b] : bodies_) b->rigidbody->entry_ = nullptr;
}

World2D& World2D::Get() {
    return Systems::Get<World2D>();
}
World2D* World2D::TryGet() {
    return Systems::TryGet<World2D>();
}

// ---- registration ----------------------------------------------------------------------------

void World2D::Add(Collider2D& collider) {
    // Creates no fixtures; the next Step does that in SyncFixtures. The id must be set before
    // RefreshWorldShape, because UpdateProxy may file the collider under it.
    auto e = std::make_unique<ColliderEntry2D>();
    e->collider = &collider;
    e->ref = &collider;
    e->id = collider.GetInstanceID();
    e->layer = collider.GetSceneObject().Layer();
    collider.entry_ = e.get();
    collider.worldSerial_ = serial_;
    RefreshWorldShape(*e);
    ResolveAttachment(*e);
    colliders_[e->id] = std::move(e);
    refreshNeeded_ = true;
}

// The entry leaves the map before any callback runs, so a partner's handler can no longer find it
// there. The local unique_ptr keeps it alive while its proxy and fixtures are released. An
// unregistered collider is ignored.
void World2D::Remove(Collider2D& collider, bool notify) {
    auto it = colliders_.find(collider.GetInstanceID());
    if (it == colliders_.end()) return;
    std::unique_ptr<ColliderEntry2D> e = std::move(it->second);
    colliders_.erase(it);
    collider.entry_ = nullptr;
    DropProxy(*e);
    DropFixtures(*e);
    // Partners hear the end now, while the collider still exists.
    if (notify)
        EndPairsOf(collider);
    else
        pairs_.Remove(e->id);
}

void World2D::Add(Rigidbody2D& rb) {
    auto b = std::make_unique<BodyEntry2D>();
    b->rigidbody = &rb;
    const scene::Transform& t = rb.GetTransform();
    // The starting pose is recorded as already synced, so the first SyncBodies doesn't push it
    // again unless the transform moves in between.
    b->syncedPosition = Vector2(t.Position());
    b->syncedAngle = AngleOf(t);
    RememberPose(*b);
    b2BodyDef def;
    def.position = ToB2(b->syncedPosition);
    // Box2D works in radians, while the component and the entry hold degrees; conversions happen
    // wherever a value crosses over.
    def.angle = b->syncedAngle * Mathf::Deg2Rad;
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
    def.awake = !rb.sleeping_;
    b->body = impl_->world.CreateBody(&def);
    rb.entry_ = b.get();
    rb.worldSerial_ = serial_;
    ApplyBodySettings(*b);
    bodies_[rb.GetInstanceID()] = std::move(b);
    // Only colliders on the body's object or below it can attach to it.
    for (Collider2D* c : rb.GetComponentsInChildren<Collider2D>(true))
        if (c->entry_ && c->worldSerial_ == serial_) c->entry_->attachDirty = true;
    refreshNeeded_ = true;
}

void World2D::Remove(Rigidbody2D& rb) {
    auto it = bodies_.find(rb.GetInstanceID());
    if (it == bodies_.end()) return;
    BodyEntry2D& b = *it->second;
    // Velocities are copied back to the component, and Add starts a new body from them if the
    // component is registered again.
    rb.velocity_ = FromB2(b.body->GetLinearVelocity());
    rb.angularVelocity_ = b.body->GetAngularVelocity() * Mathf::Rad2Deg;
    rb.sleeping_ = !b.body->IsAwake();
    for (auto& [id, e] : colliders_)
        if (e->body == &b) {
            // Fixtures go before the body does: DestroyBody would free them too and leave dangling
            // pointers in the collider entries.
            DropFixtures(*e);
            e->body = nullptr;
            // The next refresh looks for a body again. If it finds none the collider moves to the
            // ground, where SyncFixtures builds it anew because its fixture list is empty.
            e->attachDirty = true;
        }
    refreshNeeded_ = true;
    impl_->world.DestroyBody(b.body);
    rb.entry_ = nullptr;
    bodies_.erase(it);
}

// The fixtures follow from comparing the new geometry with theirs (SyncFixtures), so a new shape can
// move the vertices of the edges it already has.
void World2D::ShapeChanged(ColliderEntry2D& e) {
    // Only marks the shape, so several changes between two refreshes cost a single rebuild.
    e.localDirty = true;
    refreshNeeded_ = true;
}

void World2D::SurfaceChanged(ColliderEntry2D& e) {
    // Surface values can be set on live fixtures, which keeps their contacts. Contacts that
    // already exist go on using the values they were mixed with.
    for (b2Fixture* f : e.fixtures) {
        f->SetFriction(e.collider->Friction());
        f->SetRestitution(e.collider->Bounciness());
    }
}

void World2D::ApplyBodySettings(BodyEntry2D& b) {
    const Rigidbody2D& rb = *b.rigidbody;
    // Indexed by the numeric value of the component's body type, so the order here must match that
    // enum: 0 is dynamic, 1 kinematic, 2 static.
    static constexpr b2BodyType kTypes[] = {b2_dynamicBody, b2_kinematicBody, b2_staticBody};
    b.body->SetType(kTypes[static_cast<int>(rb.bodyType_)]);
    b.body->SetLinearDamping(rb.linearDrag_);
    b.body->SetAngularDamping(rb.angularDrag_);
    b.body->SetGravityScale(rb.gravityScale_);
    b.body->SetFixedRotation(rb.freezeRotation_);
    // Mass comes last because changing the type or the fixed rotation makes Box2D recompute it
    // from the fixtures, which would undo the requested value.
    ApplyMass(b);
}

void World2D::ApplyMass(BodyEntry2D& b) {
    b.massDirty = false;
    // Box2D gives static and kinematic bodies no mass, so there is nothing to set.
    if (b.body->GetType() != b2_dynamicBody) return;
    // The body's mass is the one asked for; the fixtures only give its distribution.
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    const float mass = b.rigidbody->mass_;
    if (md.mass > 0.f) {
        // Inertia grows in proportion to mass for a fixed layout. If the fixtures add up to 4 and
        // the component asks for 2, the inertia is halved and the centre stays.
        md.I *= mass / md.mass;
    } else {
        // Edge fixtures have no area and so no mass, and a body may have no fixtures at all. The
        // centre then sits at the body's origin, with the inertia of a disc of radius 1: mass 4
        // gives 2.
        md.center.SetZero();
        md.I = 0.5f * mass;
    }
    md.mass = mass;
    b.body->SetMassData(&md);
}

// ---- sync ------------------------------------------------------------------------------------

void World2D::ResolveAttachment(ColliderEntry2D& e) {
    e.attachDirty = false;
    Rigidbody2D* rb = e.collider->GetComponentInParent<Rigidbody2D>();
    BodyEntry2D* body = rb ? rb->entry_ : nullptr;
    if (body == e.body) return;
    // The fixtures are dropped while e.body still names the old body, since DropFixtures uses it
    // to mark that body's mass for recomputing.
    DropFixtures(e);
    e.body = body;
    e.fixtureDirty = true;
}

// Works in stages, each feeding the next: local shape, world shape, tree node. A collider whose
// shape and matrix are unchanged costs one matrix comparison and a layer check.
void World2D::RefreshWorldShape(ColliderEntry2D& e) {
    if (e.localDirty) {
        e.local = Shape2D();
        e.collider->BuildLocalShape(e.local);
        e.localDirty = false;
        e.worldDirty = true;
    }
    const Matrix4x4& m = e.collider->GetTransform().LocalToWorldMatrix();
    if (e.worldDirty || !(m == e.matrix)) {
        e.world = e.local.Transformed(m);
        e.matrix = m;
        e.worldDirty = false;
        UpdateProxy(e);
    }
    if (const int layer = e.collider->GetSceneObject().Layer(); layer != e.layer) {
        // The stored layer changes before Refilter because MayTouch reads it from the entry when
        // Box2D asks again.
        e.layer = layer;
        for (b2Fixture* f : e.fixtures) f->Refilter();
    }
}

void World2D::Refresh(ColliderEntry2D& e) {
    if (e.attachDirty) ResolveAttachment(e);
    RefreshWorldShape(e);
}

// Resolves only the attachment, so a caller gets the current body without waiting for the next
// full refresh.
Rigidbody2D* World2D::AttachedRigidbody(ColliderEntry2D& e) {
    if (e.attachDirty) ResolveAttachment(e);
    return e.body ? e.body->rigidbody : nullptr;
}

void World2D::Refresh() {
    // Read before the walk, so a transform change made during it leaves the serials different and
    // triggers another walk next time.
    const uint64_t sceneSerial = scene::Transform::ChangeSerial();
    if (!refreshNeeded_ && sceneSerial == refreshedSceneSerial_) return;
    for (auto& [id, e] : colliders_) {
        if (e->attachDirty) ResolveAttachment(*e);
        RefreshWorldShape(*e);
    }
    refreshNeeded_ = false;
    refreshedSceneSerial_ = sceneSerial;
}

void World2D::UpdateProxy(ColliderEntry2D& e) {
    const Aabb2& b = e.world.bounds;
    // NaN fails isfinite, and inverted bounds fail the min <= max tests; neither may enter the
    // tree.
    const bool finite = std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) &&
                        std::isfinite(b.max.y) && b.min.x <= b.max.x && b.min.y <= b.max.y;
    if (e.world.IsEmpty() || !finite) {
        DropProxy(e);
        // DropProxy has just erased this id from the list, so a collider refreshed again and again
        // is still listed once.
        if (!e.world.IsEmpty()) unboundedColliders_.push_back(e.id);
        return;
    }
    b2AABB box;
    box.lowerBound = ToB2(b.min);
    box.upperBound = ToB2(b.max);
    if (e.proxy < 0)
        e.proxy = impl_->tree.CreateProxy(box, &e);
    else
        impl_->tree.MoveProxy(e.proxy, box, b2Vec2_zero);
}

// Clears both places a collider can be found, the tree and the unbounded list, and does no harm
// when it is in neither.
void World2D::DropProxy(ColliderEntry2D& e) {
    if (e.proxy >= 0) impl_->tree.DestroyProxy(e.proxy);
    e.proxy = -1;
    std::erase(unboundedColliders_, e.id);
}

std::vector<ColliderEntry2D*> World2D::CollidersNear(const Aabb2& box) const {
    impl_->found.clear();
    b2AABB q;
    q.lowerBound = ToB2(box.min);
    q.upperBound = ToB2(box.max);
    impl_->tree.Query(impl_.get(), q);
    std::vector<ColliderEntry2D*> out = std::move(impl_->found);
    impl_->found = {};
    // Colliders without finite bounds can't be ruled out by a box, so they join every answer.
    for (int id : unboundedColliders_)
        if (auto it = colliders_.find(id); it != colliders_.end()) out.push_back(it->second.get());
    // The tree reports in its own order; sorting by id restores a repeatable one and brings
    // duplicates together for unique.
    std::sort(out.begin(), out.end(), [](const ColliderEntry2D* a, const ColliderEntry2D* b) { return a->id < b->id; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void World2D::RememberPose(BodyEntry2D& b) {
    const scene::Transform& t = b.rigidbody->GetTransform();
    b.syncedWorldPosition = t.Position();
    b.syncedRotation = t.Rotation();
}

// Pushes only poses changed from outside the simulation. The comparison is exact, which works
// because WriteBack stores the pose as read back from the transform.
void World2D::SyncBodies() {
    for (auto& [id, b] : bodies_) {
        const scene::Transform& t = b->rigidbody->GetTransform();
        const Vector3 position = t.Position();
        const Quaternion rotation = t.Rotation();
        // Most bodies were last moved by the simulation itself: nothing to give back to it.
        if (position == b->syncedWorldPosition && rotation.x == b->syncedRotation.x &&
            rotation.y == b->syncedRotation.y && rotation.z == b->syncedRotation.z && rotation.w == b->syncedRotation.w)
            continue;
        // Recorded even if nothing is pushed below. A move along z alone thus costs the angle
        // computation once and not on every step.
        b->syncedWorldPosition = position;
        b->syncedRotation = rotation;
        const Vector2 p(position);
        const float angle = AngleOf(t);
        // The limits are 0.0001 units and 0.001 degrees. Below them the synced pose stays as it
        // was, so many tiny moves add up until they count. DeltaAngle is needed because AngleOf
        // stays within a half turn either way while WriteBack stores the body's running angle:
        // after a turn and 10 degrees they read 10 and 370.
        if ((p - b->syncedPosition).SqrMagnitude() > 1e-8f ||
            std::abs(Mathf::DeltaAngle(angle, b->syncedAngle)) > 1e-3f) {
            b->body->SetTransform(ToB2(p), angle * Mathf::Deg2Rad);
            // SetTransform doesn't wake a body, and a sleeping one would stay where it was put,
            // without falling or reacting.
            b->body->SetAwake(true);
            b->syncedPosition = p;
            b->syncedAngle = angle;
        }
    }
}
// Must follow SyncBodies, because shapes are compared in the frame of the body's current pose.
// When a body and its collider move together the body-local shape stays the same within 0.0001, so
// fixtures and their contacts survive.
void World2D::SyncFixtures() {
    bool groundReshaped = false;
    for (auto& [id, e] : colliders_) {
        if (e->collider->IsTrigger() || e->world.IsEmpty()) {
            if (!e->fixtures.empty()) DropFixtures(*e);
            // Clearing the flag loses nothing: when the collider becomes solid again, its empty
            // fixture list forces a rebuild.
            e->fixtureDirty = false;
            continue;
        }
        b2Body* target = e->body ? e->body->body : impl_->ground;
        const Shape2D local = ToFrame(e->world, target->GetPosition(), target->GetAngle());
        if (e->fixtureDirty || e->fixtureBody != target || e->fixtures.empty()) {
            RebuildFixtures(*e, local, target);
        } else if (!local.NearlyEquals(e->fixtureShape, 1e-4f)) {
            // In-place reshaping is limited to the ground because moved vertices don't update the
            // broad phase by themselves; one SetTransform after the loop does that for all
            // reshaped edges.
            if (target == impl_->ground && ReshapeEdgesInPlace(*e, local))
                groundReshaped = true;
            else
                RebuildFixtures(*e, local, target);
        }
    }
    // Refits the broad-phase boxes of the reshaped edges; the ground's other fixtures stay where they are.
    if (groundReshaped) impl_->ground->SetTransform(impl_->ground->GetPosition(), impl_->ground->GetAngle());
    // Runs after the loop, so a body with several rebuilt colliders has its mass computed once.
    for (auto& [id, b] : bodies_)
        if (b->massDirty) ApplyMass(*b);
}

namespace {

// The segments a non-convex shape is built from; segments shorter than Box2D's slop are left out.
std::vector<std::pair<b2Vec2, b2Vec2>> EdgeSegments(const Shape2D& local) {
    std::vector<std::pair<b2Vec2, b2Vec2>> out;
    auto add = [&](const Vector2& a, const Vector2& b) {
        if ((b - a).SqrMagnitude() < b2_linearSlop * b2_linearSlop) return;
        out.emplace_back(ToB2(a), ToB2(b));
    };
    // A polygon gets a closing segment and an edge doesn't: four corners of a square give 4
    // segments as a polygon and 3 as an edge. A two-point loop isn't closed, as that would repeat
    // its only segment backwards.
    const bool closed = local.kind == ShapeKind::Polygon;
    for (const auto& path : local.paths) {
        if (path.size() < 2) continue;
        for (size_t i = 0; i + 1 < path.size(); ++i) add(path[i], path[i + 1]);
        if (closed && path.size() > 2) add(path.back(), path.front());
    }
    return out;
}

// Must agree with the branches in RebuildFixtures. A polygon with a hole has two paths and
// therefore counts as edges, even if both are convex.
bool BuiltFromEdges(const Shape2D& local) {
    return local.kind == ShapeKind::Edge ||
           (local.kind == ShapeKind::Polygon && !(local.paths.size() == 1 && IsUsableConvex(local.paths[0])));
}

}  // namespace

// A rope's sides change every step: moving the vertices of the same edges keeps their contacts (no
// new begin events) and costs far less than new fixtures. Only when the segment count holds.
bool World2D::ReshapeEdgesInPlace(ColliderEntry2D& e, const Shape2D& local) {
    if (!BuiltFromEdges(local) || !BuiltFromEdges(e.fixtureShape)) return false;
    const auto segments = EdgeSegments(local);
    // If one of 10 segments shrinks below the slop, only 9 remain for 10 fixtures; the caller then
    // rebuilds.
    if (segments.size() != e.fixtures.size()) return false;
    for (b2Fixture* f : e.fixtures)
        if (f->GetType() != b2Shape::e_edge) return false;
    // Fixture i belongs to segment i, because RebuildFixtures adds them in the order EdgeSegments
    // returns.
    for (size_t i = 0; i < segments.size(); ++i)
        static_cast<b2EdgeShape*>(e.fixtures[i]->GetShape())->SetTwoSided(segments[i].first, segments[i].second);
    e.fixtureShape = local;
    return true;
}

void World2D::RebuildFixtures(ColliderEntry2D& e, const Shape2D& local, b2Body* body) {
    DropFixtures(e);
    e.fixtureShape = local;
    e.fixtureBody = body;
    e.fixtureDirty = false;
    b2FixtureDef def;
    // With density 1 a fixture's mass equals its area, which is the distribution ApplyMass scales
    // to the requested mass.
    def.density = 1.f;
    def.friction = e.collider->Friction();
    def.restitution = e.collider->Bounciness();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&e);
    auto add = [&](const b2Shape& shape) {
        // CreateFixture clones the shape, so the local shape objects below may go out of scope
        // afterwards.
        def.shape = &shape;
        e.fixtures.push_back(body->CreateFixture(&def));
    };
    if (local.kind == ShapeKind::Circle) {
        b2CircleShape circle;
        circle.m_p = ToB2(local.center);
        // A circle scaled down to nothing still gets a small positive radius.
        circle.m_radius = std::max(local.radius, b2_linearSlop);
        add(circle);
    } else if (local.kind == ShapeKind::Polygon && local.paths.size() == 1 && IsUsableConvex(local.paths[0])) {
        // The array is large enough because IsUsableConvex has refused paths with more points than
        // this.
        b2Vec2 points[b2_maxPolygonVertices];
        const auto& path = local.paths[0];
        for (size_t i = 0; i < path.size(); ++i) points[i] = ToB2(path[i]);
        b2PolygonShape polygon;
        polygon.Set(points, static_cast<int32>(path.size()));
        add(polygon);
    } else {
        for (const auto& [a, b] : EdgeSegments(local)) {
            b2EdgeShape edge;
            edge.SetTwoSided(a, b);
            add(edge);
        }
    }
    if (e.body) e.body->massDirty = true;
}

void World2D::DropFixtures(ColliderEntry2D& e) {
    // Needs fixtureBody to be alive still, so it has to run before that body is destroyed. Box2D
    // ends the fixtures' contacts along with them.
    for (b2Fixture* f : e.fixtures) e.fixtureBody->DestroyFixture(f);
    if (!e.fixtures.empty() && e.body) e.body->massDirty = true;
    e.fixtures.clear();
    e.fixtureBody = nullptr;
}

void World2D::WriteBack() {
    for (auto& [id, b] : bodies_) {
        // Static bodies aren't moved by the simulation and sleeping ones are at rest, so their
        // transforms are left alone.
        if (b->body->GetType() == b2_staticBody || !b->body->IsAwake()) continue;
        const Vector2 p = FromB2(b->body->GetPosition());
        const float angle = b->body->GetAngle() * Mathf::Rad2Deg;
        if (p == b->syncedPosition && angle == b->syncedAngle) continue;
        scene::Transform& t = b->rigidbody->GetTransform();
        const Quaternion current = t.Rotation();
        Quaternion rotation;
        if (current.x == 0.f && current.y == 0.f) {
            // A rotation about z only (the usual 2D body): build it directly from the angle.
            // Same arithmetic as Quaternion::Euler(0, 0, angle), without the Euler angles of the old pose.
            const double half = static_cast<double>(angle) * (3.14159265358979323846 / 360.0);
            // The factor turns degrees into half the angle in radians. At 90 degrees half is about
            // 0.785, giving z and w of about 0.707.
            rotation = Quaternion(0.f, 0.f, static_cast<float>(std::sin(half)), static_cast<float>(std::cos(half)));
        } else {
            // A transform tilted about x or y keeps that tilt; only the z angle is replaced.
            const Vector3 euler = current.EulerAngles();
            rotation = Quaternion::Euler(euler.x, euler.y, angle);
        }
        // The simulation has no depth, so the transform's own z is passed through.
        t.SetPositionAndRotation(Vector3(p, t.Position().z), rotation);
        b->syncedPosition = p;
        b->syncedAngle = angle;
        // Has to come after the transform is set, since it reads the pose back. Otherwise
        // SyncBodies would take the simulation's own move for an outside change.
        RememberPose(*b);
    }
}

void World2D::Step(float dt) {
    Refresh();
    SyncBodies();
    SyncFixtures();
    impl_->contacts.clear();
    // 8 velocity and 3 position iterations. With a zero step nothing is simulated, but trigger
    // pairs are still compared.
    if (dt > 0.f) impl_->world.Step(dt, 8, 3);
    WriteBack();
    // The bodies have just moved their transforms; without a second refresh the trigger test would
    // use shapes from before the step.
    Refresh();
    DispatchCollisions();
    DiffTriggers();
}

void World2D::DispatchCollisions() {
    std::vector<RecordedContact> contacts;
    // Taking the list out first means the loop doesn't depend on the member while callbacks run.
    contacts.swap(impl_->contacts);
    auto send = [](const Ref<Collider2D>& self, const Ref<Collider2D>& other, Vector2 relative, Vector2 point,
                   Vector2 normal, bool hasPoint) {
        Collider2D* s = self.Get();
        Collider2D* o = other.Get();
        // Checked on each send, because the callback for one side may destroy or unregister either
        // collider before the other side's turn.
        if (!s || !o || !s->entry_ || !o->entry_) return;
        scene::Collision2D c;
        c.collider = s;
        c.otherCollider = o;
        c.otherRigidbody = o->AttachedRigidbody();
        c.relativeVelocityX = relative.x;
        c.relativeVelocityY = relative.y;
        if (hasPoint) c.contacts.push_back({point.x, point.y, normal.x, normal.y, 0.f});
        NotifyObjects(self, "OnCollisionBegin2D", [&](scene::Component& comp) { comp.OnCollisionBegin2D(c); });
    };
    // If a falls at (0, -5) onto a resting b, a is told (0, 5) and b (0, -5). The recorded normal
    // is (0, -1), so a receives (0, 1).
    for (const RecordedContact& r : contacts) {
        // Each side sees the other's velocity relative to its own, and the normal pointing at itself.
        send(r.a, r.b, r.velocityB - r.velocityA, r.point, -r.normal, r.hasPoint);
        send(r.b, r.a, r.velocityA - r.velocityB, r.point, r.normal, r.hasPoint);
    }
}

// Finds pairs in two passes. Triggers have no fixtures, so the Box2D query in the second pass
// returns only solid colliders and can't repeat a pair from the first.
std::vector<World2D::TriggerPair> World2D::OverlappingTriggerPairs() {
    std::vector<ColliderEntry2D*> triggers;
    for (auto& [id, e] : colliders_)
        if (e->collider->IsTrigger() && !e->world.IsEmpty()) triggers.push_back(e.get());
    std::vector<TriggerPair> out;
    if (triggers.empty()) return out;
    auto consider = [&](const ColliderEntry2D& a, const ColliderEntry2D& b) {
        if (MayTouch(a, b) && Overlaps(a.world, b.world)) out.push_back(PairTracker::Of(a.id, b.id));
    };
    // Trigger against trigger: sweep along x.
    std::sort(triggers.begin(), triggers.end(),
              [](const auto* a, const auto* b) { return a->world.bounds.min.x < b->world.bounds.min.x; });
    // Sorted by left side, the inner loop can stop at the first trigger that starts beyond the
    // current one's right side. For x ranges 0 to 2, 1 to 3 and 5 to 6, the first meets the second
    // and stops at the third.
    for (size_t i = 0; i < triggers.size(); ++i)
        for (size_t j = i + 1;
             j < triggers.size() && triggers[j]->world.bounds.min.x <= triggers[i]->world.bounds.max.x; ++j)
            if (triggers[i]->world.bounds.Overlaps(triggers[j]->world.bounds)) consider(*triggers[i], *triggers[j]);
    // Trigger against solid colliders: the simulation's own tree holds every solid fixture.
    struct Query : b2QueryCallback {
        std::vector<ColliderEntry2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            if (ColliderEntry2D* e = EntryOf(f)) found.push_back(e);
            return true;
        }
    } query;
    for (ColliderEntry2D* t : triggers) {
        query.found.clear();
        b2AABB box;
        box.lowerBound = ToB2(t->world.bounds.min);
        box.upperBound = ToB2(t->world.bounds.max);
        impl_->world.QueryAABB(&query, box);
        // A collider built from edges is reported once per fixture touched. Sorting by address
        // serves only to bring those repeats together.
        std::sort(query.found.begin(), query.found.end());
        query.found.erase(std::unique(query.found.begin(), query.found.end()), query.found.end());
        // Box2D's tree boxes have a margin, so the real bounds are compared before the costlier
        // exact test.
        for (ColliderEntry2D* s : query.found)
            if (t->world.bounds.Overlaps(s->world.bounds)) consider(*t, *s);
    }
    return out;
}

void World2D::DiffTriggers() {
    std::vector<TriggerPair> ended, begun;
    pairs_.Update(OverlappingTriggerPairs(), ended, begun);
    // Ids are looked up when each pair is sent. A collider removed by an earlier callback yields
    // an empty Ref.
    auto refOf = [this](int id) -> Ref<Collider2D> {
        auto it = colliders_.find(id);
        return it == colliders_.end() ? Ref<Collider2D>() : it->second->ref;
    };
    auto sendPair = [](const Ref<Collider2D>& a, const Ref<Collider2D>& b, bool begin) {
        NotifyPair(
            a, b, begin ? "OnTriggerBegin2D" : "OnTriggerEnd2D",
            [](const Collider2D& c) { return c.entry_ != nullptr; },
            [begin](scene::Component& c, Collider2D& other) {
                if (begin)
                    c.OnTriggerBegin2D(other);
                else
                    c.OnTriggerEnd2D(other);
            });
    };
    // Ends go out before begins, so a handler hears of leaving one partner before entering another
    // in the same step.
    for (const TriggerPair& p : ended) sendPair(refOf(p.a), refOf(p.b), false);
    for (const TriggerPair& p : begun)
        if (pairs_.Announce(p)) sendPair(refOf(p.a), refOf(p.b), true);
}

void World2D::EndPairsOf(Collider2D& leaving) {
    const std::vector<int> partners = pairs_.Remove(leaving.GetInstanceID());
    // The leaving collider is out of the world already; only its partners hear the end.
    for (const int partner : partners) {
        // Looked up afresh for each partner, since a handler may have removed the next one.
        auto it = colliders_.find(partner);
        if (it == colliders_.end()) continue;
        NotifyObjects(it->second->ref, "OnTriggerEnd2D", [&](scene::Component& c) { c.OnTriggerEnd2D(leaving); });
    }
}

// ---- settings --------------------------------------------------------------------------------

Vector2 World2D::Gravity() const {
    return FromB2(impl_->world.GetGravity());
}
void World2D::SetGravity(const Vector2& g) {
    impl_->world.SetGravity(ToB2(g));
}

void World2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Refiltering walks all fixtures, so it is done only if the rules report true.
    if (rules_.IgnoreLayerCollision(a, b, ignore)) RefilterAll();
}

void World2D::IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
    // The rule is kept by instance id and so can be set for a collider that isn't in the world.
    // Fixtures that exist now are refiltered to make Box2D ask again.
    rules_.IgnorePair(a.GetInstanceID(), b.GetInstanceID(), ignore);
    for (const Collider2D* c : {&a, &b})
        if (c->entry_)
            for (b2Fixture* f : c->entry_->fixtures) f->Refilter();
}

bool World2D::MayTouch(const ColliderEntry2D& a, const ColliderEntry2D& b) const {
    // The null check matters: two unattached colliders both have a null body, and without it an
    // unattached trigger would never notice an unattached wall.
    if (a.body && a.body == b.body) return false;
    return rules_.LayersCollide(a.layer, b.layer) && !rules_.IsIgnored(a.id, b.id);
}

void World2D::RefilterAll() {
    for (auto& [id, e] : colliders_)
        for (b2Fixture* f : e->fixtures) f->Refilter();
}

}  // namespace engine::physics2d::detail
