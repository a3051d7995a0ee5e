// Animators: states through triggers with enter and exit callbacks, trigger lifetime, zero-time
// updates, exit times and durations, any-state transitions, conditions, Play, keep-state-on-disable,
// controller assets and their behaviours, and callbacks that reach back into the animator.
#include <gtest/gtest.h>

#include "AnimTestTypes.h"
#include "engine/content/ContentManager.h"

namespace animtest {
namespace {

using content::ContentManager;
using Strings = std::vector<std::string>;

// Loading the same path again yields the same asset, so the tests may compare controllers by
// pointer.
std::shared_ptr<RuntimeAnimatorController> ShowHide() {
    return ContentManager::Load<RuntimeAnimatorController>("Tests/Anim/Controller_ShowHide");
}

// An "Item" root with a "Panel" child, a receiver and an animator running the show/hide controller.
struct ShowHideItem {
    // Members initialise in the order they are declared: the item must exist before the child and
    // components that are made from it. The struct holds only references, so the objects outlive
    // it and belong to the scene.
    SceneObject& item = SceneObject::Create("Item");
    SceneObject& panel = item.CreateChild("Panel");
    Receiver& receiver = item.AddComponent<Receiver>();
    Animator& animator = item.AddComponent<Animator>();
    ShowHideItem() { animator.SetController(ShowHide()); }
    std::string State() const { return animator.GetCurrentAnimatorStateInfo().name; }
};

AnimatorStateTransition On(std::string destination, std::vector<AnimatorCondition> conditions) {
    AnimatorStateTransition t;
    t.destination = std::move(destination);
    t.conditions = std::move(conditions);
    return t;
}

AnimatorState StateOf(std::string name, std::shared_ptr<AnimationClip> clip = nullptr) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    return s;
}

// The type name and field value are text, as in a controller asset; the animator makes a Recorder
// from them when it is given the controller. The label is what the journal shows after "enter:" or
// "exit:".
StateBehaviourSpec RecorderSpec(std::string label) {
    return StateBehaviourSpec{"Tests.Anim.Recorder", {{"label", std::move(label)}}};
}

// Holds position.x at one value for the whole clip, so the position shows how far a blend has
// gone: between clips at 0 and 10, x = 5 means half-way.
std::shared_ptr<AnimationClip> ConstantX(std::string name, float x, float length) {
    auto clip = MakeClip(std::move(name), length);
    clip->SetCurve("", "position.x", AnimationCurve::Constant(0.f, length, x));
    return clip;
}

TEST(Animator, ShowAndHideThroughTriggersReportEnterAndExitInOrder) {
    AnimWorld w;
    ShowHideItem it;
    ASSERT_TRUE(it.animator.Controller()) << LogText(w.log);
    // No trigger is set yet, so this step only settles in the default state. Hidden carries no
    // Recorder, which is why the journal is still empty afterwards.
    w.world.Step();
    EXPECT_EQ(it.State(), "Hidden");
    EXPECT_TRUE(Journal().empty());

    it.animator.SetTrigger("show");
    w.world.Step();
    EXPECT_EQ(it.State(), "Show");
    EXPECT_EQ(Journal(), Strings{"enter:show"});

    // The show clip is 0.5 s; its end event fires before the state reports its end.
    w.world.Advance(0.6);
    EXPECT_EQ(it.State(), "Shown");
    EXPECT_EQ(Journal(), (Strings{"enter:show", "event:Item.show", "exit:show"}));
    EXPECT_TRUE(it.receiver.shown);
    EXPECT_NEAR(it.item.GetTransform().LocalScale().x, 1.f, 1e-4f);

    it.animator.SetTrigger("hide");
    w.world.Step();
    w.world.Advance(2.0);
    // A terminal hide state never reports its end; its event fires once.
    EXPECT_EQ(Journal(), (Strings{"enter:show", "event:Item.show", "exit:show", "enter:hide"}));
    // The receiver's hide handler counts and does not write to the journal, so this counter is the
    // proof that the hide event fired, and that two more seconds did not repeat it.
    EXPECT_EQ(it.receiver.hides, 1);
    EXPECT_FALSE(it.panel.ActiveSelf());
    EXPECT_EQ(w.log->Count(LogLevel::Error), 0u) << LogText(w.log);
}

TEST(Animator, TriggersWaitUntilConsumedAndResetCancelsThem) {
    AnimWorld w;
    ShowHideItem it;
    it.animator.SetTrigger("show");
    // Takes the trigger without spending time, so the 0.6 s that follow cover the whole 0.5 s show
    // clip and leave the item in Shown.
    it.animator.Update(0);
    w.world.Advance(0.6);
    ASSERT_EQ(it.State(), "Shown");

    // Reset before the animator takes it: the hide never happens.
    it.animator.SetTrigger("hide");
    it.animator.ResetTrigger("hide");
    w.world.Step(3);
    EXPECT_EQ(it.State(), "Shown");
    EXPECT_FALSE(it.animator.IsTriggerSet("hide"));

    // A trigger no transition of the current state uses stays set...
    it.animator.SetTrigger("reset");
    w.world.Step();
    ASSERT_EQ(it.State(), "Hidden");
    it.animator.SetTrigger("hide");
    w.world.Step(2);
    EXPECT_EQ(it.State(), "Hidden");
    EXPECT_TRUE(it.animator.IsTriggerSet("hide"));
    // ...and is consumed by the first state that can: shown, the item hides at once.
    it.animator.SetTrigger("show");
    w.world.Step();
    EXPECT_EQ(it.State(), "Show");
    // Show also has a transition on "hide", and the trigger has been waiting since Hidden, so one
    // more step is enough. The step before this one took only the transition into Show.
    w.world.Step();
    EXPECT_EQ(it.State(), "Hide");
    EXPECT_FALSE(it.animator.IsTriggerSet("hide"));
}

TEST(Animator, ZeroTimeUpdateTakesThePendingTransitionAndPoseAtOnce) {
    AnimWorld w;
    ShowHideItem it;
    // The panel and scale start with values the show clip must overwrite. Without them the checks
    // below could pass on an animator that posed nothing.
    it.panel.SetActive(false);
    it.item.GetTransform().SetLocalScale({5, 5, 5});
    it.animator.SetTrigger("show");
    EXPECT_EQ(it.State(), "Hidden") << "nothing happens before an update";
    it.animator.Update(0);
    EXPECT_EQ(it.State(), "Show");
    EXPECT_EQ(Journal(), Strings{"enter:show"});
    EXPECT_FLOAT_EQ(it.item.GetTransform().LocalScale().x, 0.f);
    EXPECT_FLOAT_EQ(it.item.GetTransform().LocalScale().y, 5.f) << "unkeyed channels stay";
    EXPECT_TRUE(it.panel.ActiveSelf());
    EXPECT_FLOAT_EQ(it.animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.f);

    // Inactive animators ignore it.
    it.animator.SetEnabled(false);
    it.animator.SetTrigger("hide");
    it.animator.Update(0);
    EXPECT_EQ(it.State(), "Hidden") << "disabled without keeping its state";
}

TEST(Animator, ExitTimeAndDurationShapeTheTransition) {
    // The source clip is 1 s long and a frame is 1/16 s. A fixed duration is in seconds: 0.25 s is
    // 4 frames. Otherwise it is a fraction of the source state's length: 0.5 of 1 s is 8 frames. A
    // zero duration switches in the very frame that reaches the exit time.
    struct Case {
        bool fixed;
        float duration;
        int framesToComplete;  // after the exit time is reached
    };
    for (const Case c : {Case{true, 0.25f, 4}, Case{false, 0.5f, 8}, Case{true, 0.f, 0}}) {
        AnimWorld w;
        auto controller = std::make_shared<RuntimeAnimatorController>();
        controller->states = {StateOf("A", ConstantX("a", 0.f, 1.f)), StateOf("B", ConstantX("b", 10.f, 1.f))};
        AnimatorStateTransition t;
        t.destination = "B";
        t.hasExitTime = true;
        t.exitTime = 0.5f;
        t.duration = c.duration;
        t.hasFixedDuration = c.fixed;
        controller->states[0].transitions = {t};
        auto& o = SceneObject::Create("O");
        auto& animator = o.AddComponent<Animator>();
        animator.SetController(controller);
        const float dt = 1.f / 16.f;  // exact steps
        // Seven frames reach 7/16 = 0.4375, just short of the exit time of 0.5; the eighth lands
        // on it exactly. A step that is not a power of two could miss the boundary through
        // rounding.
        w.world.Step(7, dt);
        EXPECT_FALSE(animator.IsInTransition());
        w.world.Step(1, dt);  // normalized time 0.5
        if (c.framesToComplete == 0) {
            EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "B");
            EXPECT_FLOAT_EQ(o.GetTransform().LocalPosition().x, 10.f);
            continue;
        }
        EXPECT_TRUE(animator.IsInTransition());
        EXPECT_EQ(animator.GetNextAnimatorStateInfo().name, "B");
        // For the 0.25 s case this is 2 frames, 0.125 s, so the blend weight is 0.5 and x lies
        // midway between 0 and 10.
        w.world.Step(c.framesToComplete / 2, dt);
        EXPECT_NEAR(o.GetTransform().LocalPosition().x, 5.f, 1e-4f) << "half-way through the blend";
        // Stops one frame before the end to show that the transition is still running, so the
        // single step after it pins the exact frame of completion.
        w.world.Step(c.framesToComplete / 2 - 1, dt);
        EXPECT_TRUE(animator.IsInTransition());
        w.world.Step(1, dt);
        EXPECT_FALSE(animator.IsInTransition());
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "B");
        // The next state plays from the start of the blend and not from its end, so it has already
        // advanced by the blend time: 4 frames give 0.25 and 8 frames give 0.5.
        EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, c.framesToComplete * dt);
        EXPECT_FLOAT_EQ(o.GetTransform().LocalPosition().x, 10.f);
    }
}

