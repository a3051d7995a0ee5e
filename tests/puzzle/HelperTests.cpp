/*
 * Exercises small gameplay helpers: ray and sphere casts, layer lookup, vector clamping,
 * timestamps, mesh volume, child removal, list queries, collision ignoring, slow motion and random
 * animation. Tests that touch scene objects construct a World before creating any object, and step
 * or advance it when an effect needs time to pass; the pure functions are called without one. The
 * cast tests share a fixture that owns the world and a ray provider. The volume helper is checked
 * first on a shape with a known volume, then serves to prove that the generated cylinder is
 * closed. Components that act on waking are configured on an inactive object, so that activation
 * is the moment under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Time.h"
#include "engine/core/math/Random.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"
#include "foundation/Json/Json.h"
#include "puzzle/Helpers/IgnoreCollisions.h"
#include "puzzle/Helpers/LayerManager.h"
#include "puzzle/Helpers/MeshVolume.h"
#include "puzzle/Helpers/ProceduralCylinder.h"
#include "puzzle/Helpers/Projectile/SphereCastProvider.h"
#include "puzzle/Helpers/RandomAnimationOnEnable.h"
#include "puzzle/Helpers/RayCastProvider.h"
#include "puzzle/Helpers/ReadOnlyListExtension.h"
#include "puzzle/Helpers/SlowMotionHelper.h"
#include "puzzle/Helpers/Vector3Util.h"
#include "tests/support/World.h"
#include "util/HelperClasses/DateTimeExtension.h"
#include "util/HelperClasses/RunaExtensions.h"

namespace PuzzleTest {

using engine::Vector3;
using engine::scene::SceneObject;

// GoogleTest constructs a new fixture for each test, so boxes placed by one test can't be hit by
// the casts of another. The world is a member and therefore exists before the test body creates
// its first box.
class HitTestTest : public ::testing::Test {
protected:
    // The collider keeps its default size, and the expected distances below depend on that size
    // being one unit: a box centred at z 1.5 has its near face at z 1. Changing the default would
    // shift those numbers by the change in half extent.
    engine::physics3d::BoxCollider& Box(const char* name, Vector3 at, int layer = 0) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(at);
        o.SetLayer(layer);
        return o.AddComponent<engine::physics3d::BoxCollider>();
    }
    engine::testing::World world;
    // The range of 100 exceeds the distance to every box these tests place, so a miss by this
    // provider comes from direction or layer and not from range.
    HelperClasses::RayCastProvider provider{100.f};
};

TEST_F(HitTestTest, HitsComeBackNearestFirstAndAMissIsAnEmptyList) {
    // The far box is created first, so results left in creation order would fail the checks below.
    auto& far = Box("far", {0.f, 0.f, 3.5f});
    auto& near = Box("near", {0.f, 0.f, 1.5f});
    const auto hits = provider.Cast(Vector3::Zero(), Vector3::Forward(), std::nullopt);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Collider, &near);
    // Distances run to the near face, half a unit before the centre: 1.5 - 0.5 = 1 and 3.5 - 0.5 =
    // 3.
    EXPECT_FLOAT_EQ(hits[0].DistanceToCollider, 1.f);
    EXPECT_EQ(hits[1].Collider, &far);
    EXPECT_FLOAT_EQ(hits[1].DistanceToCollider, 3.f);
    // The provider keeps the origin and direction of its latest cast in public fields, so these
    // checks must come before the next cast overwrites them.
    EXPECT_EQ(provider.position, Vector3::Zero());
    EXPECT_EQ(provider.direction, Vector3::Forward());

    EXPECT_TRUE(provider.Cast(Vector3::Zero(), Vector3::Back(), std::nullopt).empty());
    // The nearest face is 1 unit away, so a range of 0.5 ends before it and even the near box is
    // left out.
    EXPECT_TRUE(HelperClasses::RayCastProvider(0.5f).Cast(Vector3::Zero(), Vector3::Forward(), std::nullopt).empty())
        << "beyond the maximum distance";
}

// The optional argument is a layer index and not a bit mask. Index 0 has to select the Default
// layer, which a raw mask of 0 could not do, and an absent value means the default set of layers.
TEST_F(HitTestTest, ALayerFiltersByItsBitAndNoLayerCastsOnTheDefaultLayers) {
    const int valve = HelperClasses::LayerManager::ValveMovementLayer();
    auto& onDefault = Box("default", {0.f, 0.f, 2.f}, 0);
    auto& onValve = Box("valve", {0.f, 0.f, 4.f}, valve);
    // This box lies on the ray as well. It shows that a cast without a layer is not a cast against
    // everything.
    Box("ignored", {0.f, 0.f, 6.f}, engine::scene::Layers::NameToLayer("Ignore Raycast"));
    const engine::Ray ray(Vector3::Zero(), Vector3::Forward());

    const auto layer0 = provider.Cast(ray, 0);
    ASSERT_EQ(layer0.size(), 1u);
    EXPECT_EQ(layer0[0].Collider, &onDefault);
    const auto valves = provider.Cast(ray, valve);
    ASSERT_EQ(valves.size(), 1u);
    EXPECT_EQ(valves[0].Collider, &onValve);
    // Three boxes are in line but only two count, because the one on the Ignore Raycast layer is
    // left out.
    EXPECT_EQ(provider.Cast(ray, std::nullopt).size(), 2u);
}

// The 2D cast takes 3D vectors and drops z from both of them. With a zero direction there is no
// ray to follow, so it asks which colliders contain the origin.
TEST_F(HitTestTest, TwoDimensionalCastsUseXAndYAndAZeroDirectionIsAPointQuery) {
    SceneObject& o = SceneObject::Create("box2d");
    o.GetTransform().SetPosition({3.f, 0.f, 0.f});
    auto& box = o.AddComponent<engine::physics2d::BoxCollider2D>();
    // The origin's z of 50 and the direction's z of 7 must have no influence. What remains is a
    // ray from (0, 0) along x, which meets the left edge of the box at 3 - 0.5 = 2.5.
    const auto hits = provider.Cast2D(Vector3(0.f, 0.f, 50.f), Vector3(1.f, 0.f, 7.f), std::nullopt);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Collider, &box);
    EXPECT_FLOAT_EQ(hits[0].DistanceToCollider, 2.5f);
    // The box spans x from 2.5 to 3.5, so the point (0, 0) lies outside it while (3, 0) lies
    // inside.
    EXPECT_TRUE(provider.Cast2D(Vector3::Zero(), Vector3::Zero(), std::nullopt).empty());
    EXPECT_EQ(provider.Cast2D(Vector3(3.f, 0.f, 0.f), Vector3::Zero(), std::nullopt).size(), 1u);
}

// Distance and impact point differ by the sphere's radius. The near face is at z 3.5; a sphere of
// radius 0.5 touches it when its centre has travelled 3, while the contact itself is at 3.5.
TEST_F(HitTestTest, TheSphereCastReportsImpactPointsNearestFirst) {
    auto& far = Box("far", {0.f, 0.f, 8.f});
    auto& near = Box("near", {0.f, 0.f, 4.f});
    HelperClasses::Projectile::SphereCastProvider sphere(0.5f, 20.f);
    const auto hits = sphere.Cast(Vector3::Zero(), Vector3::Forward());
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Collider, &near);
    EXPECT_FLOAT_EQ(hits[0].DistanceToCollider, 3.f);
    EXPECT_NEAR(hits[0].ImpactPoint.z, 3.5f, 1e-4f);
    EXPECT_EQ(hits[1].Collider, &far);
}

// Each accessor is checked by a round trip: the index it returns must map back to the expected
// name, so the test doesn't depend on the order in which layers are numbered.
TEST(LayerManager, LooksTheElevenLayersUpByName) {
    using engine::scene::Layers;
    using HelperClasses::LayerManager;
    const std::pair<int, const char*> table[] = {{LayerManager::DefaultLayer(), "Default"},
                                                 {LayerManager::UiLayer(), "UI"},
                                                 {LayerManager::LateGeometryLayer(), "LateGeometry"},
                                                 {LayerManager::HoseMovementLayer(), "HoseMovement"},
                                                 {LayerManager::ValveMovementLayer(), "ValveMovement"},
                                                 {LayerManager::PinMovementLayer(), "PinMovement"},
                                                 {LayerManager::HoseColliderLayer(), "HoseCollider"},
                                                 {LayerManager::MudPhysicsLayer(), "Physics_Mud"},
                                                 {LayerManager::MudBorderLayer(), "MudBorder"},
                                                 {LayerManager::WaterLayer(), "Water"},
                                                 {LayerManager::SandLayer(), "Sand"}};
    for (const auto& [layer, name] : table) {
        // A negative index would also make the shifts below undefined, so it is ruled out here
        // first.
        EXPECT_GE(layer, 0) << name;
        EXPECT_EQ(Layers::LayerToName(layer), name);
    }
    // A mask has just the bit at the layer's index set. Passing an index where a mask is expected,
    // or the reverse, compiles silently because both are ints.
    EXPECT_EQ(LayerManager::PinsLayerMask(), 1 << LayerManager::PinMovementLayer());
    EXPECT_EQ(LayerManager::MudPhysicsLayerMask(), 1 << LayerManager::MudPhysicsLayer());
    EXPECT_EQ(LayerManager::MudBorderLayerMask(), 1 << LayerManager::MudBorderLayer());
}

// With bounds 1 and 2, a vector of length 5 is scaled by 2/5, so (3, 4) becomes (1.2, 1.6). One of
// length 0.5 is scaled by 2 up to the lower bound. Length 1 sits on the bound and is unchanged.
// The zero vector has no direction to stretch along and stays zero, below the minimum.
TEST(Vector3Util, ClampMagnitudeKeepsTheLengthWithinItsBounds) {
    struct Case {
        Vector3 in, out;
    } cases[] = {{{3.f, 4.f, 0.f}, {1.2f, 1.6f, 0.f}},
                 {{0.3f, 0.4f, 0.f}, {0.6f, 0.8f, 0.f}},
                 {{0.6f, 0.8f, 0.f}, {0.6f, 0.8f, 0.f}},
                 {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}}};
    for (const auto& c : cases) {
        const Vector3 r = Utils::Vector3Util::ClampMagnitude(c.in, 1.f, 2.f);
        EXPECT_NEAR(r.x, c.out.x, 1e-6f);
        EXPECT_NEAR(r.y, c.out.y, 1e-6f);
        EXPECT_NEAR(r.z, c.out.z, 1e-6f);
        // Normalising the zero vector would divide zero by zero, so the last case must not yield
        // NaN.
        EXPECT_FALSE(std::isnan(r.x));
    }
}

TEST(DateTimeExtension, CountsWholeSecondsFromTheEpoch) {
    using Vexo::HelperClasses::DateTimeExtension;
    // One full day after the epoch is 24 * 3600 = 86400 seconds.
    EXPECT_EQ(DateTimeExtension::ToUnixTimestamp(engine::DateTime(1970, 1, 2, 0, 0, 0, engine::DateTimeKind::Utc)),
              86400);
    // Multiplying before dividing keeps the tick count exact: three halves of a second, 1.5 s,
    // which must give 1 and not round to 2.
    EXPECT_EQ(DateTimeExtension::ToUnixTimestamp(
                  engine::DateTime::UnixEpoch().AddTicks(engine::TimeSpan::TicksPerSecond * 3 / 2)),
              1)
        << "the fraction is dropped";
    EXPECT_EQ(DateTimeExtension::FromUnixTimestamp(0), DateTimeExtension::EpochTime());
    EXPECT_EQ(DateTimeExtension::FromUnixTimestamp(86400).Day(), 2);
}

// The solid has a base of area 1/2 and a height of 1, so its volume is 1/2 * 1 / 3 = 1/6.
TEST(MeshVolume, AUnitTetrahedronHoldsOneSixth) {
    using Vexo::HelperClasses::MeshVolume;
    const std::vector<Vector3> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Wound consistently: every face turns the same way seen from outside.
    const std::vector<int> triangles = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    // The sign of the result may depend on the winding direction, so only its size is compared for
    // the list overload.
    EXPECT_NEAR(std::fabs(MeshVolume::Calculate(vertices, triangles, 1.f)), 1.f / 6.f, 1e-6f);
    // The last argument multiplies the volume once. It is not a length scale, which would give 8/6
    // here instead of 2/6.
    EXPECT_NEAR(std::fabs(MeshVolume::Calculate(vertices, triangles, 2.f)), 2.f / 6.f, 1e-6f);

    // The same four faces are split over two submeshes, so the mesh overload has to add up both of
    // them. It is compared without fabs and must therefore be positive for this winding.
    engine::render::Mesh mesh;
    mesh.SetVertices(vertices);
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({0, 2, 1, 0, 1, 3}, 0);
    mesh.SetTriangles({0, 3, 2, 1, 2, 3}, 1);
    EXPECT_NEAR(MeshVolume::Calculate(mesh, 1.f), 1.f / 6.f, 1e-6f);
}

TEST(ProceduralCylinder, BuildsCapsAndASideAroundTheAxis) {
    // The arguments are height 2, radius 0.5 and 12 segments, as the bounds below confirm.
    const auto mesh = Vexo::HelperClasses::ProceduralCylinder::Create(2.f, 0.5f, 12);
    EXPECT_EQ(mesh->VertexCount(), 4 * 12 + 4);
    // 144 indices make 48 triangles, four per segment. That fits two for each side quad and one
    // for each cap.
    EXPECT_EQ(mesh->Triangles().size(), 12u * 3 * 4);
    // The base stands at y 0 and the top at the full height, so the pivot is at the bottom and not
    // in the middle.
    EXPECT_NEAR(mesh->Bounds().Min().y, 0.f, 1e-6f);
    EXPECT_NEAR(mesh->Bounds().Max().y, 2.f, 1e-6f);
    EXPECT_NEAR(mesh->Bounds().Max().x, 0.5f, 1e-6f);
    // The expected value is the volume of a 12-sided prism, not of a round cylinder: 0.5 * 12 *
    // 0.25 * sin(30 degrees) * 2 = 1.5, against about 1.57. A missing or flipped face would change
    // the sum.
    EXPECT_NEAR(Vexo::HelperClasses::MeshVolume::Calculate(*mesh, 1.f),
                0.5f * 12 * 0.25f * std::sin(2.f * 3.14159265f / 12) * 2.f, 1e-4f)
        << "a closed, consistently wound prism";
}

// Children leave the parent at once but are destroyed later. The count is 0 straight after the
// call, while the child can still be asked whether it is being destroyed until the world steps.
TEST(DestroyAllChildren, RemovesEveryChildAndNothingElse) {
    engine::testing::World world;
    SceneObject& parent = SceneObject::Create("parent");
    // A parent without children is accepted and nothing changes.
    Modules::General::HelperClasses::RunaExtensions::DestroyAllChildren(parent);
    EXPECT_EQ(parent.ChildCount(), 0u);
    SceneObject& a = parent.CreateChild("a");
    a.CreateChild("grandchild");
    parent.CreateChild("b");
    Modules::General::HelperClasses::RunaExtensions::DestroyAllChildren(parent.GetTransform());
    EXPECT_EQ(parent.ChildCount(), 0u);
    // This has to be read before the step below, after which the child can no longer be found and
    // the reference should not be used.
    EXPECT_TRUE(a.IsDestroying());
    world.Step();
    EXPECT_EQ(engine::scene::Runtime::Current().FindByName("a"), nullptr);
    EXPECT_NE(engine::scene::Runtime::Current().FindByName("parent"), nullptr);
}

TEST(ReadOnlyListExtension, ContainsAndWhereKeepListOrder) {
    using Vexo::HelperClasses::ReadOnlyListExtension;
    const std::vector<int> list = {4, 1, 3, 2};
    EXPECT_TRUE(ReadOnlyListExtension::Contains(list, 3));
    EXPECT_FALSE(ReadOnlyListExtension::Contains(list, 5));
    // The even values come back as 4, 2, the order in which they stand in the list, and not
    // sorted.
    EXPECT_EQ(ReadOnlyListExtension::Where(list, [](int v) { return v % 2 == 0; }), (std::vector<int>{4, 2}));
}

}  // namespace PuzzleTest

namespace PuzzleTest {

// The component does its work on waking. The object is switched off first so that the collider to
// ignore can be assigned before that happens.
TEST(IgnoreCollisions, StopsItsColliderCollidingWithTheOtherWhenItWakes) {
    engine::testing::World world;
    SceneObject& other = SceneObject::Create("other");
    auto& otherBox = other.AddComponent<engine::physics3d::BoxCollider>();
    SceneObject& own = SceneObject::Create("own");
    own.SetActive(false);
    auto& ownBox = own.AddComponent<engine::physics3d::BoxCollider>();
    own.AddComponent<HelperClasses::IgnoreCollisions>().with = &otherBox;
    // Adding the component and setting its field must change nothing yet, which ties the effect to
    // the activation below.
    EXPECT_FALSE(engine::physics3d::Physics::GetIgnoreCollision(ownBox, otherBox));
    own.SetActive(true);
    EXPECT_TRUE(engine::physics3d::Physics::GetIgnoreCollision(ownBox, otherBox));
}

// The helper drives the global time scale from 1 to 0.3 and back. The physics step follows it in
// proportion, 0.02 * 0.3 = 0.006, so physics keeps the same number of steps per rendered second
// while time runs slowly.
TEST(SlowMotionHelper, EasesTheTimeScaleDownHoldsAndComesBack) {
    engine::testing::World world;
    Vexo::HelperClasses::SlowMotionHelper helper;
    helper.Run();
    world.Advance(0.6, 0.01f);  // the ease down takes 0.2 s of the slowing scaled time
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.3f);
    EXPECT_NEAR(engine::Time::FixedDeltaTime(), 0.006f, 1e-6f);
    world.Advance(3.0, 0.01f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_NEAR(engine::Time::FixedDeltaTime(), 0.02f, 1e-6f);

    helper.Run();
    // After 0.1 the ease down is still running, so Clear interrupts a live tween and has to
    // restore the scale at once.
    world.Advance(0.1, 0.01f);
    helper.Clear();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    // A tween that survived Clear would write the scale again within this time.
    world.Advance(0.5, 0.01f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f) << "its tweens are gone";
}

}  // namespace PuzzleTest

namespace PuzzleTest {

TEST(RandomAnimationOnEnable, DrawsAStateIndexEachTimeItIsEnabled) {
    engine::testing::World world;
    // A fixed seed makes the sequence of draws the same on every run.
    engine::Random::InitState(7);
    SceneObject& prop = SceneObject::Create("prop");
    prop.SetActive(false);
    auto& animator = prop.AddComponent<engine::anim::Animator>();
    auto controller = std::make_shared<engine::anim::RuntimeAnimatorController>();
    engine::anim::AnimatorControllerParameter index;
    // The component writes an integer parameter of this name, so the controller has to declare it
    // and be set before the object is first enabled.
    index.name = "Index";
    index.type = engine::anim::AnimatorControllerParameterType::Int;
    controller->parameters.push_back(index);
    animator.SetController(controller);
    prop.AddComponent<Vexo::HelperClasses::RandomAnimationOnEnable>().statesCount = 3;
    std::set<int> drawn;
    // With three equally likely states, 40 draws would miss a given one with a chance of about one
    // in ten million. Switching off at the end of each round is what makes the next activation
    // count as a new enable.
    for (int i = 0; i < 40; ++i) {
        prop.SetActive(true);
        drawn.insert(animator.GetInteger("Index"));
        prop.SetActive(false);
    }
    // The count is an exclusive upper bound: 3 states give the indices 0, 1 and 2.
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

}  // namespace PuzzleTest
