/*
 * Checks the animation tweens and the DynamicElement that plays a list of them. A tween runs
 * between two ends, the state captured from its target and the value in its settings, and
 * `inverted` swaps which of them is Start and which is Target. The tests build settings with
 * Entry, step the virtual clock to just before or after an expected end, and read the result from
 * the target object.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/World.h"
#include "ui/UiKit/Tweens/AnimationTweens.h"
#include "ui/UiKit/Tweens/DynamicElement.h"

using namespace Modules::UiKit;
using engine::Vector3;
using engine::scene::SceneObject;

namespace {

// Linear ease; the end value, join type and `inverted` keep their defaults unless a test sets
// them.
TweenSettings Entry(SceneObject& target, TweenType type, float delay, float duration) {
    TweenSettings s;
    s.target = engine::Ref<SceneObject>(&target);
    s.type = type;
    s.delay = delay;
    s.duration = duration;
    s.ease = engine::tween::Ease::Linear;
    return s;
}

}  // namespace

// One table row per tween type. Its setUp gives the object a state to capture and the settings a
// different end, and two predicates tell which end the object is at.
TEST(AnimationTween, EachKindRunsBetweenItsCapturedAndItsSettingsEnd) {
    engine::testing::World world;
    struct Case {
        TweenType type;
        std::function<void(SceneObject&, TweenSettings&)> setUp;  // authored state and settings end
        std::function<bool(SceneObject&)> atCaptured;
        std::function<bool(SceneObject&)> atSettings;
    };
    // Transform values are compared within a small distance, because rotations and world positions
    // pick up float error on the way.
    auto near = [](Vector3 a, Vector3 b) { return (a - b).Magnitude() < 1e-3f; };
    const Case cases[] = {
        {TweenType::Move,
         [](SceneObject& o, TweenSettings& s) {
             o.GetTransform().SetPosition({1, 2, 3});
             s.vectorValue = {5, 0, 0};
         },
         [&](SceneObject& o) {
             return near(o.GetTransform().Position(), {1, 2, 3});
         },
         [&](SceneObject& o) {
             return near(o.GetTransform().Position(), {5, 0, 0});
         }},
        {TweenType::LocalMove,
         [](SceneObject& o, TweenSettings& s) {
             o.GetTransform().SetLocalPosition({0, 4, 0});
             s.vectorValue = {0, -4, 0};
         },
         [&](SceneObject& o) {
             return near(o.GetTransform().LocalPosition(), {0, 4, 0});
         },
         [&](SceneObject& o) {
             return near(o.GetTransform().LocalPosition(), {0, -4, 0});
         }},
        {TweenType::AnchoredMove,
         [](SceneObject& o, TweenSettings& s) {
             static_cast<engine::ui::RectTransform&>(o.GetTransform()).SetAnchoredPosition({10, 20});
             // An anchored position has two components, so the 99 in z must have no effect; the
             // check below expects (-300, 40).
             s.vectorValue = {-300, 40, 99};
         },
         [](SceneObject& o) {
             return static_cast<engine::ui::RectTransform&>(o.GetTransform()).AnchoredPosition() ==
                    engine::Vector2(10, 20);
         },
         [](SceneObject& o) {
             return static_cast<engine::ui::RectTransform&>(o.GetTransform()).AnchoredPosition() ==
                    engine::Vector2(-300, 40);
         }},
        {TweenType::Rotate,
         [](SceneObject& o, TweenSettings& s) {
             o.GetTransform().SetEulerAngles({0, 0, 30});
             s.vectorValue = {0, 0, 90};
         },
         [&](SceneObject& o) {
             return near(o.GetTransform().EulerAngles(), {0, 0, 30});
         },
         [&](SceneObject& o) {
             return near(o.GetTransform().EulerAngles(), {0, 0, 90});
         }},
        {TweenType::LocalRotate,
         [](SceneObject& o, TweenSettings& s) {
             o.GetTransform().SetLocalEulerAngles({0, 0, 10});
             s.vectorValue = {0, 0, 45};
         },
         [&](SceneObject& o) {
             return near(o.GetTransform().LocalEulerAngles(), {0, 0, 10});
         },
         [&](SceneObject& o) {
             return near(o.GetTransform().LocalEulerAngles(), {0, 0, 45});
         }},
        {TweenType::Scale,
         [](SceneObject& o, TweenSettings& s) {
             o.GetTransform().SetLocalScale({2, 2, 2});
             s.vectorValue = {0, 0, 0};
         },
         [&](SceneObject& o) {
             return near(o.GetTransform().LocalScale(), {2, 2, 2});
         },
         [&](SceneObject& o) {
             return near(o.GetTransform().LocalScale(), {0, 0, 0});
         }},
        {TweenType::Fade,
         [](SceneObject& o, TweenSettings& s) {
             // A fade works on a CanvasGroup, so the row adds one, with an alpha that differs from
             // the default as well as from the settings end.
             o.AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.8f);
             s.floatValue = 0.f;
         },
         [](SceneObject& o) { return std::abs(o.GetComponent<engine::ui::CanvasGroup>()->Alpha() - 0.8f) < 1e-4f; },
         [](SceneObject& o) { return o.GetComponent<engine::ui::CanvasGroup>()->Alpha() == 0.f; }},
        {TweenType::Color,
         [](SceneObject& o, TweenSettings& s) {
             // Alpha differs between the two colours too, so a tween that moved only red, green
             // and blue would fail.
             o.AddComponent<engine::ui::Image>().SetColor(engine::Color(1, 0, 0, 1));
             s.colorValue = engine::Color(0, 0, 1, 0.5f);
         },
         [](SceneObject& o) { return o.GetComponent<engine::ui::Image>()->GetColor() == engine::Color(1, 0, 0, 1); },
         [](SceneObject& o) {
             return o.GetComponent<engine::ui::Image>()->GetColor() == engine::Color(0, 0, 1, 0.5f);
         }},
    };
    for (const auto& c : cases) {
        // The rows share the assertions below, so the trace names the type that failed.
        SCOPED_TRACE(static_cast<int>(c.type));
        for (bool inverted : {false, true}) {
            SceneObject& object = SceneObject::Create("Target");
            // The AnchoredMove row casts the transform to RectTransform, so it has to be in place
            // before setUp runs.
            object.UseTransform<engine::ui::RectTransform>();
            TweenSettings s = Entry(object, c.type, 0.f, 0.5f);
            s.inverted = inverted;
            // Must come before the tween is made, or the captured end would not be the authored
            // state.
            c.setUp(object, s);
            auto tween = CreateAnimationTween(s);
            tween->ForceSetTargetValue(AnimationTargetValueType::Start);
            // For the Move row, Start puts the object at (5, 0, 0) from the settings and Target at
            // the captured (1, 2, 3); with `inverted` the two change places.
            EXPECT_TRUE(inverted ? c.atCaptured(object) : c.atSettings(object));
            tween->ForceSetTargetValue(AnimationTargetValueType::Target);
            EXPECT_TRUE(inverted ? c.atSettings(object) : c.atCaptured(object));
            // Animating from the captured end reaches the settings end.
            tween->Animate(inverted ? AnimationTargetValueType::Target : AnimationTargetValueType::Start);
            // Slightly more than the 0.5 second duration, so the last frame lies past the end.
            world.Advance(0.6);
            EXPECT_TRUE(c.atSettings(object));
            // All rows share one world, so each round removes its object before the next is
            // created.
            engine::scene::DestroyImmediate(&object);
        }
    }
}

// The target object exists but lacks the component that a fade needs. Both ways of using the tween
// must get through that, with an inactive tween as the result of Animate.
TEST(AnimationTween, AMissingTargetIsLoggedAndAnimatesNothing) {
    engine::testing::World world;
    engine::CaptureLog log;
    SceneObject& object = SceneObject::Create("Plain");
    auto tween = CreateAnimationTween(Entry(object, TweenType::Fade, 0.f, 1.f));  // no canvas group
    EXPECT_FALSE(tween->Animate(AnimationTargetValueType::Target).IsActive());
    tween->ForceSetTargetValue(AnimationTargetValueType::Start);
    // Checked after both calls, so it does not tell which of them wrote the entry.
    EXPECT_FALSE(log->Entries().empty());
}

// Joined entries start together, each after its own delay, and end at 1, 0.5 + 1 = 1.5 and 0.2 +
// 0.3 = 0.5 seconds. The sequence therefore lasts 1.5, while FullDuration adds them up to 3.
TEST(DynamicElement, AnAllJoinSequenceLastsItsLongestEntryWhileFullDurationIsTheSum) {
    engine::testing::World world;
    SceneObject& object = SceneObject::Create("Element");
    auto& element = object.AddComponent<DynamicElement>();
    element.animationsSettings = {Entry(object, TweenType::LocalMove, 0.f, 1.f),
                                  Entry(object, TweenType::Scale, 0.5f, 1.f),
                                  Entry(object, TweenType::LocalRotate, 0.2f, 0.3f)};
    element.Initialize();
    EXPECT_FLOAT_EQ(element.FullDuration(), 3.f);
    int completed = 0;
    element.OnSequenceComplete.Add(object.GetOwner(),
                                   engine::Delegate<void(DynamicElement&)>([&](DynamicElement&) { ++completed; }));
    auto sequence = element.Animate(AnimationTargetValueType::Start);
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    // 1.4 seconds is still short of the 1.5 second end; the next 0.2 go past it, and the callback
    // must have come exactly once.
    world.Advance(1.4);
    EXPECT_EQ(completed, 0);
    world.Advance(0.2);
    EXPECT_EQ(completed, 1);

    // Appended entries run one after another.
    element.animationsSettings[1].joinType = JoinType::Append;
    // A new element takes the changed list, since the first one is already initialized. Its
    // entries still target the first object.
    DynamicElement& appended = SceneObject::Create("Appended").AddComponent<DynamicElement>();
    appended.animationsSettings = element.animationsSettings;
    EXPECT_FLOAT_EQ(appended.Animate(AnimationTargetValueType::Start).Duration(), 2.5f);
}

// The first Initialize captures scale 1. Had the second captured again, Target would lead to the 3
// set in between.
TEST(DynamicElement, ASecondInitializeKeepsTheFirstCaptures) {
    engine::testing::World world;
    SceneObject& object = SceneObject::Create("Element");
    auto& element = object.AddComponent<DynamicElement>();
    element.animationsSettings = {Entry(object, TweenType::Scale, 0.f, 1.f)};
    element.Initialize();
    object.GetTransform().SetLocalScale({3, 3, 3});
    element.Initialize();
    element.ForceSetTargetValue(AnimationTargetValueType::Target);
    EXPECT_EQ(object.GetTransform().LocalScale(), Vector3(1, 1, 1));
}

// The captured x is 0 and the settings x is 100. A plain entry jumps to 100 and runs to 0; an
// inverted one jumps to 0 and runs to 100.
TEST(DynamicElement, StartAnimationFromStartValueJumpsToOneEndAndRunsToTheOther) {
    struct Case {
        bool inverted;
        float first, last;
    };
    for (const Case c : {Case{false, 100.f, 0.f}, Case{true, 0.f, 100.f}}) {
        SCOPED_TRACE(c.inverted);
        // Made inside the loop, so each case has its own clock and scene.
        engine::testing::World world;
        SceneObject& object = SceneObject::Create("Element");
        auto& element = object.AddComponent<DynamicElement>();
        TweenSettings s = Entry(object, TweenType::LocalMove, 0.f, 0.5f);
        s.vectorValue = {100, 0, 0};
        s.inverted = c.inverted;
        element.animationsSettings = {s};
        element.Initialize();
        element.StartAnimationFromStartValue();
        // Read before any frame has run: the jump to the first end is immediate.
        EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, c.first);
        world.Advance(0.6);
        EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, c.last);
    }
}

TEST(DynamicElement, AFadeElementRefusesInputUntilItsFadeEnds) {
    engine::testing::World world;
    SceneObject& object = SceneObject::Create("Element");
    auto& group = object.AddComponent<engine::ui::CanvasGroup>();
    auto& element = object.AddComponent<DynamicElement>();
    TweenSettings s = Entry(object, TweenType::Fade, 0.1f, 0.4f);
    s.floatValue = 0.f;
    element.animationsSettings = {s};
    element.Initialize();
    element.StartAnimationFromStartValue();
    // Input is already refused during the delay, before the alpha starts to move.
    EXPECT_FALSE(group.Interactable());
    world.Advance(0.4);
    EXPECT_FALSE(group.Interactable());
    // Brings the total to 0.6 seconds, past the end of the fade.
    world.Advance(0.2);
    EXPECT_TRUE(group.Interactable());
    EXPECT_FLOAT_EQ(group.Alpha(), 1.f);
}