TEST(Animator, LoopingStateOffersAnExitTimeBelowOneInEveryCycle) {
    AnimWorld w;
    auto controller = std::make_shared<RuntimeAnimatorController>();
    // A bool stays true until it is changed, so what delays the transition in this test is the
    // exit time and not a condition that has been used up.
    controller->parameters = {{"go", AnimatorControllerParameterType::Bool}};
    auto loop = ConstantX("loop", 0.f, 1.f);
    loop->wrapMode = AnimationWrapMode::Loop;
    controller->states = {StateOf("Idle", loop), StateOf("Go")};
    auto t = On("Go", {{AnimatorConditionMode::If, "go"}});
    t.hasExitTime = true;
    t.exitTime = 0.75f;
    controller->states[0].transitions = {t};
    auto& animator = SceneObject::Create("O").AddComponent<Animator>();
    animator.SetController(controller);
    const float dt = 1.f / 16.f;
    w.world.Step(14, dt);  // 0.875: past this cycle's exit point
    animator.SetBool("go", true);
    // 14 + 12 frames make 26/16 = 1.625. The condition has held all along, but the exit point at
    // 0.75 of the first cycle was passed before it became true, and the next one is at 1.75, two
    // frames on.
    w.world.Step(12, dt);  // up to 1.625
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Idle");
    w.world.Step(2, dt);  // 1.75
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Go");
}

