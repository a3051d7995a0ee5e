/*
 * Checks a projectile's fixed-step simulation, its closed-form arc and its hit events.
 * MakeProjectile places an object and initialises the behaviour on it; a test that wants flight
 * then calls Shoot and steps the world, since nothing moves before Shoot. Results are read from
 * the projectile's public times and positions, from its transform, or from the casts that a
 * RecordingProvider has stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "puzzle/Helpers/Projectile/OrientedProjectileBehaviour.h"
#include "puzzle/Helpers/Projectile/ProjectileBehaviour.h"
#include "tests/support/World.h"

namespace {

using engine::Vector3;
using engine::scene::SceneObject;
using namespace HelperClasses::Projectile;

// Records each cast and answers one hit on every cast once armed.
struct RecordingProvider : IHitTestProvider {
    std::vector<HitTestResult> Cast(const Vector3& position, const Vector3& direction) override {
        // Stored before the hit flag is looked at, so the number of casts equals the number of
        // simulated steps whether or not anything was hit.
        casts.push_back({position, direction});
        if (!hit) return {};
        return {HitTestResult{nullptr, 0.5f, position}};
    }
    void DrawGizmos() override {}
    std::vector<std::pair<Vector3, Vector3>> casts;
    bool hit = false;
};

// Compares each component with an absolute tolerance, which absorbs the rounding of sines, cosines
// and summed frame times.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

template <class P = ProjectileBehaviour>
P& MakeProjectile(Vector3 at, Vector3 euler, float velocity, float gravity, float step,
                  std::shared_ptr<IHitTestProvider> provider = nullptr) {
    SceneObject& object = SceneObject::Create("projectile");
    object.GetTransform().SetPosition(at);
    object.GetTransform().SetEulerAngles(euler);
    auto& projectile = object.AddComponent<P>();
    // Initialize takes the provider second, ahead of gravity and step, unlike this helper. The
    // pose is already set by then, and Shoot is left to the caller.
    projectile.Initialize(velocity, std::move(provider), gravity, step);
    return projectile;
}

TEST(Projectile, AFrameRunsWholeStepsAndCarriesTheRest) {
    engine::testing::World world;
    auto provider = std::make_shared<RecordingProvider>();
    auto& projectile = MakeProjectile({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 1.f, 0.f, 0.02f, provider);
    projectile.Shoot();
    world.Step(1, 0.05f);
    // 0.05 s holds two whole steps of 0.02 s, each with one cast. The 0.01 s left over waits for
    // the next frame, while RenderTime takes the full frame.
    EXPECT_EQ(provider->casts.size(), 2u);
    EXPECT_NEAR(projectile.PhysicsTime, 0.04f, 1e-6f);
    EXPECT_NEAR(projectile.physicsTimeLeft, 0.01f, 1e-6f);
    EXPECT_NEAR(projectile.RenderTime, 0.05f, 1e-6f);
    world.Step(1, 0.05f);  // 0.06 available: three steps, nothing left
    EXPECT_EQ(provider->casts.size(), 5u);
    EXPECT_NEAR(projectile.physicsTimeLeft, 0.f, 1e-5f);
}

TEST(Projectile, FlatShotWithoutGravityFliesStraightAlongItsFacing) {
    engine::testing::World world;
    // Facing +x (yaw 90), speed 2.
    auto& projectile = MakeProjectile({1.f, 2.f, 3.f}, {0.f, 90.f, 0.f}, 2.f, 0.f, 0.02f);
    projectile.Shoot();
    // x = 1 + 2 * 1.5 = 4; y and z keep their start values.
    ExpectNear(projectile.CalcPosition(1.5f), {4.f, 2.f, 3.f});
    world.Step(11, 0.1f);
    // The render update places the object at the arc of the time before the frame.
    ExpectNear(projectile.GetSceneObject().GetTransform().Position(), {1.f + 2.f * 1.f, 2.f, 3.f});
    // Position is the simulated point, which advances in whole steps, so only the axes that must
    // not change are compared.
    EXPECT_NEAR(projectile.Position.y, 2.f, 1e-4f);
    EXPECT_NEAR(projectile.Position.z, 3.f, 1e-4f);
}

TEST(Projectile, ArcRisesWithUpwardPitchAndFallsWithNegativeGravity) {
    // Pitch -30 lifts the shot (local y = -sin(pitch) v t); gravity -10 brings it down.
    const Vector3 p = ProjectileBehaviour::CalcPosition({0.f, 0.f, 0.f}, {-30.f, 0.f, 0.f}, 1.f, 10.f, -10.f);
    // Lift is sin(30) * 10 * 1 = 5 and the drop is 10 * 1 * 1 / 2 = 5, so the shot is back at its
    // start height after 1 s.
    EXPECT_NEAR(p.y, 5.f - 5.f, 1e-4f);
    EXPECT_NEAR(p.z, 10.f * 0.8660254f, 1e-4f);
    const Vector3 q = ProjectileBehaviour::CalcPosition({0.f, 0.f, 0.f}, {-30.f, 0.f, 0.f}, 0.5f, 10.f, -10.f);
    // At half the time the lift halves to 2.5 but the drop quarters to 1.25.
    EXPECT_NEAR(q.y, 2.5f - 1.25f, 1e-4f);
}

TEST(Projectile, InitialisedButNotShotStaysPut) {
    engine::testing::World world;
    auto provider = std::make_shared<RecordingProvider>();
    // Speed and gravity are both non-zero, so a simulation running before Shoot would show in the
    // position.
    auto& projectile = MakeProjectile({5.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 3.f, -9.8f, 0.02f, provider);
    world.Step(10, 0.05f);
    ExpectNear(projectile.GetSceneObject().GetTransform().Position(), {5.f, 0.f, 0.f});
    EXPECT_TRUE(provider->casts.empty());
    EXPECT_FLOAT_EQ(projectile.PhysicsTime, 0.f);
}

TEST(Projectile, HitsAlongThePathAreRaisedWithTheProjectile) {
    engine::testing::World world;
    auto provider = std::make_shared<RecordingProvider>();
    auto& projectile = MakeProjectile({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 1.f, 0.f, 0.02f, provider);
    int raised = 0;
    projectile.OnHitCollider.Add(engine::Owner::Global(),
                                 [&](ProjectileBehaviour& who, const std::vector<HitTestResult>& hits) {
                                     EXPECT_EQ(&who, &projectile);
                                     EXPECT_EQ(hits.size(), 1u);
                                     ++raised;
                                 });
    projectile.Shoot();
    world.Step(1, 0.05f);
    EXPECT_EQ(raised, 0) << "no hits, no event";
    provider->hit = true;
    world.Step(1, 0.03f);
    // The 0.01 s carried over plus 0.03 s gives two steps, and the event is raised once per step
    // that hits, not once per frame.
    EXPECT_EQ(raised, 2);
    // Each cast runs from the last simulated position towards the next arc point.
    const auto& [from, direction] = provider->casts.back();
    // This is the fourth cast, yet it starts at 0.04: the simulated position trails the step
    // count. The direction is the whole displacement, speed 1 * 0.02 s, not a unit vector.
    ExpectNear(from, {0.f, 0.f, 0.04f});
    ExpectNear(direction, {0.f, 0.f, 0.02f});
}

TEST(Projectile, OrientedProjectileFacesAlongItsArc) {
    engine::testing::World world;
    auto& projectile =
        MakeProjectile<OrientedProjectileBehaviour>({0.f, 0.f, 0.f}, {0.f, 90.f, 0.f}, 5.f, -10.f, 0.02f);
    projectile.Shoot();
    world.Step(30, 0.02f);
    // Falling along +x: yaw 90 and a positive (downward) pitch.
    EXPECT_NEAR(projectile.Rotation.y, 90.f, 0.1f);
    // After about 0.6 s the fall speed is near 6 against 5 forward, a pitch of roughly 50 degrees,
    // so wide bounds are enough.
    EXPECT_GT(projectile.Rotation.x, 0.f);
    EXPECT_LT(projectile.Rotation.x, 90.f);
    const Vector3 facing = projectile.GetSceneObject().GetTransform().Forward();
    EXPECT_GT(facing.x, 0.f);
    EXPECT_LT(facing.y, 0.f);
}

}  // namespace
