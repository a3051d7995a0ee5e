/*
 * Checks how scene objects die and what a frame runs, in which order. Destroy only marks an
 * object, and the next Step removes it, while DestroyImmediate acts at once; Refs and Owners show
 * from outside when the death takes effect. Callbacks are recorded in a shared log that Take reads
 * and empties, so tests call it before the action to drop earlier entries. Execution orders and
 * pre-scene hooks are static and are cleared by the tests that set them.
 */
#include <gtest/gtest.h>

#include <map>
#include <unordered_set>

#include "SceneTestSupport.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/MainThreadQueue.h"
#include "engine/core/base/Time.h"

using namespace scenetest;
using engine::testing::World;

namespace {

// Registers itself in a static slot while it wakes, like a scene singleton.
struct Singleton : Component {
    // One slot for the whole process, so it has to be reset when the component dies or it would
    // dangle into the next test.
    static inline Singleton* instance = nullptr;
    void OnWake() override { instance = this; }
    // Clears the slot only while it still points here, so the death of an older instance does not
    // wipe out a newer one.
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

TEST(WakeInsideAdd, SingletonIsRegisteredBeforeAddReturnsAndNestedAddWakesToo) {
    World world;
    Take();
    auto& o = SceneObject::Create("Root");
    Singleton& s = o.AddComponent<Singleton>();
    EXPECT_EQ(Singleton::instance, &s);

    auto& outer = o.AddComponent<Probe>("outer");
    EXPECT_TRUE(outer.HasWoken());
    auto& host = SceneObject::Create("host");
    // While the host is inactive its components do not wake, which leaves time to set onWake
    // before the wake that SetActive(true) sets off.
    host.SetActive(false);
    auto& p = host.AddComponent<Probe>("A");
    p.onWake = [](Probe& self) { self.GetSceneObject().AddComponent<Quiet>("B"); };
    Take();
    host.SetActive(true);
    // B is added in the middle of A's wake and runs both its wake and its enable before
    // AddComponent returns, so A is enabled last.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnWake", "B.OnWake", "B.OnEnable", "A.OnEnable"}));
}

TEST(Destroy, HandleAliveInTheSameFrameAndNullInTheNext) {
    World world;
    auto& o = SceneObject::Create("o");
    auto& c = o.AddComponent<Probe>("c");
    Ref<SceneObject> obj(o);
    Ref<Probe> comp(c);
    engine::Owner owner = o.GetOwner();
    // Only marks the object and its components. Refs, the owner and the name keep working until
    // the sweep in Step.
    Destroy(&o);
    EXPECT_TRUE(obj);
    EXPECT_TRUE(o.IsDestroying());
    EXPECT_TRUE(c.IsDestroying());
    EXPECT_EQ(obj->Name(), "o");
    EXPECT_TRUE(owner.IsAlive());
    world.Step();
    EXPECT_FALSE(obj);
    EXPECT_TRUE(obj == nullptr);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(owner.IsAlive());
    // A dead Ref compares equal to null, but going through it throws instead of touching freed
    // memory.
    EXPECT_THROW(obj->Name(), engine::MissingReferenceException);
}

TEST(Destroy, DestroyAllChildrenWhileIteratingEnds) {
    World world;
    auto& parent = SceneObject::Create("p");
    for (int i = 0; i < 5; ++i) parent.CreateChild("c" + std::to_string(i)).AddComponent<Quiet>();
    // The count stays at 5 during the loop because removal waits for Step. If children left at
    // once, the index would skip every second one.
    for (size_t i = 0; i < parent.ChildCount(); ++i) Destroy(&parent.Child(i));
    EXPECT_EQ(parent.ChildCount(), 5u);
    world.Step();
    EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST(Destroy, ImmediateDuringIterationAndInsideOwnCallback) {
    World world;
    auto& parent = SceneObject::Create("p");
    std::vector<Ref<SceneObject>> kids;
    for (int i = 0; i < 4; ++i) kids.emplace_back(&parent.CreateChild("c" + std::to_string(i)));
    // An update that destroys its own object and the next sibling immediately.
    auto& killer = parent.Child(1).AddComponent<Probe>("k");
    // Runs inside the killer's own update. Its object is destroyed while the callback is still on
    // the stack, so the component's memory must last until the callback returns, which the write
    // to tag relies on.
    killer.onUpdate = [&](Probe& self) {
        DestroyImmediate(&parent.Child(2));
        DestroyImmediate(&self.GetSceneObject());
        self.tag = "still readable";
    };
    // Each child gets a probe, c1 beside its killer, so the update pass has entries for objects
    // that die halfway through it.
    for (auto* child : parent.Children()) child->AddComponent<Probe>("u");
    Take();
    world.Step(2);
    EXPECT_TRUE(kids[0] && kids[3]);
    EXPECT_FALSE(kids[1] || kids[2]);
    EXPECT_EQ(parent.ChildCount(), 2u);
}

// Taking children out leaves gaps that later reads never see: counts, indices, sibling moves, new
// children and the scene's roots all read as the plain ordered list.
TEST(Destroy, SiblingsKeepTheirOrderAcrossManyDestroys) {
    World world;
    auto& parent = SceneObject::Create("p");
    std::vector<SceneObject*> kids;
    for (int i = 0; i < 10; ++i) kids.push_back(&parent.CreateChild(std::to_string(i)));
    auto names = [](const std::vector<SceneObject*>& list) {
        std::string out;
        for (auto* o : list) out += o->Name();
        return out;
    };
    // Leaves 1, 3, 5, 6, 7 and 8, so child 7 now has index 4 and not its original 7.
    for (int i : {0, 2, 4, 9}) Destroy(kids[static_cast<size_t>(i)]);
    world.Step();
    EXPECT_EQ(names(parent.Children()), "135678");
    EXPECT_EQ(parent.ChildCount(), 6u);
    EXPECT_EQ(kids[7]->GetTransform().SiblingIndex(), 4u);
    // With 3 and 5 gone the list is 1, 6, 7, 8. Moving 8 to the front gives 8, 1, 6, 7, and the
    // new child goes to the end.
    DestroyImmediate(kids[3]);
    DestroyImmediate(kids[5]);
    kids[8]->GetTransform().SetSiblingIndex(0);
    parent.CreateChild("x");
    EXPECT_EQ(names(parent.Children()), "8167x");
    EXPECT_EQ(&parent.Child(3), kids[7]);
    // Without a parent, child 1 becomes a root. It lines up behind p and ahead of the r objects
    // made later, as the last check shows.
    kids[1]->GetTransform().SetParent(nullptr);
    EXPECT_EQ(names(parent.Children()), "867x");
    std::vector<SceneObject*> roots;
    for (int i = 0; i < 5; ++i) roots.push_back(&SceneObject::Create("r" + std::to_string(i)));
    DestroyImmediate(roots[1]);
    DestroyImmediate(roots[3]);
    std::string rootNames;
    for (auto* r : engine::scene::Runtime::Current().Roots()) rootNames += r->Name() + " ";
    EXPECT_EQ(rootNames, "p 1 r0 r2 r4 ");
}

// Destroys the object from within its own wake, the earliest callback a copy runs.
struct SelfDestruct : Component {
    void OnWake() override { DestroyImmediate(&GetSceneObject()); }
};

TEST(Destroy, WakeThatDestroysItsOwnCopyLeavesTheReturnedReferenceReadable) {
    World world;
    // Components on a detached object do not wake, so SelfDestruct fires on the copy and not on
    // the template.
    auto t = SceneObject::CreateDetached("swap");
    t->AddComponent<SelfDestruct>();
    t->AddComponent<Quiet>("after");
    Take();
    SceneObject& copy = Instantiate(t.get());
    // The copy is already dead when Instantiate returns, yet its memory stays until the sweep, so
    // the reference can still be read for the name.
    EXPECT_FALSE(copy.IsAlive());
    EXPECT_EQ(copy.Name(), "swap(Clone)");
    EXPECT_TRUE(Take().empty());  // "after" never woke, so it gets no destroy either
    world.Step();
    EXPECT_TRUE(world.Runtime().Roots().empty());
}

TEST(Destroy, TimedDestroyCountsScaledTime) {
    World world;
    auto& o = SceneObject::Create("vfx");
    Ref<SceneObject> ref(o);
    // The 2 seconds are scaled time. At a scale of 0.5, 3.9 real seconds count as 1.95 and the
    // object lives; another 0.2 make 2.05 and it is gone.
    Destroy(&o, 2.f);
    engine::Time::SetTimeScale(0.5f);
    world.Advance(3.9);
    EXPECT_TRUE(ref);
    world.Advance(0.2);
    EXPECT_FALSE(ref);
}

TEST(Destroy, ComponentAloneAndTransformRefused) {
    World world;
    engine::CaptureLog log;
    auto& o = SceneObject::Create("o");
    auto& a = o.AddComponent<Quiet>("a");
    Take();
    DestroyImmediate(&a);
    // A component that was enabled gets its disable before its destroy.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(o.GetComponent<Quiet>(), nullptr);
    // The request is logged and refused, and the object stays alive after the sweep.
    Destroy(&o.GetTransform());
    world.Step();
    EXPECT_TRUE(o.IsAlive());
    EXPECT_TRUE(log->Contains("Destroying the transform component is not permitted"));
}

TEST(Ref, IdentityHashAndMapKeys) {
    World world;
    auto& a = SceneObject::Create("a");
    auto& b = SceneObject::Create("b");
    Ref<SceneObject> ra(a), ra2(&a), rb(b), none;
    // A Ref to a component of a, which must turn null when the whole object is destroyed.
    Ref<Component> ta(&a.GetTransform());
    EXPECT_EQ(ra, ra2);
    EXPECT_NE(ra, rb);
    EXPECT_TRUE(none == nullptr);
    EXPECT_EQ(none.InstanceId(), 0);
    EXPECT_LT(ra, rb);
    std::map<Ref<SceneObject>, int> ordered{{rb, 2}, {ra, 1}};
    EXPECT_EQ(ordered.begin()->second, 1);
    std::unordered_set<Ref<SceneObject>> set{ra, ra2, rb};
    EXPECT_EQ(set.size(), 2u);
    DestroyImmediate(&a);
    // A dead handle stays equal to itself and distinct from others; it reads as null.
    EXPECT_EQ(ra, ra2);
    EXPECT_TRUE(ra == nullptr);
    EXPECT_TRUE(ta == nullptr);
    // The lookup still succeeds because neither hash nor equality changes when the target dies.
    // Otherwise dead keys could not be found or erased in a hash container.
    EXPECT_EQ(set.count(ra), 1u);
}

TEST(Callbacks, ExceptionIsLoggedWithObjectAndComponentAndTheFrameGoesOn) {
    World world;
    engine::CaptureLog log;
    auto& o = SceneObject::Create("Thrower");
    auto& bad = o.AddComponent<Probe>("bad");
    // The exception is caught for each callback, so the probe added after this one on the same
    // object still gets its update.
    bad.onUpdate = [](Probe&) { throw engine::InvalidOperationException("boom"); };
    o.AddComponent<Probe>("good");
    Take();
    world.Step();
    const auto lines = Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "good.OnUpdate"), lines.end());
    EXPECT_TRUE(log->Contains("Exception in scenetest::Probe.OnUpdate on 'Thrower': boom"));
}

// Does the same as Late. They are separate types because the execution order is set per type.
struct Early : Quiet {
    using Quiet::Quiet;
    void OnUpdate() override { Calls().Add(tag + ".OnUpdate"); }
};
struct Late : Quiet {
    using Quiet::Quiet;
    void OnUpdate() override { Calls().Add(tag + ".OnUpdate"); }
};

TEST(ExecutionOrder, WakeAndUpdateFollowTheTypeOrder) {
    ExecutionOrder::Set<Early>(ExecutionOrder::First);
    ExecutionOrder::Set<Late>(100);
    World world;
    Take();
    // Added as late, early, plain, with early on a child. The copy still wakes early first, so the
    // type order outranks both the order of adding and the depth in the tree. Plain has no order
    // set and falls between First and 100.
    auto t = SceneObject::CreateDetached("t");
    t->AddComponent<Late>("late");
    t->CreateChild("c").AddComponent<Early>("early");
    t->AddComponent<Quiet>("plain");
    Instantiate(t.get());
    world.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"early.OnWake", "early.OnEnable", "plain.OnWake", "plain.OnEnable",
                                                "late.OnWake", "late.OnEnable", "early.OnUpdate", "late.OnUpdate"}));
    // The order is static and would otherwise carry over into later tests.
    ExecutionOrder::Clear();
}