TEST(Animator, AnyStateTransitionsComeFirstAndMayRefuseTheirOwnState) {
    AnimWorld w;
    ShowHideItem it;
    it.animator.SetTrigger("show");
    it.animator.Update(0);
    it.animator.SetTrigger("reset");
    it.animator.SetTrigger("hide");
    // Both triggers are pending while the state is Show. "reset" belongs to an any-state
    // transition and "hide" to Show itself, so the outcome tells which list is searched first.
    // "enter:hide" missing from the journal confirms that Hide was not passed through.
    it.animator.Update(0);
    EXPECT_EQ(it.State(), "Hidden") << "the any-state transition wins over the state's own";
    EXPECT_EQ(Journal(), (Strings{"enter:show", "exit:show"}));

    // The item is already in Hidden, the state this transition leads to, and the controller asset
    // does not let it restart its own state.
    it.animator.SetTrigger("reset");
    it.animator.Update(0);
    EXPECT_EQ(it.State(), "Hidden");
    EXPECT_TRUE(it.animator.IsTriggerSet("reset")) << "a refused transition does not consume its trigger";

    // Allowed to restart its own state: entered again, then left.
    auto controller = std::make_shared<RuntimeAnimatorController>();
    controller->parameters = {{"again", AnimatorControllerParameterType::Trigger}};
    controller->states = {StateOf("Loop")};
    controller->states[0].behaviours = {RecorderSpec("loop")};
    controller->anyStateTransitions = {On("Loop", {{AnimatorConditionMode::If, "again"}})};
    auto& animator = SceneObject::Create("O").AddComponent<Animator>();
    animator.SetController(controller);
    animator.Update(0);
    // The first update enters the default state and journals "enter:loop", so the list is emptied
    // to leave only what the restart writes.
    Journal().clear();
    animator.SetTrigger("again");
    animator.Update(0);
    // The entered state reports before the state that is left, even when both are the same one.
    // Code in an exit callback can therefore count on the enter callback having run.
    EXPECT_EQ(Journal(), (Strings{"enter:loop", "exit:loop"}));
}

