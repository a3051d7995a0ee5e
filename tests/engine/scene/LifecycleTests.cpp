/*
 * Checks the order of component callbacks with a table of small scenes. Each row builds objects in
 * a fresh World, and the components write every callback they log to one shared call log; the
 * single parameterised test then compares that log with the row's expected lines. Rows add a "--"
 * line to separate setup from the step under test, or empty the log with Take() when the setup
 * lines don't matter.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"

using namespace scenetest;
using engine::testing::World;
using Lines = std::vector<std::string>;

namespace {

// The name becomes part of the test's name, so it has to be unique in the table and hold only
// letters, digits and underscores.
struct LifecycleCase {
    const char* name;
    std::function<void(World&)> act;
    Lines expected;
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, CallbackLog) {
    World world;
    // The log outlives each World, so lines from an earlier test, its teardown included, would
    // otherwise come first in this one.
    Take();
    GetParam().act(world);
    // Read while the World still exists, so callbacks from its teardown can't reach the
    // comparison.
    EXPECT_EQ(Take(), GetParam().expected);
}

const LifecycleCase kCases[] = {
    {"AddInterleavesWakeAndEnable",
     [](World&) {
         auto& o = SceneObject::Create("o");
         o.AddComponent<Quiet>("A");
         o.AddComponent<Quiet>("B");
     },
     {"A.OnWake", "A.OnEnable", "B.OnWake", "B.OnEnable"}},
    {"DisabledComponentWakesButDoesNotEnable",
     [](World&) {
         // Components on a detached template log nothing. Both expected lines come from the copy:
         // OnWake from Instantiate although the component is disabled, OnEnable only from the
         // later SetEnabled(true).
         auto t = SceneObject::CreateDetached("t");
         auto& q = t->AddComponent<Quiet>("A");
         q.SetEnabled(false);
         auto& copy = Instantiate(t.get());
         copy.GetComponent<Quiet>()->SetEnabled(true);
     },
     {"A.OnWake", "A.OnEnable"}},
    {"InactiveObjectWakesAtFirstActivation",
     [](World&) {
         auto& o = SceneObject::Create("o");
         o.SetActive(false);
         o.AddComponent<Quiet>("A");
         Calls().Add("--");
         // OnWake comes with the first activation only; the second SetActive(true) gives just
         // OnEnable.
         o.SetActive(true);
         o.SetActive(false);
         o.SetActive(true);
     },
     {"--", "A.OnWake", "A.OnEnable", "A.OnDisable", "A.OnEnable"}},
    {"NestedInstantiateWithInactiveChildren",
     [](World&) {
         auto t = SceneObject::CreateDetached("root");
         t->AddComponent<Quiet>("root");
         auto& a = t->CreateChild("a");
         a.AddComponent<Quiet>("a");
         auto& a1 = a.CreateChild("a1");
         a1.AddComponent<Quiet>("a1");
         auto& b = t->CreateChild("b");
         b.AddComponent<Quiet>("b");
         // Switched off before b1 exists, so the copy wakes neither b nor b1. The rest of the tree
         // wakes depth first, and activating b afterwards runs b and b1 in the same parent-first
         // order.
         b.SetActive(false);
         b.CreateChild("b1").AddComponent<Quiet>("b1");
         t->CreateChild("c").AddComponent<Quiet>("c");
         auto& copy = Instantiate(t.get());
         Calls().Add("--");
         copy.Find("b")->SetActive(true);
     },
     {"root.OnWake", "root.OnEnable", "a.OnWake", "a.OnEnable", "a1.OnWake", "a1.OnEnable", "c.OnWake", "c.OnEnable",
      "--", "b.OnWake", "b.OnEnable", "b1.OnWake", "b1.OnEnable"}},
    {"ActivationInsideWakeRunsNested",
     [](World&) {
         auto& o = SceneObject::Create("o");
         auto& other = SceneObject::Create("other");
         other.SetActive(false);
         other.AddComponent<Quiet>("X");
         o.SetActive(false);
         auto& a = o.AddComponent<Probe>("A");
         // X wakes and enables completely inside A's OnWake, so its two lines fall between
         // A.OnWake and A.OnEnable.
         a.onWake = [&](Probe&) { other.SetActive(true); };
         o.AddComponent<Quiet>("B");
         o.SetActive(true);
     },
     {"A.OnWake", "X.OnWake", "X.OnEnable", "A.OnEnable", "B.OnWake", "B.OnEnable"}},
    {"DeactivationInsideWakeStopsTheRest",
     [](World&) {
         auto& o = SceneObject::Create("o");
         o.SetActive(false);
         auto& a = o.AddComponent<Probe>("A");
         // Switching the object off from A's own OnWake means A isn't enabled and B isn't even
         // woken. The second activation enables A without waking it again, then wakes and enables
         // B.
         a.onWake = [&](Probe& p) { p.GetSceneObject().SetActive(false); };
         o.AddComponent<Quiet>("B");
         o.SetActive(true);
         Calls().Add("--");
         o.SetActive(true);
     },
     {"A.OnWake", "--", "A.OnEnable", "B.OnWake", "B.OnEnable"}},
    {"DeactivationCascadesInPreOrder",
     [](World&) {
         auto& o = SceneObject::Create("o");
         o.AddComponent<Quiet>("o");
         auto& c = o.CreateChild("c");
         c.AddComponent<Quiet>("c");
         auto& off = o.CreateChild("off");
         off.AddComponent<Quiet>("off");
         // Already disabled here, so the cascade from o must not send it a second OnDisable. The
         // Take() below drops this first one.
         off.SetActive(false);
         Take();
         o.SetActive(false);
     },
     {"o.OnDisable", "c.OnDisable"}},
    {"FirstFrameBeforeFirstUpdateThenUpdates",
     [](World& w) {
         SceneObject::Create("o").AddComponent<Probe>("A");
         Calls().Add("--");
         w.Step(2);
     },
     {"A.OnWake", "A.OnEnable", "--", "A.OnFirstFrame", "A.OnUpdate", "A.OnLateUpdate", "A.OnUpdate",
      "A.OnLateUpdate"}},
    {"DestroyBeforeFirstFrameSkipsIt",
     [](World& w) {
         auto& o = SceneObject::Create("o");
         o.AddComponent<Probe>("A");
         // Destruction waits for the next Step. That step disables and destroys A before it could
         // get OnFirstFrame, and the second step adds nothing.
         Destroy(&o);
         w.Step(2);
     },
     {"A.OnWake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}},
    {"NeverWokenGetsNoDestroy",
     [](World& w) {
         auto& o = SceneObject::Create("o");
         o.SetActive(false);
         o.AddComponent<Probe>("A");
         // OnDestroy pairs with OnWake: a component that never woke goes away without a line.
         Destroy(&o);
         w.Step();
     },
     {}},
    {"SweepDisablesTheSubtreeThenDestroys",
     [](World& w) {
         auto& o = SceneObject::Create("o");
         o.AddComponent<Quiet>("o");
         o.CreateChild("c").AddComponent<Quiet>("c");
         auto& disabled = o.CreateChild("d").AddComponent<Quiet>("d");
         // d has woken but is disabled, so it gets OnDestroy without OnDisable. The other lines
         // show that the whole subtree is disabled before any of it is destroyed.
         disabled.SetEnabled(false);
         Take();
         Destroy(&o);
         Calls().Add("--");
         w.Step();
     },
     {"--", "o.OnDisable", "c.OnDisable", "o.OnDestroy", "c.OnDestroy", "d.OnDestroy"}},
    {"AddedDuringUpdateStartsNextFrame",
     [](World& w) {
         auto& o = SceneObject::Create("o");
         auto& a = o.AddComponent<Probe>("A");
         w.Step();
         Take();
         a.onUpdate = [](Probe& p) {
             // Clears the hook on its first run so that the second frame doesn't add another B. B
             // wakes at once inside A's update, but its first frame and updates wait for the next
             // Step.
             p.onUpdate = nullptr;
             p.GetSceneObject().AddComponent<Probe>("B");
         };
         w.Step(2);
     },
     {"A.OnUpdate", "B.OnWake", "B.OnEnable", "A.OnLateUpdate", "B.OnFirstFrame", "A.OnUpdate", "B.OnUpdate",
      "A.OnLateUpdate", "B.OnLateUpdate"}},
    {"DisabledComponentStartsWhenEnabled",
     [](World& w) {
         auto& o = SceneObject::Create("o");
         auto& a = o.AddComponent<Probe>("A");
         // Disabled before any Step, so OnFirstFrame is still owed and arrives in the first frame
         // after enabling, ahead of OnUpdate.
         a.SetEnabled(false);
         w.Step();
         Calls().Add("--");
         a.SetEnabled(true);
         w.Step();
     },
     {"A.OnWake", "A.OnEnable", "A.OnDisable", "--", "A.OnEnable", "A.OnFirstFrame", "A.OnUpdate", "A.OnLateUpdate"}},
};

INSTANTIATE_TEST_SUITE_P(Scene, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