TEST(OwnerBinding, DeathDropsOwnedWorkButDeactivationDoesNot) {
    World world;
    auto& o = SceneObject::Create("segment");
    auto& c = o.AddComponent<Quiet>();
    // Object and component have separate owners. Destroying the component ends its own and leaves
    // the object's alive.
    engine::Owner objectOwner = o.GetOwner(), componentOwner = c.GetOwner();
    o.SetActive(false);
    EXPECT_TRUE(objectOwner.IsAlive());
    DestroyImmediate(&c);
    EXPECT_FALSE(componentOwner.IsAlive());
    EXPECT_TRUE(objectOwner.IsAlive());
    Destroy(&o);
    world.Step();
    EXPECT_FALSE(objectOwner.IsAlive());
}

TEST(Frame, FixedStepsCarryTheRemainderAndTimeScaleZeroFreezesThem) {
    World world;
    struct Physics : Component {
        int steps = 0;
        void OnPhysicsStep() override { ++steps; }
    };
    auto& p = SceneObject::Create("p").AddComponent<Physics>();
    world.Step(1, 0.02f);  // first frame: starts it, nothing carried
    p.steps = 0;
    // With a fixed step of 0.02, 0.05 gives two steps and carries 0.01, which the next frame
    // completes to a third.
    world.Step(1, 0.05f);
    EXPECT_EQ(p.steps, 2);
    world.Step(1, 0.01f);
    EXPECT_EQ(p.steps, 3);  // 0.01 carried + 0.01
    engine::Time::SetTimeScale(0.f);
    // At scale zero even ten frames of 0.05 add nothing to the carried time.
    world.Step(10, 0.05f);
    EXPECT_EQ(p.steps, 3);
}

