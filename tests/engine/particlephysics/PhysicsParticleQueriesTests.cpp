// Particles against the physics worlds: solid 3D and 2D colliders stop them and raise per-object
// collision events, triggers let them through, and the trigger module reports particles entering
// a listed collider and takes them back modified.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/particlephysics/PhysicsParticleQueries.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"

namespace engine::particlephysics {
namespace {

using render::Particle;
using render::ParticleCollisionEvent;
using render::ParticleSystem;
using render::ParticleSystemOverlapAction;
using render::ParticleSystemTriggerEventType;

// Tolerance for positions and velocities, which gather rounding errors over the simulated steps.
constexpr float kEps = 1e-3f;

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

// Counts the collision messages an object's component gets.
class HitCounter : public scene::Component, public render::IParticleCollisionHandler {
public:
    // Counts calls only; which object was hit is checked through the collision events instead.
    void OnParticleCollision(scene::SceneObject&) override { ++messages; }
    int messages = 0;
};

// A world with an emitter whose particles are placed by hand: startSize 0.2 (radius 0.1),
// falling at 10 units per second, in world space.
struct ParticleStage {
    // The world must stay the first member: the initialisers below create objects in it, and
    // members are destroyed in reverse order, so it also goes last.
    engine::testing::World world;
    scene::SceneObject& fx = scene::SceneObject::Create("Fx");
    ParticleSystem& ps = fx.AddComponent<ParticleSystem>();

