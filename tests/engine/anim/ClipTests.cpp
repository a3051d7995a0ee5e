// Clips: curves moving transforms on the virtual clock (scaled and unscaled animators), partial
// channels, child activity and bound properties; events reaching named methods with their
// arguments, every receiver, and a missing receiver leaving its flag unset; event windows over loops.
#include <gtest/gtest.h>

#include <limits>

#include "AnimTestTypes.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/ClipSampler.h"
#include "engine/core/base/Time.h"

namespace animtest {
namespace {

using Strings = std::vector<std::string>;

// An animator whose only state plays `clip`.
Animator& Play(SceneObject& o, std::shared_ptr<AnimationClip> clip) {
    // One state with no transitions means nothing can end or blend the clip, so a test sees the
    // clip's own wrapping and events.
    auto controller = std::make_shared<RuntimeAnimatorController>();
    AnimatorState s;
    s.name = "Only";
    s.clip = std::move(clip);
    controller->states = {s};
    auto& animator = o.AddComponent<Animator>();
    animator.SetController(controller);
    return animator;
}

TEST(AnimationClip, CurvesMoveATransformOnTheVirtualClock) {
    // expectedX is the x after half a second of real stepping. An animator on Normal time stands
    // still at a time scale of 0, while one on UnscaledTime moves as if the scale were 1.
    struct Case {
        AnimatorUpdateMode mode;
        float timeScale;
        float expectedX;
    };
    for (const Case c : {Case{AnimatorUpdateMode::Normal, 1.f, 5.f}, Case{AnimatorUpdateMode::Normal, 0.f, 0.f},
                         Case{AnimatorUpdateMode::UnscaledTime, 0.f, 5.f}}) {
        AnimWorld w;
        auto clip = MakeClip("Move", 1.f, AnimationWrapMode::Loop);
        clip->SetCurve("", "position.x", Line(0, 0, 1, 10));
        clip->SetCurve("", "rotation.z", Line(0, 0, 1, 90));
        clip->SetCurve("Child", "scale.y", Line(0, 1, 1, 3));
        auto& o = SceneObject::Create("O");
        auto& child = o.CreateChild("Child");
        o.GetTransform().SetLocalPosition({0, 7, 0});
        Animator& animator = Play(o, clip);
        animator.SetUpdateMode(c.mode);
        Time::SetTimeScale(c.timeScale);
        // 32 steps of 1/64 s are exactly 0.5 s, half of each curve: x = 5, a rotation of 45
        // degrees and a child scale of 2. The checks derive the last two from expectedX, as 5 * 9
        // and 1 + 5 / 5.
        w.world.Step(32, 1.f / 64.f);
        const Vector3 p = o.GetTransform().LocalPosition();
        EXPECT_NEAR(p.x, c.expectedX, 1e-3f);
        EXPECT_FLOAT_EQ(p.y, 7.f) << "an unkeyed axis keeps its value";
        EXPECT_NEAR(o.GetTransform().LocalEulerAngles().z, c.expectedX * 9.f, 1e-2f);
        EXPECT_NEAR(child.GetTransform().LocalScale().y, 1.f + c.expectedX / 5.f, 1e-3f);
        // The time scale is shared by the whole process, so it is put back before the next case.
        // The EXPECT checks do not leave the function, so this runs even after a failed one.
        Time::SetTimeScale(1.f);
    }
}

TEST(AnimationClip, LoopsWrapAndOnceHoldsTheLastFrame) {
    struct Case {
        AnimationWrapMode wrap;
        float time;
        float expected;
    };
    // The curve rises from 0 to 10 in 1 s, so the expected x is ten times the wrapped time. Loop
    // maps 1.25 to 0.25, but exactly 1 stays the end of the cycle, 10 and not 0. PingPong runs
    // back from the end, so 1.25 becomes 0.75. Once clamps at both ends.
    const Case cases[] = {{AnimationWrapMode::Once, 1.5f, 10.f},      {AnimationWrapMode::ClampForever, 3.f, 10.f},
                          {AnimationWrapMode::Loop, 1.25f, 2.5f},     {AnimationWrapMode::Loop, 1.f, 10.f},
                          {AnimationWrapMode::PingPong, 1.25f, 7.5f}, {AnimationWrapMode::Once, -1.f, 0.f}};
    for (const Case& c : cases) {
        AnimWorld w;
        auto clip = MakeClip("Move", 1.f, c.wrap);
        clip->SetCurve("", "position.x", Line(0, 0, 1, 10));
        auto& o = SceneObject::Create("O");
        ClipSampler::Sample(o, *clip, c.time);
        EXPECT_NEAR(o.GetTransform().LocalPosition().x, c.expected, 1e-4f) << "case " << (&c - cases);
    }
}

TEST(AnimationClip, ActivityAndBoundPropertiesFollowTheirCurves) {
    AnimWorld w;
    auto clip = MakeClip("Fade", 1.f);
    // An infinite outgoing tangent makes the first key a step: the curve stays at 0 until the key
    // at 0.5 and then jumps to 1. The badge is therefore off at 0.25 and on at 0.75, with no
    // values in between.
    const float hold = std::numeric_limits<float>::infinity();
    clip->SetCurve("Badge", "active",
                   AnimationCurve(std::vector<Keyframe>{Keyframe(0, 0, 0, hold), Keyframe(0.5f, 1)}));
    clip->SetCurve("Badge", "alpha", Line(0, 0, 1, 1));
    clip->SetCurve("Badge", "material._CutOff", Line(0, 1, 1, 0));
    clip->SetCurve("Badge", "color.r", Line(0, 1, 1, 0));  // nothing drives it
    clip->SetCurve("Missing/Path", "position.x", Line(0, 0, 1, 1));
    auto& o = SceneObject::Create("O");
    auto& badge = o.CreateChild("Badge");
    auto& graphic = badge.AddComponent<FakeGraphic>();
    ClipSampler::Sample(o, *clip, 0.25f);
    EXPECT_FALSE(badge.ActiveSelf());
    EXPECT_FLOAT_EQ(graphic.values["alpha"], 0.25f);
    EXPECT_FLOAT_EQ(graphic.values["material._CutOff"], 0.75f);
    ClipSampler::Sample(o, *clip, 0.75f);
    EXPECT_TRUE(badge.ActiveSelf());
    EXPECT_FLOAT_EQ(graphic.values["alpha"], 0.75f);
    // FakeGraphic refuses "color.r" in both samples, and "Missing/Path" leads to no child, yet the
    // log holds a single warning.
    EXPECT_EQ(w.log->Count(LogLevel::Warning), 1u) << "an unbound property is reported once\n" << LogText(w.log);
}

TEST(AnimationEvents, ReachEveryComponentThatRegistersTheName) {
    AnimWorld w;
    auto clip = MakeClip("Events", 1.f);
    // The events are added out of time order. Each sets the one argument its method takes, and the
    // parameter type of the registered method decides which is passed; TakeEvent receives the
    // whole event.
    clip->AddEvent(Event(0.5f, "TakeFloat", "", 0, 0.25f));
    clip->AddEvent(Event(0.2f, "Animator_OnShow_Internal"));
    clip->AddEvent(Event(0.3f, "TakeString", "hello"));
    clip->AddEvent(Event(0.4f, "TakeInt", "", 7));
    clip->AddEvent(Event(0.6f, "TakeEvent", "payload"));
    auto& o = SceneObject::Create("O");
    auto& receiver = o.AddComponent<Receiver>();
    auto& other = o.AddComponent<OtherReceiver>();
    Play(o, clip);
    // 40 steps of 1/64 s are 0.625 s, just past the last event at 0.6 and short of the clip's end.
    w.world.Step(40, 1.f / 64.f);
    EXPECT_TRUE(receiver.shown);
    EXPECT_EQ(other.calls, 1);
    EXPECT_EQ(receiver.text, "hello");
    EXPECT_EQ(receiver.number, 7);
    EXPECT_FLOAT_EQ(receiver.fraction, 0.25f);
    ASSERT_TRUE(receiver.event);
    EXPECT_EQ(receiver.event->stringParameter, "payload");
    EXPECT_EQ(w.log->Count(LogLevel::Error), 0u) << LogText(w.log);
}

TEST(AnimationEvents, AMissingMethodLeavesTheFlagUnsetAndIsLogged) {
    AnimWorld w;
    auto clip = MakeClip("Events", 0.5f);
    // Receiver registers "Animator_OnShow_Internal", not this name, so nothing answers. The clip
    // plays once, so its event is passed once and gives one error.
    clip->AddEvent(Event(0.25f, "Animator_OnItemShow_Internal"));
    auto& o = SceneObject::Create("Popup");
    auto& receiver = o.AddComponent<Receiver>();
    Play(o, clip);
    w.world.Advance(1.0);
    EXPECT_FALSE(receiver.shown);
    EXPECT_EQ(w.log->Count(LogLevel::Error), 1u);
    EXPECT_NE(LogText(w.log).find("'Animator_OnItemShow_Internal' on object 'Popup' has no receiver"),
              std::string::npos)
        << LogText(w.log);
}

TEST(AnimationEvents, AReceiverThatThrowsDoesNotStopTheOthers) {
    AnimWorld w;
    auto& o = SceneObject::Create("O");
    o.AddComponent<Thrower>();
    auto& receiver = o.AddComponent<Receiver>();
    auto& other = o.AddComponent<OtherReceiver>();
    // The count includes the component that threw. Its exception is logged and not passed on to
    // the caller.
    EXPECT_EQ(AnimationEvents::Send(o, Event(0.f, "Animator_OnShow_Internal")), 3);
    EXPECT_TRUE(receiver.shown);
    EXPECT_EQ(other.calls, 1);
    EXPECT_NE(LogText(w.log).find("boom"), std::string::npos) << LogText(w.log);
    // Only Receiver registers TakeInt, so the count drops to one.
    EXPECT_EQ(AnimationEvents::Send(o, Event(0.f, "TakeInt", "", 3)), 1);
    EXPECT_EQ(receiver.number, 3);
    EXPECT_EQ(AnimationEvents::Send(o, Event(0.f, {})), 0) << "an unnamed event calls nothing";
}

TEST(AnimationEvents, WindowsCountEveryLoopAndTheStartOnlyWhenAsked) {
    struct Case {
        AnimationWrapMode wrap;
        float start, end;
        bool includeStart;
        Strings expected;
    };
    // A window runs from just after its start up to and including its end; includeStart adds the
    // start itself. Looping from 0.9 to 2.6 meets "c" at 1, then "a" at the same instant as the
    // new cycle begins, "b" at 1.5, "c" and "a" at 2 and "b" at 2.5. PingPong meets "c" once at
    // the turn and reaches "a" at 2 on the way back. A window that ends before it starts is empty.
    const Case cases[] = {
        {AnimationWrapMode::Once, 0.f, 0.f, true, {"a"}},
        {AnimationWrapMode::Once, 0.f, 0.3f, false, {}},
        {AnimationWrapMode::Once, 0.f, 2.f, false, {"b", "c"}},
        {AnimationWrapMode::Once, 1.f, 2.f, false, {}},
        {AnimationWrapMode::Loop, 0.9f, 2.6f, false, {"c", "a", "b", "c", "a", "b"}},
        {AnimationWrapMode::PingPong, 0.4f, 2.f, false, {"b", "c", "b", "a"}},
        {AnimationWrapMode::Loop, 2.f, 1.f, false, {}},
    };
    for (const Case& c : cases) {
        auto clip = MakeClip("E", 1.f, c.wrap);
        clip->AddEvent(Event(0.f, "a"));
        clip->AddEvent(Event(0.5f, "b"));
        clip->AddEvent(Event(1.f, "c"));
        Strings got;
        for (const AnimationEvent* e : ClipSampler::EventsBetween(*clip, c.start, c.end, c.includeStart))
            got.push_back(e->functionName);
        EXPECT_EQ(got, c.expected) << "case " << (&c - cases);
    }
}

TEST(AnimationClip, LengthComesFromTheLatestKeyOrEventUnlessAuthored) {
    AnimationClip clip;
    // With neither keys, events nor an authored length there is nothing to measure, so the result
    // is 0.
    EXPECT_FLOAT_EQ(clip.Length(), 0.f);
    clip.SetCurve("", "position.x", Line(0, 0, 0.75f, 1));
    clip.AddEvent(Event(1.25f, "late"));
    EXPECT_FLOAT_EQ(clip.Length(), 1.25f);
    // An authored length wins over the computed one, here 2 against the event at 1.25.
    clip.length = 2.f;
    EXPECT_FLOAT_EQ(clip.Length(), 2.f);
    // The same path and property identify the same curve, so the count stays at one.
    clip.SetCurve("", "position.x", Line(0, 0, 1, 2));
    EXPECT_EQ(clip.curves.size(), 1u) << "setting a curve again replaces it";
}

}  // namespace
}  // namespace animtest