TEST(Frame, PhasesRunInOrder) {
    World world;
    std::vector<std::string> order;
    using engine::FramePhase;
    // Registered out of order on purpose of the check: the expected sequence can only come from
    // the phases, not from the order of the Add calls.
    for (auto [phase, name] : {std::pair{FramePhase::Render, "render"},
                               {FramePhase::AfterMainQueue, "after-queue"},
                               {FramePhase::Tweens, "tweens"},
                               {FramePhase::LateTweens, "late-tweens"},
                               {FramePhase::EndOfFrame, "end"},
                               {FramePhase::Animation, "anim"},
                               {FramePhase::Input, "input"},
                               {FramePhase::FixedSimulate, "fixed"}})
        engine::FrameHooks::Add(phase, 0, [&order, n = std::string(name)] { order.push_back(n); });
    engine::MainThreadQueue::Post([&] { order.push_back("queue"); });
    auto& o = SceneObject::Create("o");
    auto& p = o.AddComponent<Probe>("p");
    p.onFirstFrame = [&](Probe&) { order.push_back("first"); };
    // Destroys its object during update, yet the destroy callback is expected only after the
    // end-of-frame hooks and before render.
    p.onUpdate = [&](Probe& self) {
        order.push_back("update");
        self.onUpdate = nullptr;
        Destroy(&self.GetSceneObject());
    };
    p.onDestroy = [&](Probe&) { order.push_back("sweep"); };
    world.Step(1, 0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"queue", "after-queue", "input", "fixed", "first", "update", "tweens",
                                               "anim", "late-tweens", "end", "sweep", "render"}));
}