TEST(Animator, ConditionsCompareParametersByTheirMode) {
    using M = AnimatorConditionMode;
    using P = AnimatorControllerParameterType;
    // One row is a Go transition with a single condition on parameter "p", the value given to "p",
    // and whether the transition is taken.
    struct Case {
        P type;
        M mode;
        float threshold;
        float value;  // bool: non-zero; int: truncated
        bool taken;
    };
    // The comparison reads value against threshold, so Greater with threshold 2 and value 3 is
    // taken. Greater and Less are strict: 3 against 3 and .5 against .5 are both refused.
    const Case cases[] = {
        {P::Bool, M::If, 0, 1, true},         {P::Bool, M::If, 0, 0, false},
        {P::Bool, M::IfNot, 0, 0, true},      {P::Int, M::Greater, 2, 3, true},
        {P::Int, M::Greater, 3, 3, false},    {P::Int, M::Less, 3, 2, true},
        {P::Int, M::Equals, 4, 4, true},      {P::Int, M::Equals, 4, 5, false},
        {P::Int, M::NotEqual, 4, 5, true},    {P::Float, M::Greater, .5f, .6f, true},
        {P::Float, M::Less, .5f, .5f, false}, {P::Float, M::Equals, 1, 1, false},  // equality is for integers only
    };
    for (const Case& c : cases) {
        AnimWorld w;
        auto controller = std::make_shared<RuntimeAnimatorController>();
        controller->parameters = {{"p", c.type}};
        controller->states = {StateOf("Idle"), StateOf("Go")};
        controller->states[0].transitions = {On("Go", {{c.mode, "p", c.threshold}})};
        auto& animator = SceneObject::Create("O").AddComponent<Animator>();
        animator.SetController(controller);
        if (c.type == P::Bool) animator.SetBool("p", c.value != 0);
        if (c.type == P::Int) animator.SetInteger("p", static_cast<int>(c.value));
        if (c.type == P::Float) animator.SetFloat("p", c.value);
        // The states have no clip and the transition no exit time, so an update of zero seconds is
        // enough to judge the condition.
        animator.Update(0);
        // The subtraction gives the row number only because c is a reference into the array; with
        // a copy it would be meaningless.
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, c.taken ? "Go" : "Idle") << "case " << (&c - cases);
    }
}

