// Templates from content/: loading holds a never-woken tree; Instantiate copies it with the
// references inside remapped, it runs frames on the virtual clock and is destroyed cleanly.
#include <gtest/gtest.h>

#include "ContentTestTypes.h"
#include "engine/content/ContentManager.h"
#include "engine/core/math/Mathf.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

namespace contenttest {
namespace {

// The tests rely on this shape: a root named Pump_Red_2 with a Valve, a child Nozzle with a Pipe,
// and an inactive child Hidden whose child Deep has another Pipe.
constexpr const char* kPump = "Tests/Blueprints/Pump";

// Follows one copy through its whole life: load, instantiate, three frames, destroy, sweep. The
// template is checked again at the end to show that none of this reached it.
TEST(ContentTemplate, InstantiatesWithReferencesRemappedRunsFramesAndDestroysCleanly) {
    ContentWorld w;
    auto pump = ContentManager::Load<SceneObject>(kPump);
    ASSERT_TRUE(pump) << LogText(w.log);
    // Has to be checked before Instantiate, because the copy's wake calls go into this same list.
    EXPECT_TRUE(Calls().empty()) << "a template never wakes";
    EXPECT_FALSE(pump->IsInScene());

    SceneObject& clone = scene::Instantiate(pump.get());
    EXPECT_EQ(clone.Name(), "Pump_Red_2(Clone)");
    Valve* valve = clone.GetComponent<Valve>();
    ASSERT_NE(valve, nullptr);
    SceneObject* nozzle = clone.Find("Nozzle");
    SceneObject* deep = clone.Find("Hidden/Deep");
    ASSERT_TRUE(nozzle && deep);
    // Every reference points into the copy, the inactive branch included.
    EXPECT_EQ(valve->target.Get(), nozzle->GetComponent<Pipe>());
    ASSERT_EQ(valve->targets.size(), 2u);
    EXPECT_EQ(valve->targets[0].Get(), nozzle->GetComponent<Pipe>());
    EXPECT_EQ(valve->targets[1].Get(), deep->GetComponent<Pipe>());
    EXPECT_EQ(valve->nozzle.Get(), nozzle);
    EXPECT_EQ(valve->pivot.Get(), &nozzle->GetTransform());
    // Assets stay shared.
    EXPECT_EQ(valve->data, ContentManager::Load<PumpData>("Tests/Data/Data_Pump"));
    EXPECT_EQ(valve->spawn, ContentManager::Load<SceneObject>("Tests/Blueprints/Drop"));
    // The list is exact, order included: the root's Valve wakes before the child's Pipe, and
    // Deep's Pipe is absent because its parent Hidden is inactive.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Pump_Red_2(Clone).Valve.OnWake", "Nozzle.Pipe.OnWake"}));

    w.world.Step(3);
    EXPECT_EQ(valve->updates, 3);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Nozzle.Pipe.OnUpdate"), 3);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Deep.Pipe.OnUpdate"), 0) << "inactive branch";

    // Both handles are taken before Destroy, since the raw valve pointer must not be used once the
    // sweep has run. A Ref turns false when its object is gone.
    Ref<Valve> handle(valve);
    Ref<Pipe> target = valve->target;
    w.world.Runtime().Destroy(&clone);
    EXPECT_TRUE(handle) << "alive until the end-of-frame sweep";
    w.world.Step();
    EXPECT_FALSE(handle);
    // The Pipe sits on a child, so this shows that destroying the root takes the children with it.
    EXPECT_FALSE(target);
    // The template keeps its own references, unwoken.
    Valve* original = pump->GetComponent<Valve>();
    EXPECT_EQ(original->target.Get(), pump->Find("Nozzle")->GetComponent<Pipe>());
    EXPECT_FALSE(original->HasWoken());
    EXPECT_EQ(w.log->Count(LogLevel::Error), 0u) << LogText(w.log);
}

