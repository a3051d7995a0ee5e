/*
 * Checks how particles meet other objects: bouncing off planes, entering trigger colliders and
 * starting on or inside emission shapes. Small components record the callbacks and use them to
 * read events or change particles, while the test steps the world and compares counts and
 * positions. Particles are emitted by explicit calls, and speed times step length gives the
 * expected position, so the step sizes and start speeds belong together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ParticleTestSupport.h"
#include "engine/render/MeshRenderer.h"

namespace engine::render {
namespace {

using testing::MakeSystem;

// Records the collision messages a component gets and the events it reads back.
class HitRecorder : public scene::Component, public IParticleCollisionHandler {
public:
    // The recorder works on either side of a collision, and the argument is the opposite side. On
    // the floor, other is the emitter and holds the system; on the emitter, other is the floor and
    // the system is its own. One of the two must have a ParticleSystem, because ps is used without
    // a further check.
    void OnParticleCollision(scene::SceneObject& other) override {
        ++messages;
        auto* ps = other.GetComponent<ParticleSystem>();
        if (!ps) ps = GetComponent<ParticleSystem>();
        std::vector<ParticleCollisionEvent> events;
        // Events are looked up by the object that was hit: this one if the system came from other,
        // otherwise other itself.
        const scene::SceneObject& hitObject = ps == other.GetComponent<ParticleSystem>() ? GetSceneObject() : other;
        eventCount += ps->GetCollisionEvents(hitObject, events);
        if (!events.empty()) last = events.back();
    }
    int messages = 0;
    int eventCount = 0;
    ParticleCollisionEvent last;
};

TEST(ParticleCollision, PlanesReflectAndReportPerObjectEvents) {
    testing::ScreenWorld world;
    auto& floor = scene::SceneObject::Create("Floor");
    auto& floorHits = floor.AddComponent<HitRecorder>();
    auto& fx = scene::SceneObject::Create("Fx");
    fx.GetTransform().SetPosition({0.f, 1.f, 0.f});
    auto& ps = MakeSystem(fx, 0.f, 10.f);
    auto& emitterHits = fx.AddComponent<HitRecorder>();
    // Without a shape the particles start at the emitter's position and follow its forward
    // direction, which makes their path predictable.
    ps.Shape().enabled = false;
    ps.Shape().rotation = {};
    ps.Main().startSize = 0.f;
    ps.Main().startSpeed = 4.f;
    fx.GetTransform().SetRotation(Quaternion::Euler(90.f, 0.f, 0.f));  // forward points down
    // In world space the particles read back are on world axes, so velocity.y can be compared
    // directly although the emitter is rotated.
    ps.Main().simulationSpace = ParticleSystemSimulationSpace::World;
    ps.Collision().enabled = true;
    ps.Collision().planes = {Ref<scene::Transform>(&floor.GetTransform())};
    ps.Collision().bounce = 0.5f;
    ps.Collision().sendCollisionMessages = true;
    ps.Emit(3);

    world.World().Step(1, 0.3f);       // 1.2 units down: crosses the floor at y = 0
    EXPECT_EQ(floorHits.messages, 1);  // once per object and frame
    // The single message covers three particles, so a handler has to read the event list to learn
    // how many hit.
    EXPECT_EQ(floorHits.eventCount, 3);
    EXPECT_EQ(emitterHits.messages, 1);
    // The size covers the three events of this step and tells a caller how much room they need.
    EXPECT_EQ(ps.GetSafeCollisionEventSize(), 3);
    EXPECT_NEAR(floorHits.last.intersection.y, 0.f, 1e-4f);
    // The event keeps the speed before the bounce, -4, while the particle itself already moves at
    // +2.
    EXPECT_NEAR(floorHits.last.velocity.y, -4.f, 1e-4f);
    // A plane is given as a transform, so that transform is what the event reports as the
    // collider.
    EXPECT_EQ(floorHits.last.colliderComponent.Get(), &floor.GetTransform());
    std::vector<Particle> out(3);
    ps.GetParticles(out);
    EXPECT_NEAR(out[0].velocity.y, 2.f, 1e-4f);  // reflected at half speed
    EXPECT_GE(out[0].position.y, 0.f);

    world.World().Step(1, 0.1f);  // moving up: no more hits, events are per step
    EXPECT_EQ(floorHits.messages, 1);
    std::vector<ParticleCollisionEvent> events;
    EXPECT_EQ(ps.GetCollisionEvents(floor, events), 0);
}

// Colliders are objects whose component counts as a sphere of radius 1 at its position.
class SphereQueries : public IParticleColliderQueries {
public:
    bool Linecast(const Vector3&, const Vector3&, float, int, ParticleRaycastHit&) const override { return false; }
    bool Overlaps(const scene::Component& collider, const Vector3& point, float radius) const override {
        // The particle's radius is added to the sphere's, so touching counts as inside.
        return Vector3::Distance(collider.GetTransform().Position(), point) <= 1.f + radius;
    }
};

// Takes entering particles, ends their lives and counts them per cart (as a coin router does).
class CoinRouter : public scene::Component, public IParticleTriggerHandler {
public:
    void OnParticleTrigger() override {
        auto* ps = GetComponent<ParticleSystem>();
        std::vector<Particle> entered;
        // The particles are handed out as copies. Ending a life in the local vector has no effect
        // until SetTriggerParticles writes it back under the same event type.
        const int n = ps->GetTriggerParticles(ParticleSystemTriggerEventType::Enter, entered);
        for (auto& p : entered) p.remainingLifetime = 0.f;
        ps->SetTriggerParticles(ParticleSystemTriggerEventType::Enter, entered);
        received += n;
        ++calls;
    }
    int received = 0;
    int calls = 0;
};

TEST(ParticleTrigger, EnteringParticlesAreReportedAndTakenBackModified) {
    testing::ScreenWorld world;
    // Set through a static call, so it applies to particle systems in general and has to be in
    // place before the first step.
    ParticleSystem::SetQueries(std::make_shared<SphereQueries>());
    auto& cartA = scene::SceneObject::Create("CartA");
    auto& cartB = scene::SceneObject::Create("CartB");
    cartA.GetTransform().SetPosition({0.f, 0.f, 5.f});
    cartB.GetTransform().SetPosition({0.f, 0.f, 50.f});
    auto& fx = scene::SceneObject::Create("Coins");
    auto& ps = MakeSystem(fx, 0.f, 100.f);
    auto& router = fx.AddComponent<CoinRouter>();
    ps.Shape().enabled = false;
    ps.Main().startSpeed = 10.f;
    ps.Main().startSize = 0.f;
    ps.Trigger().enabled = true;
    ps.Trigger().enter = ParticleSystemOverlapAction::Callback;
    ps.Trigger().SetColliderSlotCount(1);
    // One slot means index 0 is the only valid one; cart B is refused and never becomes a
    // collider.
    EXPECT_THROW(ps.Trigger().SetCollider(1, &cartB.GetTransform()), ArgumentOutOfRangeException);
    ps.Trigger().SetCollider(0, &cartA.GetTransform());
    ps.Emit(4);

    // 10 units/s * 0.25 s = 2.5, still 2.5 away from the cart's centre and outside its radius of
    // 1.
    world.World().Step(1, 0.25f);  // z = 2.5: not yet inside
    EXPECT_EQ(router.calls, 0);
    world.World().Step(1, 0.25f);  // z = 5: inside cart A
    EXPECT_EQ(router.received, 4);
    // The zero lifetime written back in the callback takes effect within the same step.
    EXPECT_EQ(ps.ParticleCount(), 0);  // ended by the handler

    std::vector<Particle> outside;
    EXPECT_EQ(ps.GetTriggerParticles(ParticleSystemTriggerEventType::Enter, outside), 0);  // only inside the callback

    // A Kill action needs no handler.
    ps.Trigger().enter = ParticleSystemOverlapAction::Ignore;
    ps.Trigger().inside = ParticleSystemOverlapAction::Kill;
    ps.Emit(2);
    // Two steps bring the new particles to z = 5, inside the cart, where they are removed without
    // a callback; the router's total therefore stays at 4.
    world.World().Step(2, 0.25f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_EQ(router.received, 4);
}

TEST(ParticleShape, SkinnedMeshSourceEmitsOnTheRenderersSurface) {
    testing::ScreenWorld world;
    auto& body = scene::SceneObject::Create("Body");
    body.GetTransform().SetPosition({5.f, 0.f, 0.f});
    auto& skin = body.AddComponent<SkinnedMeshRenderer>();
    auto quad = std::make_shared<Mesh>();
    quad->SetVertices({{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {1.f, 1.f, 0.f}, {0.f, 1.f, 0.f}});
    // Two triangles cover the unit square, so valid positions fill x and y from 0 to 1 before the
    // body's offset of 5 in x.
    quad->SetTriangles({0, 1, 2, 2, 3, 0});
    skin.SetSharedMesh(quad);

    auto& fx = scene::SceneObject::Create("Foam");
    auto& ps = MakeSystem(fx, 0.f);
    ps.Shape().shapeType = ParticleSystemShapeType::SkinnedMeshRenderer;
    ps.Shape().skinnedMeshRenderer = &skin;
    ps.Emit(40);
    std::vector<Particle> out(40);
    // A shorter result would leave default particles in the vector, so the test stops here rather
    // than check those.
    ASSERT_EQ(ps.GetParticles(out), 40);
    for (const Particle& p : out) {  // local space of the emitter at the origin = world
        EXPECT_GE(p.position.x, 5.f - 1e-4f);
        EXPECT_LE(p.position.x, 6.f + 1e-4f);
        EXPECT_GE(p.position.y, -1e-4f);
        EXPECT_LE(p.position.y, 1.f + 1e-4f);
        EXPECT_NEAR(p.position.z, 0.f, 1e-4f);
    }
}

// The limit holds for radius 2 and scale 2, which the test sets for each kind.
struct ShapeCase {
    ParticleSystemShapeType type;
    float maxDistance;  // from the shape's centre
};

class ShapeBounds : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeBounds, ParticlesStartInsideTheShape) {
    testing::ScreenWorld world;
    auto& ps = MakeSystem(scene::SceneObject::Create("Fx"), 0.f);
    ps.Shape().shapeType = GetParam().type;
    ps.Shape().radius = 2.f;
    // The scale multiplies the radius of the round shapes, 2 * 2 = 4. For the box it is the edge
    // length, so a corner lies sqrt(3) = 1.732 from the centre, just under the limit of 1.733.
    ps.Shape().scale = {2.f, 2.f, 2.f};
    ps.Main().startSpeed = 1.f;
    ps.Emit(200);
    std::vector<Particle> out(200);
    ASSERT_EQ(ps.GetParticles(out), 200);
    for (const Particle& p : out) {
        // This is only an upper limit; it does not check that the particles spread over the shape.
        EXPECT_LE(p.position.Magnitude(), GetParam().maxDistance + 1e-3f);
        // The speed must equal the start speed in every direction, so the shape's scale may not
        // stretch the velocity.
        EXPECT_NEAR(p.velocity.Magnitude(), 1.f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShapeBounds,
                         ::testing::Values(ShapeCase{ParticleSystemShapeType::Sphere, 4.f},
                                           ShapeCase{ParticleSystemShapeType::Circle, 4.f},
                                           ShapeCase{ParticleSystemShapeType::Cone, 4.f},
                                           ShapeCase{ParticleSystemShapeType::Box, 1.733f}));

}  // namespace
}  // namespace engine::render
