/*
 * Checks transform arithmetic: world poses through a parent, reparenting, movement and rotation,
 * and the parent changes that are refused. Positions are chosen so that each expected value can be
 * worked out by hand. Parents are moved after a child's pose has been read, so a stale cached
 * matrix would show up as a wrong position.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"

using namespace scenetest;
using engine::Quaternion;
using engine::Vector3;
using engine::testing::World;

namespace {

// Compares each axis with a small tolerance, since rotations leave rounding errors.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldPoseThroughParentsAndCacheInvalidation) {
    World world;
    auto& p = SceneObject::Create("p").GetTransform();
    auto& c = p.GetSceneObject().CreateChild("c").GetTransform();
    p.SetPosition({1, 0, 0});
    p.SetRotation(Quaternion::Euler(0, 90, 0));
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});
    ExpectNear(c.Position(), {3, 0, 0});  // forward of a 90° yaw is +x, scaled by 2
    ExpectNear(c.Forward(), {1, 0, 0});
    ExpectNear(c.LossyScale(), {2, 2, 2});
    ExpectNear(c.InverseTransformPoint(c.Position()), {0, 0, 0});
    // The same steps backwards: minus the position gives (2, 0, 0), the yaw undone gives (0, 0,
    // 2), and dividing by the scale gives (0, 0, 1).
    ExpectNear(p.InverseTransformPoint({3, 0, 0}), {0, 0, 1});
    // A direction is rotated only, while the vector on the next line is scaled as well; neither
    // gets the position added.
    ExpectNear(p.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(p.TransformVector({0, 0, 1}), {2, 0, 0});
    p.SetPosition({0, 5, 0});  // the cached child matrix must follow
    ExpectNear(c.Position(), {2, 5, 0});
    ExpectNear((c.WorldToLocalMatrix() * c.LocalToWorldMatrix()).MultiplyPoint({4, 5, 6}), {4, 5, 6});
}

TEST(Transform, SetParentKeepsWorldByDefaultOrLocalWhenAsked) {
    World world;
    auto& p = SceneObject::Create("p").GetTransform();
    p.SetPosition({10, 0, 0});
    p.SetLocalScale({2, 2, 2});
    auto& a = SceneObject::Create("a").GetTransform();
    a.SetPosition({1, 1, 1});
    a.SetParent(&p);
    ExpectNear(a.Position(), {1, 1, 1});
    // The world position is kept by solving for the local one: (1 - 10) / 2 = -4.5 on x and 1 / 2
    // = 0.5 on the other axes.
    ExpectNear(a.LocalPosition(), {-4.5f, 0.5f, 0.5f});
    ExpectNear(a.LossyScale(), {1, 1, 1});
    auto& b = SceneObject::Create("b").GetTransform();
    b.SetPosition({1, 1, 1});
    b.SetParent(&p, false);
    ExpectNear(b.LocalPosition(), {1, 1, 1});
    // Here the local position is kept instead, so the world one moves: 10 + 2 * 1 = 12 on x and 2
    // * 1 = 2 on the others.
    ExpectNear(b.Position(), {12, 2, 2});
}

TEST(Transform, TranslateRotateLookAt) {
    World world;
    auto& t = SceneObject::Create("t").GetTransform();
    t.Rotate({0, 90, 0});
    // Moves along the object's own axes by default; after the 90° yaw its forward is world +x.
    t.Translate({0, 0, 1});
    ExpectNear(t.Position(), {1, 0, 0});
    t.Translate({0, 0, 1}, Space::World);
    ExpectNear(t.Position(), {1, 0, 1});
    t.LookAt(Vector3(1, 0, 5));
    ExpectNear(t.Forward(), {0, 0, 1});
    // Turns the position (1, 0, 1) about the y axis to (1, 0, -1) and turns the object with it, so
    // its yaw goes from 0 to 90.
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t.Position(), {1, 0, -1});
    EXPECT_NEAR(t.EulerAngles().y, 90.f, 1e-3f);
    t.SetLocalEulerAngles({0, 0, 30});
    EXPECT_NEAR(t.LocalEulerAngles().z, 30.f, 1e-3f);
}

TEST(Transform, RefusesCyclesAndDetachedRootsCannotJoinTheScene) {
    World world;
    engine::CaptureLog log;
    auto& p = SceneObject::Create("p");
    auto& c = p.CreateChild("c");
    // Refused with a log message and no exception; p stays a root.
    p.GetTransform().SetParent(&c.GetTransform());
    EXPECT_EQ(p.Parent(), nullptr);
    EXPECT_TRUE(log->Contains("a child of itself"));
    auto detached = SceneObject::CreateDetached("d");
    // A detached root throws instead of logging when it is put under an object of the scene.
    EXPECT_THROW(detached->GetTransform().SetParent(&p.GetTransform()), engine::InvalidOperationException);
}

}  // namespace