    ParticleStage() {
        // A new world starts without particle queries, so each stage installs them itself.
        PhysicsParticleQueries::Install();
        ps.Main().playOnAwake = false;
        ps.Main().simulationSpace = render::ParticleSystemSimulationSpace::World;
        // Emission is off and the system is cleared, so the only particles are those a test places
        // and their counts and indices are predictable.
        ps.Emission().enabled = false;
        ps.Stop(false, render::ParticleSystemStopBehavior::StopEmittingAndClear);
    }
    // Appends particles at `positions`.
    void Place(const std::vector<Vector3>& positions, Vector3 velocity = Vector3(0, -10, 0)) {
        std::vector<Particle> buffer;
        for (const Vector3& p : positions) {
            Particle particle;
            particle.position = p;
            particle.velocity = velocity;
            // Long enough that no particle dies of age during a test.
            particle.startLifetime = particle.remainingLifetime = 100.f;
            particle.startSize = 0.2f;
            buffer.push_back(particle);
        }
        // -1 takes the whole buffer. The current count is the offset, so new particles follow the
        // existing ones instead of overwriting them.
        ps.SetParticles(buffer, -1, ps.ParticleCount());
    }
    // Returns copies, so changing them does not affect the system.
    std::vector<Particle> Particles() const {
        std::vector<Particle> out(ps.ParticleCount());
        ps.GetParticles(out);
        return out;
    }
    void Step(float dt) { world.Step(1, dt); }
};

scene::SceneObject& Floor3D() {
    auto& floor = scene::SceneObject::Create("Floor");
    // Centred on the origin, it covers x from -2 to 2 and z from -5 to 5, so a particle at x = 8
    // falls past it.
    floor.AddComponent<physics3d::BoxCollider>().SetSize(Vector3(4, 1, 10));  // top face at y = 0.5
    return floor;
}
scene::SceneObject& Floor2D() {
    auto& floor = scene::SceneObject::Create("Floor2D");
    // A 2D collider has no depth. It stops particles at z = 3 just as the 3D floor does.
    floor.AddComponent<physics2d::BoxCollider2D>().SetSize(Vector2(4, 1));
    return floor;
}

TEST(ParticlePhysics, SolidCollidersOfBothWorldsStopParticles) {
    struct Case {
        std::string name;
        // A factory rather than an object, because the floor can only be created once the stage
        // has made its world.
        std::function<scene::SceneObject&()> makeFloor;
    };
    for (const Case& c : std::vector<Case>{{"3D box", Floor3D}, {"2D box", Floor2D}}) {
        SCOPED_TRACE(c.name);
        ParticleStage s;
        scene::SceneObject& floor = c.makeFloor();
        auto& floorHits = floor.AddComponent<HitCounter>();
        auto& fxHits = s.fx.AddComponent<HitCounter>();
        // A trigger in the way lets the particles through.
        auto& mist = scene::SceneObject::Create("Mist");
        // The trigger spans y from 1.5 to 2.5, so the three particles bound for the floor must
        // cross it on the way.
        mist.GetTransform().SetPosition(Vector3(0, 2, 3));
        auto& mistBox = mist.AddComponent<physics3d::BoxCollider>();
        mistBox.SetSize(Vector3(10, 1, 10));
        mistBox.SetIsTrigger(true);
        s.ps.Collision().enabled = true;
        s.ps.Collision().type = render::ParticleSystemCollisionType::World;
        // Full bounce keeps the speed, so 10 down becomes 10 up.
        s.ps.Collision().bounce = 1.f;
        s.ps.Collision().sendCollisionMessages = true;
        // Columns at x = -1, 0 and 1 land on the floor.
        s.Place({{-1, 3.5f, 3}, {0, 3.5f, 3}, {1, 3.5f, 3}, {8, 3.5f, 3}});  // the last one misses

        s.Step(0.3f);  // 3 units down: contact when the centre reaches y = 0.6
        std::vector<ParticleCollisionEvent> events;
        // The count is asserted before events[1] is read.
        ASSERT_EQ(s.ps.GetCollisionEvents(floor, events), 3);
        // The intersection lies on the surface at 0.5, not at the particle's centre, which is one
        // radius higher.
        ExpectNear(events[1].intersection, Vector3(0, 0.5f, 3));
        ExpectNear(events[1].normal, Vector3(0, 1, 0));
        // The event holds the velocity from before the bounce.
        ExpectNear(events[1].velocity, Vector3(0, -10, 0));
        EXPECT_EQ(&events[1].colliderComponent->GetSceneObject(), &floor);
        EXPECT_EQ(s.ps.GetCollisionEvents(mist, events), 0);
        // Three particles hit, giving three events but a single message to the floor. The
        // emitter's own object gets one as well.
        EXPECT_EQ(floorHits.messages, 1);  // once per object and step
        EXPECT_EQ(fxHits.messages, 1);

        const auto particles = s.Particles();
        ExpectNear(particles[0].velocity, Vector3(0, 10, 0));  // bounced
        // The particle ends the step at the contact point. The remaining 0.1 of its 3 units is not
        // spent moving back up, which would have put it at 0.7.
        EXPECT_NEAR(particles[0].position.y, 0.6f, kEps);
        // Nothing stopped this one: 3.5 - 3 = 0.5.
        EXPECT_NEAR(particles[3].position.y, 0.5f, kEps);  // fell past the floor's side

        s.Step(0.1f);  // leaving the surface: no new hit
        // Events belong to one step, so those of the previous step are gone.
        EXPECT_EQ(s.ps.GetCollisionEvents(floor, events), 0);
        EXPECT_EQ(floorHits.messages, 1);
    }
}

TEST(ParticlePhysics, NearestHitWinsAcrossWorldsAndLayers) {
    ParticleStage s;
    auto& low = Floor3D();
    auto& high = Floor2D();
    high.GetTransform().SetPosition(Vector3(0, 1.5f, 0));  // top at y = 2
    render::ParticleRaycastHit hit;
    PhysicsParticleQueries q;
    // Radius 0 makes this a plain line and -1 accepts every layer. Both floors are crossed; the 2D
    // one at y = 2 comes before the 3D one at 0.5, so results of the two worlds must be compared
    // by distance.
    ASSERT_TRUE(q.Linecast(Vector3(0, 5, 3), Vector3(0, -5, 3), 0.f, -1, hit));
    EXPECT_EQ(&hit.collider->GetSceneObject(), &high);
    EXPECT_NEAR(hit.point.y, 2.f, kEps);
    // The 2D world knows no z, so the hit takes it from the line.
    EXPECT_NEAR(hit.point.z, 3.f, kEps);

    high.SetLayer(8);
    // The mask has every bit but number 8, so the upper floor is skipped and the lower one is
    // found.
    ASSERT_TRUE(q.Linecast(Vector3(0, 5, 3), Vector3(0, -5, 3), 0.f, ~(1 << 8), hit));
    EXPECT_EQ(&hit.collider->GetSceneObject(), &low);
    // Starting inside the 2D box, a particle is not caught by it.
    ASSERT_TRUE(q.Linecast(Vector3(0, 1.5f, 3), Vector3(0, -5, 3), 0.f, -1, hit));
    EXPECT_EQ(&hit.collider->GetSceneObject(), &low);
    // A line without length reports no hit, even with a radius.
    EXPECT_FALSE(q.Linecast(Vector3(0, 5, 3), Vector3(0, 5, 3), 0.1f, -1, hit));  // not moving
}

// Takes the entering particles and writes them back stopped and red, or ended.
class Router : public scene::Component, public render::IParticleTriggerHandler {
public:
    // Runs during the step, on the component beside the particle system. It works on copies, so
    // nothing changes until they are handed back.
    void OnParticleTrigger() override {
        auto* ps = GetComponent<ParticleSystem>();
        std::vector<Particle> entered;
        // Adds up over all steps, so the tests can tell a second report of the same particle from
        // none.
        received += ps->GetTriggerParticles(ParticleSystemTriggerEventType::Enter, entered);
        for (Particle& p : entered) {
            p.velocity = Vector3::Zero();
            p.startColor = Color::Red();
            // Ending a particle is done through its lifetime, not by leaving it out of the list.
            if (kill) p.remainingLifetime = 0.f;
        }
        // The list goes back with the same particles in the same order as it was received.
        ps->SetTriggerParticles(ParticleSystemTriggerEventType::Enter, entered);
    }
    // Off at first, so that the modified particles survive and can be inspected.
    bool kill = false;
    int received = 0;
};

TEST(ParticlePhysics, TriggerSlotsReportEnteringParticlesAndTakeThemBack) {
    struct Case {
        std::string name;
        std::function<scene::Component&(scene::SceneObject&)> makeCart;
    };
    // The mix of trigger and solid colliders shows that slots do not depend on the trigger flag:
    // what counts is being listed. Each shape reaches 1 unit from its centre.
    const std::vector<Case> cases{
        {"3D trigger box",
         [](scene::SceneObject& o) -> scene::Component& {
             auto& box = o.AddComponent<physics3d::BoxCollider>();
             box.SetSize(Vector3(2, 2, 2));
             box.SetIsTrigger(true);
             return box;
         }},
        {"3D solid sphere",
         [](scene::SceneObject& o) -> scene::Component& {
             auto& sphere = o.AddComponent<physics3d::SphereCollider>();
             sphere.SetRadius(1.f);
             return sphere;
         }},
        {"2D circle",
         [](scene::SceneObject& o) -> scene::Component& {
             auto& circle = o.AddComponent<physics2d::CircleCollider2D>();
             circle.SetRadius(1.f);
             return circle;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleStage s;
        auto& router = s.fx.AddComponent<Router>();
        auto& cart = scene::SceneObject::Create("Cart");
        scene::Component& collider = c.makeCart(cart);
        auto& far = scene::SceneObject::Create("FarCart");
        far.GetTransform().SetPosition(Vector3(50, 0, 0));
        scene::Component& farCollider = c.makeCart(far);
        s.ps.Trigger().enabled = true;
        s.ps.Trigger().enter = ParticleSystemOverlapAction::Callback;
        s.ps.Trigger().SetColliderSlotCount(2);
        // The distant collider takes the first slot, so the match has to be found in a later one.
        s.ps.Trigger().SetCollider(0, &farCollider);
        s.ps.Trigger().SetCollider(1, &collider);
        s.Place({{0, 3.6f, 0}, {0.2f, 3.6f, 0}, {5, 3.6f, 0}});  // the last one passes beside

        // 3.6 - 2 = 1.6, while the surface is at y = 1 and the particle radius is only 0.1.
        s.Step(0.2f);  // y = 1.6: the surface is 0.6 away
        EXPECT_EQ(router.received, 0);
        s.Step(0.1f);  // y = 0.6: inside
        // The particles at x = 0 and 0.2 are within 1 unit of the centre; the one at x = 5 is not.
        EXPECT_EQ(router.received, 2);
        auto particles = s.Particles();
        ASSERT_EQ(particles.size(), 3u);
        ExpectNear(particles[0].velocity, Vector3::Zero());  // taken back modified
        EXPECT_EQ(particles[1].startColor, Color::Red());
        // The particle that never entered is untouched by the write-back.
        ExpectNear(particles[2].velocity, Vector3(0, -10, 0));

        // The two were stopped by the handler, so they rest inside the collider.
        s.Step(0.1f);  // still inside: no second entry
        EXPECT_EQ(router.received, 2);
        router.kill = true;
        // Appended as a fourth particle; one step takes it from y = 1.6 to 0.6, about 0.72 from
        // the centre.
        s.Place({{0.4f, 1.6f, 0}});
        s.Step(0.1f);
        EXPECT_EQ(router.received, 3);
        // The two stopped particles and the one passing beside remain. Only the newcomer was
        // ended, because particles already inside are not reported again.
        EXPECT_EQ(s.ps.ParticleCount(), 3);  // the one that entered is gone
    }
}

TEST(ParticlePhysics, SlotsWithoutALiveColliderHoldNothing) {
    ParticleStage s;
    CaptureLog log;
    auto& cart = scene::SceneObject::Create("Cart");
    auto& box = cart.AddComponent<physics3d::BoxCollider>();
    PhysicsParticleQueries q;
    auto& notACollider = cart.AddComponent<HitCounter>();
    // The default box reaches 0.5 from its centre, so with radius 0.1 the limit is 0.6: 0.59
    // overlaps and 0.61 does not.
    EXPECT_TRUE(q.Overlaps(box, Vector3(0, 0.59f, 0), 0.1f));
    EXPECT_FALSE(q.Overlaps(box, Vector3(0, 0.61f, 0), 0.1f));
    box.SetEnabled(false);
    // A disabled collider holds nothing, even at its very centre.
    EXPECT_FALSE(q.Overlaps(box, Vector3::Zero(), 0.1f));
    EXPECT_FALSE(q.Overlaps(notACollider, Vector3::Zero(), 0.1f));
    // Asked twice on purpose: both calls give false, but only the first may log, or a wrong slot
    // would fill the log on every step.
    EXPECT_FALSE(q.Overlaps(notACollider, Vector3::Zero(), 0.1f));
    EXPECT_EQ(log->Count(LogLevel::Error), 1u);  // reported once
    EXPECT_TRUE(log->Contains("'Cart'"));
}

TEST(ParticlePhysics, InstallKeepsTheRunsInstanceAndEveryRunGetsOne) {
    {
        engine::testing::World world;
        EXPECT_EQ(ParticleSystem::Queries(), nullptr);
        PhysicsParticleQueries::Install();
        auto* first = ParticleSystem::Queries();
        // A second install must keep the existing instance, so the pointer stays the same.
        PhysicsParticleQueries::Install();
        EXPECT_EQ(ParticleSystem::Queries(), first);
    }
    // Called with no world alive: it only registers a hook, which takes effect when the next world
    // loads its scene.
    PhysicsParticleQueries::InstallEveryRun();
    {
        engine::testing::World world;
        world.Runtime().LoadScene();
        // The cast gives null both for a missing instance and for one of another type, so this one
        // check covers both.
        EXPECT_NE(dynamic_cast<PhysicsParticleQueries*>(ParticleSystem::Queries()), nullptr);
    }
    // The hook outlives the world, so it is removed here; otherwise later tests would find queries
    // installed that they did not ask for.
    scene::Runtime::ClearPreSceneHooks();
}

}  // namespace
}  // namespace engine::particlephysics
