/*
 * Runs the older pool from end to end: cloning through ObjectPoolHelper, parking and reuse,
 * filling on the first frame, and the manager's lookup from blueprint to pool. Listener components
 * append each callback to one shared list, and the first test compares that list to learn both the
 * order of the callbacks and which objects hear them. The fixture empties the list and then builds
 * the template, a "Coin" with a "Spark" child, so each test starts from the same state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/World.h"
#include "util/Obsolete/IPoolCallback.h"
#include "util/Obsolete/PoolManager.h"
#include "util/Obsolete/PoolableObjectInfo.h"

using namespace engine::scene;
using namespace Modules::General::Obsolete;

namespace {

// A function-local static, so listeners on cloned objects write to the same list as those on the
// blueprint. It outlives a single test, which is why the fixture clears it.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

struct Listener : Component, IPoolCallback {
    // Carried over from the blueprint to its copies: the entries expected from a clone, such as
    // "root:create", begin with the tag set on the template.
    std::string tag;
    void OnCreateFromPool() override { Heard().push_back(tag + ":create"); }
    void OnReturnToPool() override { Heard().push_back(tag + ":return"); }
    void OnPop() override { Heard().push_back(tag + ":pop"); }
    void OnPush() override { Heard().push_back(tag + ":push"); }
};

struct ObsoletePoolTest : ::testing::Test {
    // Declared ahead of blueprint because members initialise in declaration order, and the world
    // has to stand before SceneObject::Create runs.
    engine::testing::World world;
    SceneObject& blueprint = SceneObject::Create("Coin");
    ObsoletePoolTest() {
        Heard().clear();
        blueprint.AddComponent<Listener>().tag = "root";
        blueprint.CreateChild("Spark").AddComponent<Listener>().tag = "child";
    }
};

TEST_F(ObsoletePoolTest, CloneThroughAutoCreatedPoolAndBack) {
    SceneObject& copy = ObjectPoolHelper::Clone(blueprint, true);
    EXPECT_EQ(copy.Name(), "Coin");
    auto* info = copy.GetComponent<PoolableObjectInfo>();
    ASSERT_NE(info, nullptr);
    ObjectPool* pool = info->poolReference.Get();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Name(), "CoinPool");
    EXPECT_TRUE(pool->autoExtend);
    EXPECT_EQ(PoolManager::Instance().FindPool(blueprint), pool);
    // Creation is announced to the whole hierarchy, root first, while the pop is heard by the root
    // alone. The return and push below split the same way.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"root:create", "child:create", "root:pop"}));

    Heard().clear();
    ObjectPoolHelper::ReturnToPool(copy);
    EXPECT_TRUE(info->inPool);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(copy.GetTransform().Position(), ObjectPool::ParkingPosition);
    EXPECT_EQ(pool->GetObjectsCount(), 1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"root:return", "child:return", "root:push"}));
    ObjectPoolHelper::ReturnToPool(copy);  // parked already: nothing
    EXPECT_EQ(pool->GetObjectsCount(), 1);

    SceneObject& again = ObjectPoolHelper::Clone(blueprint, true);
    // The same address shows that the parked copy was reused. The pool's count goes from 1 back to
    // 0 with it.
    EXPECT_EQ(&again, &copy);
    EXPECT_TRUE(again.ActiveSelf());
    EXPECT_EQ(pool->currentCount, 0);
}

TEST_F(ObsoletePoolTest, EmptyPoolWithoutExtendFallsBackToAPlainCopy) {
    SceneObject& holder = SceneObject::Create("Holder");
    ObjectPool& pool = holder.AddComponent<ObjectPool>();
    pool.blueprint = &blueprint;
    // The blueprint is set, so the null result comes from an empty pool that may not extend.
    EXPECT_EQ(pool.Pop(), nullptr);

    SceneObject& pooled = ObjectPoolHelper::Clone(blueprint, true);
    // Points the copy at the empty pool instead of the one it came from, so the next Clone has
    // nothing to pop and must copy the object itself.
    pooled.GetComponent<PoolableObjectInfo>()->poolReference = &pool;
    SceneObject& plain = ObjectPoolHelper::Clone(pooled, false);  // its pool is empty and does not extend
    EXPECT_NE(&plain, &pooled);
    EXPECT_EQ(plain.Name(), "Coin");

    SceneObject& stranger = SceneObject::Create("Stranger");
    ObjectPoolHelper::ReturnToPool(stranger);  // not pooled: destroyed
    EXPECT_TRUE(stranger.IsDestroying());
}

TEST_F(ObsoletePoolTest, PreInstantiatesOnFirstFrameAndThrowsWithoutTemplate) {
    SceneObject& holder = SceneObject::Create("Holder");
    ObjectPool& pool = holder.AddComponent<ObjectPool>();
    pool.blueprint = &blueprint;
    pool.preInstantiateCount = 2;
    // The pool fills during the first frame, not when the component is added. The two copies hang
    // under the holder, hence its child count of 2.
    world.Step();
    EXPECT_EQ(pool.GetObjectsCount(), 2);
    EXPECT_EQ(holder.ChildCount(), 2u);

    SceneObject& emptyHolder = SceneObject::Create("Empty");
    ObjectPool& empty = emptyHolder.AddComponent<ObjectPool>();
    // With nothing stored, extending means copying the blueprint, and there is none. The exception
    // text ends with the name of the holder object.
    empty.autoExtend = true;
    try {
        empty.Pop();
        ADD_FAILURE() << "no throw";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Missing blueprint in pool : Empty");
    }
}

TEST_F(ObsoletePoolTest, DestroyedCopiesAndTemplatesCountForNothing) {
    SceneObject& first = ObjectPoolHelper::Clone(blueprint, true);
    SceneObject& second = ObjectPoolHelper::Clone(blueprint, true);
    ObjectPool* pool = first.GetComponent<PoolableObjectInfo>()->poolReference.Get();
    ASSERT_NE(pool, nullptr);
    pool->Push(first);
    pool->Push(first);  // parked already: refused, or it would be handed out twice
    pool->Push(second);
    EXPECT_EQ(pool->GetObjectsCount(), 2);
    // Takes effect at once, so the count falls from 2 to 1 without a frame passing, and the Pop
    // below returns the surviving copy.
    DestroyImmediate(&second);
    EXPECT_EQ(pool->GetObjectsCount(), 1);
    EXPECT_EQ(pool->Pop(), &first);
    EXPECT_EQ(pool->GetObjectsCount(), 0);

    // A template destroyed in an earlier frame is looked up without being read.
    SceneObject& other = SceneObject::Create("Gem");
    PoolManager& manager = PoolManager::Instance();
    ObjectPool& gemPool = manager.PoolForObject(other);
    EXPECT_EQ(manager.FindPool(other), &gemPool);
    const SceneObject* gone = &other;
    Destroy(&other);
    // Destroy is deferred, so a frame has to pass before the manager's entry refers to an object
    // that is gone.
    world.Step();
    EXPECT_EQ(manager.FindPool(*gone), nullptr);
}

TEST_F(ObsoletePoolTest, ManagerCollectsChildPoolsOnWake) {
    SceneObject& managerObject = SceneObject::Create("Managers");
    // Kept inactive while the pools are attached, so the manager wakes only at SetActive(true),
    // when both children and their blueprints are in place to be collected.
    managerObject.SetActive(false);
    ObjectPool& a = managerObject.CreateChild("A").AddComponent<ObjectPool>();
    a.blueprint = &blueprint;
    managerObject.CreateChild("B").AddComponent<ObjectPool>().blueprint = &blueprint;  // duplicate: ignored
    PoolManager& manager = managerObject.AddComponent<PoolManager>();
    managerObject.SetActive(true);
    // Both pools are listed, but the lookup by blueprint answers with the first. Removing that one
    // leaves no match: the duplicate does not step into its place.
    EXPECT_EQ(manager.Pools().size(), 2u);
    EXPECT_EQ(manager.FindPool(blueprint), &a);
    EXPECT_EQ(&PoolManager::Instance(), &manager);
    manager.RemoveObjectPool(a);
    EXPECT_EQ(manager.FindPool(blueprint), nullptr);
}

}  // namespace