TEST(Application, PauseAndQuitReachLiveComponents) {
    World world;
    struct App : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto& a = SceneObject::Create("a").AddComponent<App>();
    auto& off = SceneObject::Create("off").AddComponent<App>();
    // A disabled component hears neither pause nor quit.
    off.SetEnabled(false);
    world.Runtime().SetPaused(true);
    world.Runtime().SetPaused(false);
    world.Runtime().Quit();
    EXPECT_EQ(a.seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(off.seen.empty());
}

TEST(Scene, PersistentRootsSurviveALoadAndPreSceneHooksRunOnce) {
    World world;
    int hookRuns = 0;
    Runtime::AddPreSceneHook([&] { ++hookRuns; });
    auto& keep = SceneObject::Create("keep");
    MarkPersistent(keep);
    Ref<SceneObject> drop(&SceneObject::Create("drop"));
    // The first load removes drop and builds a new object, and the second removes that one in
    // turn. The hook runs before the first load alone, and keep survives both.
    world.Runtime().LoadScene([] { SceneObject::Create("built"); });
    world.Runtime().LoadScene();
    EXPECT_EQ(hookRuns, 1);
    EXPECT_TRUE(keep.IsAlive());
    EXPECT_FALSE(drop);
    EXPECT_EQ(world.Runtime().FindByName("built"), nullptr);
    Runtime::ClearPreSceneHooks();
}

}  // namespace