TEST(Animator, ParametersAreTypedAndUnknownNamesAreLogged) {
    AnimWorld w;
    auto controller = std::make_shared<RuntimeAnimatorController>();
    // After the name and type come the default float, int and bool, in that order. The unused ones
    // before the wanted value are filled in with zeros, as in the "on" row.
    controller->parameters = {{"speed", AnimatorControllerParameterType::Float, 1.5f},
                              {"count", AnimatorControllerParameterType::Int, 0.f, 3},
                              {"on", AnimatorControllerParameterType::Bool, 0.f, 0, true},
                              {"go", AnimatorControllerParameterType::Trigger}};
    controller->states = {StateOf("Idle")};
    auto& animator = SceneObject::Create("O").AddComponent<Animator>();
    animator.SetController(controller);
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 1.5f);
    EXPECT_EQ(animator.GetInteger(Animator::StringToHash("count")), 3);
    EXPECT_TRUE(animator.GetBool("on"));
    ASSERT_EQ(animator.ParameterCount(), 4);
    EXPECT_EQ(animator.Parameters()[3].name, "go");

    // Each of these two calls logs one warning and changes nothing: "speed" is a Float and keeps
    // its 1.5, and "missing" is not in the parameter list.
    animator.SetInteger("speed", 4);  // wrong type
    animator.SetTrigger("missing");
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 1.5f);
    EXPECT_EQ(w.log->Count(LogLevel::Warning), 2u) << LogText(w.log);
    EXPECT_EQ(Animator::StringToHash("show"), Animator::StringToHash(std::string("show")));
    EXPECT_NE(Animator::StringToHash("show"), Animator::StringToHash("hide"));
}

TEST(Animator, LoadedControllersReportTransitionsThatCannotWork) {
    AnimWorld w;
    RuntimeAnimatorController controller;
    controller.name = "Broken";
    controller.parameters = {{"go", AnimatorControllerParameterType::Trigger}};
    controller.states = {StateOf("Idle"), StateOf("Run")};
    // Three transitions that cannot work: an unknown destination, one with neither a condition nor
    // an exit time, and a condition on an undeclared parameter. With the unknown default state
    // below that makes four faults, logged as three errors and one warning.
    controller.states[0].transitions = {On("Nowhere", {{AnimatorConditionMode::If, "go"}}), On("Run", {}),
                                        On("Run", {{AnimatorConditionMode::If, "went"}})};
    controller.defaultState = "Sleeping";
    // The controller is built by hand and not loaded, so the check that follows loading is called
    // directly. An unknown default state falls back to the first one, index 0.
    controller.OnAfterLoad();
    EXPECT_EQ(w.log->Count(LogLevel::Error), 3u) << LogText(w.log);
    EXPECT_EQ(w.log->Count(LogLevel::Warning), 1u) << LogText(w.log);
    EXPECT_EQ(controller.DefaultStateIndex(), 0);

    // Running it anyway: the broken transitions are never taken, the valid one is.
    auto& animator = SceneObject::Create("O").AddComponent<Animator>();
    animator.SetController(std::make_shared<RuntimeAnimatorController>(controller));
    // This meets the condition of the transition to "Nowhere", so its missing destination alone
    // keeps the animator in Idle.
    animator.SetTrigger("go");
    animator.Update(0);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Idle");
}

