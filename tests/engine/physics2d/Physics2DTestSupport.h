/*
 * Builds scene objects with a collider in one call and turns query results into lists of names
 * that a test can compare whole. Place creates the object, Box and Circle add a shape to it and
 * return the collider, and GetSceneObject leads back to the object when a test wants to add a
 * Recorder or a body. A test makes its PhysicsWorld first, then the objects, and then steps or
 * queries.
 */
#pragma once
// Shared pieces of the 2D physics tests: a fresh world stepped one fixed step per frame, and a
// component that records the trigger and collision callbacks its object receives.
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"

namespace physics2dtest {

using namespace engine;
using namespace engine::physics2d;
using engine::scene::SceneObject;

struct Recorder : scene::Component {
    std::vector<std::string> log;
    std::vector<scene::Collision2D> collisions;
    void OnTriggerBegin2D(Collider2D& other) override { log.push_back("begin " + other.Name()); }
    void OnTriggerEnd2D(Collider2D& other) override { log.push_back("end " + other.Name()); }
    // Stored as a copy, so a test can read the contacts after the callback has returned.
    void OnCollisionBegin2D(const scene::Collision2D& c) override { collisions.push_back(c); }
};

struct PhysicsWorld : engine::testing::World {
    // Frames of exactly one fixed step each.
    void Steps(int n) { Step(n, Time::FixedDeltaTime()); }
};

// The object lands on z 0, and the angle turns it about z in degrees.
inline SceneObject& Place(const std::string& name, Vector2 at, float angle = 0.f) {
    SceneObject& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(Vector3(at, 0.f));
    o.GetTransform().SetEulerAngles({0.f, 0.f, angle});
    return o;
}

inline BoxCollider2D& Box(const std::string& name, Vector2 at, Vector2 size, bool trigger = false) {
    auto& box = Place(name, at).AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
}

inline CircleCollider2D& Circle(const std::string& name, Vector2 at, float radius, bool trigger = false) {
    auto& c = Place(name, at).AddComponent<CircleCollider2D>();
    c.SetRadius(radius);
    c.SetIsTrigger(trigger);
    return c;
}

// Keeps the order of the hits, so comparing the list checks sorting as well as membership.
inline std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.collider->Name());
    return out;
}

inline std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> out;
    for (const auto* c : colliders) out.push_back(c->Name());
    return out;
}

}  // namespace physics2dtest
