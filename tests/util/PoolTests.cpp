/*
 * Covers the pool that hands out scene objects, components and plain C++ objects through one
 * interface. Units taken from it sit under a work anchor and go back under an inactive idle
 * anchor, and the tests follow them by parent, by address and by CreatedCount. The fixture takes
 * the manager first and the default pool from it, so both belong to the world built for that test.
 */
#include <gtest/gtest.h>

#include "engine/core/base/Log.h"
#include "tests/support/World.h"
#include "util/Pool/PoolManager.h"

using namespace engine::scene;
using Modules::General::Pool::IPoolRestorable;
using Modules::General::Pool::Pool;
using Modules::General::Pool::PoolManager;

namespace {

// Counts Restore calls, so a test can tell a real return from a repeated or a silent one.
struct Bullet : Component, IPoolRestorable {
    int restores = 0;
    void Restore() override { ++restores; }
};

// Neither a scene object nor a component. The nonzero default lets a test see that a copy carries
// the template's data.
struct Plain {
    int value = 4;
};

struct PoolTest : ::testing::Test {
    engine::testing::World world;
    PoolManager& manager = PoolManager::Instance();
    Pool& pool = manager.GetDefaultPool();
    SceneObject& blueprint = SceneObject::Create("Bullet");
    PoolTest() { blueprint.AddComponent<Bullet>(); }
};

TEST_F(PoolTest, ManagerBuildsTheAnchors) {
    SceneObject* root = world.Runtime().FindByName("PoolManager");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(&manager.WorkAnchor().GetSceneObject(), root->Find("Work"));
    // The idle anchor is inactive, so whatever is parked beneath it is inactive in the hierarchy
    // as well.
    EXPECT_FALSE(manager.IdleAnchor().GetSceneObject().ActiveSelf());
    // Asking for a name already in use returns the existing pool, whereas GetPool only looks and
    // gives null for an unknown name.
    EXPECT_EQ(&manager.MakePool("Pool"), &pool);
    EXPECT_EQ(manager.GetPool("Other"), nullptr);
}

TEST_F(PoolTest, TakeReturnTakeReusesTheUnit) {
    SceneObject* a = pool.TakeSceneNode(&blueprint);
    SceneObject* b = pool.TakeSceneNode(&blueprint);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.CreatedCount(), 2);
    EXPECT_EQ(a->Parent(), &manager.WorkAnchor().GetSceneObject());

    EXPECT_TRUE(pool.Restore(a));
    EXPECT_EQ(a->Parent(), &manager.IdleAnchor().GetSceneObject());
    EXPECT_FALSE(a->ActiveInHierarchy());
    EXPECT_EQ(a->GetComponent<Bullet>()->restores, 1);
    EXPECT_TRUE(pool.Restore(a));  // already idle: nothing happens
    EXPECT_EQ(a->GetComponent<Bullet>()->restores, 1);

    EXPECT_EQ(pool.TakeSceneNode(&blueprint), a);
    // The count follows units made, not takes: the third take reused the first unit, so it stays
    // at 2.
    EXPECT_EQ(pool.CreatedCount(), 2);
    EXPECT_FALSE(pool.Restore(&blueprint));  // never made by the pool
}

TEST_F(PoolTest, ComponentsAndPlainObjects) {
    const Bullet* templateBullet = blueprint.GetComponent<Bullet>();
    // A component serves as template too: the result is the matching component on a copy of its
    // object.
    Bullet* bullet = pool.TakeObject(templateBullet);
    ASSERT_NE(bullet, nullptr);
    EXPECT_NE(bullet, templateBullet);
    // Set by template after the copy was taken, and still honoured for that copy: it goes back
    // without its Restore being called.
    pool.SetRestoreComponentsForObject(templateBullet, false);
    EXPECT_TRUE(pool.Restore(bullet));
    EXPECT_EQ(bullet->restores, 0);

    const Plain plainTemplate;
    Plain* plain = pool.TakeObject(&plainTemplate);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->value, 4);
    EXPECT_TRUE(pool.Restore(plain));
    EXPECT_EQ(pool.TakeObject(&plainTemplate), plain);
}

TEST_F(PoolTest, ClearKeepsGroupsWithWorkingUnits) {
    SceneObject* working = pool.TakeSceneNode(&blueprint);
    SceneObject* idle = pool.TakeSceneNode(&blueprint);
    pool.Restore(idle);
    // Without the flag only the idle unit is destroyed, taking the count from 2 to 1. With true,
    // further down, the pool goes even though a unit is still working.
    manager.ClearPool("Pool", false);
    EXPECT_EQ(manager.GetPool("Pool"), &pool);  // a working unit keeps it
    EXPECT_EQ(pool.CreatedCount(), 1);
    EXPECT_TRUE(idle->IsDestroying());
    EXPECT_FALSE(working->IsDestroying());

    manager.ClearPool("Pool", true);
    EXPECT_EQ(manager.GetPool("Pool"), nullptr);
}

TEST_F(PoolTest, IdleObjectDestroyedElsewhereIsNotHandedOut) {
    SceneObject* a = pool.TakeSceneNode(&blueprint);
    pool.Restore(a);
    // Kills the parked unit without telling the pool. The next take has to pass over it and make a
    // new one, and the count is 1 because the dead unit no longer counts.
    DestroyImmediate(a);
    SceneObject* fresh = pool.TakeSceneNode(&blueprint);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_EQ(pool.CreatedCount(), 1);
}

TEST_F(PoolTest, AWorkingObjectDestroyedInAnEarlierFrameCountsForNothing) {
    SceneObject* a = pool.TakeSceneNode(&blueprint);
    Bullet* bullet = pool.TakeObject(blueprint.GetComponent<Bullet>());
    // Fetched while the component is alive, since it cannot be asked for its object after the
    // sweep.
    SceneObject* bulletObject = &bullet->GetSceneObject();
    Destroy(a);
    Destroy(bulletObject);
    world.Step();  // freed by the sweep: the pool must not read them
    EXPECT_FALSE(pool.Restore(a));
    EXPECT_FALSE(pool.Restore(bullet));
    EXPECT_EQ(pool.CreatedCount(), 0);
    // No working unit is left, so clearing without the work list drops the groups and the pool.
    manager.ClearPool("Pool", false);
    EXPECT_EQ(manager.GetPool("Pool"), nullptr);
}

TEST_F(PoolTest, NoTemplateGivesNothing) {
    EXPECT_EQ(pool.TakeSceneNode(nullptr), nullptr);
    EXPECT_EQ(pool.CreatedCount(), 0);
}

}  // namespace