TEST(ContentTemplate, ReadsNamesPoseLayerAndActivityAndCopiesStayIndependent) {
    ContentWorld w;
    auto pump = ContentManager::Load<SceneObject>(kPump);
    ASSERT_TRUE(pump);
    const scene::Transform& t = pump->GetTransform();
    EXPECT_EQ(t.LocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 2));
    // The angle gets a tolerance where position and scale are compared exactly, because it is
    // worked out from the stored rotation.
    EXPECT_NEAR(t.LocalEulerAngles().z, 90.f, 1e-3f);
    EXPECT_EQ(pump->Layer(), 4);
    EXPECT_FALSE(pump->Find("Hidden")->ActiveSelf());
    EXPECT_EQ(pump->GetComponent<Valve>()->angle, 45.f);
    // Find and GetComponent reach into the inactive branch too.
    EXPECT_EQ(pump->Find("Hidden/Deep")->GetComponent<Pipe>()->length, 5);

    // A pose passed to Instantiate replaces the template's own: a lands at (10, 0, 0), while b,
    // made without one, keeps the template's (1, 2, 0).
    SceneObject& a = scene::Instantiate(pump.get(), Vector3(10, 0, 0), Quaternion::Identity());
    SceneObject& b = scene::Instantiate(pump.get());
    EXPECT_EQ(a.GetTransform().Position(), Vector3(10, 0, 0));
    EXPECT_EQ(b.GetTransform().LocalPosition(), Vector3(1, 2, 0));
    EXPECT_NE(a.GetComponent<Valve>()->target.Get(), b.GetComponent<Valve>()->target.Get());
    EXPECT_FALSE(b.Find("Hidden")->ActiveSelf());
    // Takes effect at once, with no Step. The reference in b must survive it, which it would not
    // if both copies shared one Pipe.
    w.world.Runtime().DestroyImmediate(&a);
    EXPECT_TRUE(b.GetComponent<Valve>()->target);
}

TEST(ContentTemplate, ComponentTypeGivesTheComponentOnTheRoot) {
    ContentWorld w;
    auto valve = ContentManager::Load<Valve>(kPump);
    ASSERT_TRUE(valve);
    // Loading by component and loading by object lead to the same tree, not to two separate ones.
    EXPECT_EQ(&valve->GetSceneObject(), ContentManager::Load<SceneObject>(kPump).get());
    // A component only a child has is not the root's: null, logged once.
    EXPECT_EQ(ContentManager::Load<Pipe>(kPump), nullptr);
    EXPECT_EQ(ContentManager::Load<Pipe>(kPump), nullptr);
    EXPECT_EQ(w.log->Count(LogLevel::Error), 1u) << LogText(w.log);
    // Instantiating a component copies its whole object.
    Valve& copy = scene::Instantiate(valve.get());
    // The copy's target lies under the copy's own Nozzle, so the children were cloned and remapped
    // along with the component that was passed in.
    EXPECT_EQ(copy.target.Get(), copy.GetSceneObject().Find("Nozzle")->GetComponent<Pipe>());
}

TEST(ContentTemplate, ComponentsAreBuiltOnceEachAndCopiedOnlyByInstantiate) {
    ContentWorld w;
    // The counter is static and outlives a single test, so it is zeroed before the load that is to
    // be measured.
    Constructions::count = 0;
    auto ordered = ContentManager::Load<SceneObject>("Tests/Blueprints/Ordered");
    ASSERT_TRUE(ordered);
    // One construction for the load and one more for the copy. A temporary component built along
    // the way would push either count higher.
    EXPECT_EQ(Constructions::count, 1);
    scene::Instantiate(ordered.get());
    EXPECT_EQ(Constructions::count, 2);
}

TEST(ContentTemplate, RegistryExecutionOrderDecidesWakeOrder) {
    ContentWorld w;
    auto ordered = ContentManager::Load<SceneObject>("Tests/Blueprints/Ordered");
    ASSERT_TRUE(ordered);
    scene::Instantiate(ordered.get());
    // Both components sit on one object, so the hierarchy can't settle which wakes first. The
    // exact list fails if Pipe wakes before Early.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Ordered(Clone).Early.OnWake", "Ordered(Clone).Pipe.OnWake"}));
}

}  // namespace
}  // namespace contenttest