TEST(Animator, PlayGoesToAStateAtTheNextUpdate) {
    AnimWorld w;
    ShowHideItem it;
    it.animator.Update(0);
    // The last argument is a normalized time: 0.5 starts half-way through the show clip, where the
    // scale curve has reached 0.5. The call only records the request, which is why the state is
    // still Hidden until the update.
    it.animator.Play("Show", -1, 0.5f);
    EXPECT_EQ(it.State(), "Hidden");
    it.animator.Update(0);
    EXPECT_EQ(it.State(), "Show");
    EXPECT_NEAR(it.item.GetTransform().LocalScale().x, 0.5f, 1e-4f);
    EXPECT_EQ(Journal(), Strings{"enter:show"});

    // Playing the current state again keeps its time; another state starts at 0.
    w.world.Step(3, 1.f / 16.f);
    it.animator.Play("Show");
    it.animator.Update(0);
    EXPECT_FLOAT_EQ(it.animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.875f);
    it.animator.Play("Hide");
    it.animator.Update(0);
    EXPECT_EQ(Journal(), (Strings{"enter:show", "enter:hide", "exit:show"}));

    // An unknown state name is logged as a warning and leaves the current state playing.
    it.animator.Play("Nowhere");
    it.animator.Update(0);
    EXPECT_EQ(it.State(), "Hide");
    EXPECT_EQ(w.log->Count(LogLevel::Warning), 1u) << LogText(w.log);
}

// Runs the same story with the flag on and off: the item is shown, a hide is left pending, and the
// object is switched off and on again.
TEST(Animator, KeepStateOnDisableDecidesWhatAWakeFinds) {
    for (const bool keep : {true, false}) {
        AnimWorld w;
        ShowHideItem it;
        it.animator.SetKeepAnimatorStateOnDisable(keep);
        it.animator.SetTrigger("show");
        it.animator.Update(0);
        w.world.Advance(0.6);
        ASSERT_EQ(it.State(), "Shown");
        // A trigger set and cancelled before any update must leave no trace. If "reset" survived,
        // the kept animator would go to Hidden on waking and not to Hide.
        it.animator.SetTrigger("reset");
        it.animator.ResetTrigger("reset");
        it.animator.SetTrigger("hide");
        it.item.SetActive(false);
        w.world.Step();
        // With the flag, both the state and the pending trigger survive, so the first step after
        // waking hides the item. Without it, the animator returns to its defaults and the trigger
        // is gone, so nothing moves it out of Hidden.
        EXPECT_EQ(it.State(), keep ? "Shown" : "Hidden") << "keep " << keep;
        EXPECT_EQ(it.animator.IsTriggerSet("hide"), keep);
        it.item.SetActive(true);
        w.world.Step();
        EXPECT_EQ(it.State(), keep ? "Hide" : "Hidden") << "keep " << keep;
    }
}

TEST(Animator, RebindReturnsToTheDefaultStateAndValues) {
    AnimWorld w;
    ShowHideItem it;
    it.animator.SetTrigger("show");
    it.animator.Update(0);
    // Left pending on purpose: Rebind has to clear it along with the state, or it would wait for
    // the next state that can use it.
    it.animator.SetTrigger("hide");
    it.animator.Rebind();
    EXPECT_FALSE(it.animator.IsTriggerSet("hide"));
    it.animator.Update(0);
    EXPECT_EQ(it.State(), "Hidden");
}

TEST(Animator, ControllerAssetsGiveEachAnimatorItsOwnBehaviours) {
    AnimWorld w;
    ShowHideItem a, b;
    // Behaviours come in the order of the states that own them, Show before Hide. Other tests here
    // rely on index 0 being the "show" Recorder.
    auto first = a.animator.GetBehaviours<Recorder>();
    ASSERT_EQ(first.size(), 2u) << LogText(w.log);
    EXPECT_EQ(first[0]->label, "show");
    EXPECT_EQ(first[1]->label, "hide");
    EXPECT_EQ(first[1]->weight, 2) << "authored text read into an int field";
    EXPECT_NE(first[0], b.animator.GetBehaviour<Recorder>());
    EXPECT_EQ(a.animator.Controller(), b.animator.Controller()) << "the asset itself is shared";

    // Assigned at run time: new behaviours, the new default state.
    auto other = std::make_shared<RuntimeAnimatorController>();
    other->states = {StateOf("Solo")};
    // Only the first spec is sound. The second has text that is no int, so its Recorder is made
    // but keeps its default weight and an empty label; the third names an unregistered type and
    // yields no behaviour. Hence two Recorders and two errors.
    other->states[0].behaviours = {RecorderSpec("solo"),
                                   StateBehaviourSpec{"Tests.Anim.Recorder", {{"weight", "heavy"}}},
                                   StateBehaviourSpec{"Tests.Anim.Nothing", {}}};
    a.animator.SetController(other);
    EXPECT_EQ(a.animator.GetBehaviours<Recorder>().size(), 2u);
    EXPECT_EQ(w.log->Count(LogLevel::Error), 2u) << LogText(w.log);
    a.animator.Update(0);
    EXPECT_EQ(a.State(), "Solo");
    // The bare "enter:" comes from the second Recorder, whose label was never set.
    EXPECT_EQ(Journal(), (Strings{"enter:solo", "enter:"})) << "a bad field value leaves the default";
}

TEST(Animator, TemplatesCarryTheAnimatorAndItsController) {
    AnimWorld w;
    auto tpl = ContentManager::Load<SceneObject>("Tests/Anim/Animated");
    ASSERT_TRUE(tpl) << LogText(w.log);
    // The copy gets its own animator with its own behaviours, but shares the controller asset with
    // the template, as the pointer comparison below shows.
    SceneObject& copy = scene::Instantiate(tpl.get());
    auto* animator = copy.GetComponent<Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->KeepAnimatorStateOnDisable());
    EXPECT_EQ(animator->Controller(), ShowHide());
    animator->SetTrigger("show");
    w.world.Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Show");
    EXPECT_EQ(Journal(), Strings{"enter:show"});
    EXPECT_NE(animator->GetBehaviour<Recorder>(), nullptr);
}

TEST(Animator, CallbacksMayUpdateDestroyOrReplaceTheAnimator) {
    AnimWorld w;
    {
        // Trophy style: a state's exit sets a trigger and updates by zero; it runs after this update.
        ShowHideItem it;
        // Index 0 is the Recorder on Show, whose exit fires as the state passes to Shown. The
        // nested Update(0) asks for another update from inside the running one.
        it.animator.GetBehaviours<Recorder>()[0]->onExit = [](Animator& a) {
            a.SetTrigger("hide");
            a.Update(0);
        };
        it.animator.SetTrigger("show");
        it.animator.Update(0);
        w.world.Advance(0.6);
        EXPECT_EQ(it.State(), "Hide");
        // "exit:show" precedes "enter:hide" because Show was left for Shown first, and the hide
        // was taken from there.
        EXPECT_EQ(Journal(), (Strings{"enter:show", "event:Item.show", "exit:show", "enter:hide"}));
    }
    {
        ShowHideItem it;
        // The Ref turns false once the object is destroyed. The references inside the item struct
        // cannot tell, so after the update nothing more is reached through them.
        const Ref<SceneObject> item(&it.item);
        it.animator.GetBehaviours<Recorder>()[0]->onEnter = [](Animator& a) {
            scene::DestroyImmediate(&a.GetSceneObject());
        };
        it.animator.SetTrigger("show");
        it.animator.Update(0);
        w.world.Step(2);
        EXPECT_FALSE(item);
    }
    {
        ShowHideItem it;
        auto solo = std::make_shared<RuntimeAnimatorController>();
        solo->states = {StateOf("Solo")};
        // The lambda keeps its own share of the new controller. It runs inside a Recorder that
        // belongs to the old controller's set, so the animator has to cope with its behaviours
        // being replaced while one of them is being called.
        it.animator.GetBehaviours<Recorder>()[0]->onEnter = [solo](Animator& a) { a.SetController(solo); };
        it.animator.SetTrigger("show");
        it.animator.Update(0);
        // The first update enters Show and runs the callback; the second runs on the replacement
        // controller and must find its only state.
        it.animator.Update(0);
        EXPECT_EQ(it.State(), "Solo");
    }
}

}  // namespace
}  // namespace animtest
