/*
 * Covers the self-creating scene singleton, the debug overlay built on it, the silent logging
 * facade and the assertion helpers. The singleton tests follow one life cycle: an instance
 * registers when it wakes, Instance() creates one under a shared root if none is registered, and
 * the death of the last one sets a latch that stops further creation. The overlay's click gesture
 * is tested on a bare object with times passed in by hand, so it needs neither a scene nor a
 * clock.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/base/Log.h"
#include "tests/support/World.h"
#include "util/Assertions/Assert.h"
#include "util/Debug/CustomGUI.h"
#include "util/HelperClasses/SingletonScenelet.h"

using Modules::General::HelperClasses::SingletonScenelet;
using namespace engine::scene;

namespace {

class Sound : public SingletonScenelet<Sound> {
public:
    int wakes = 0;

protected:
    void OnWake() override {
        // The override has to call the base version, which is where a waking instance is
        // registered. Without it, one placed in the scene would not be found.
        SingletonScenelet<Sound>::OnWake();
        ++wakes;
    }
};

using Runa = Sound::Runa;

// The counter and the latch are kept per type, not per object, and every test expects them to
// start afresh with its world.
struct SingletonFixture : ::testing::Test {
    engine::testing::World world;
};

TEST_F(SingletonFixture, InstanceCreatesOneUnderPersistentRootAndKeepsIt) {
    EXPECT_EQ(Sound::InstanceIfExist(), nullptr);
    EXPECT_FALSE(Sound::HasFoundInstance());
    EXPECT_EQ(world.Runtime().FindByName("AutoSingletons"), nullptr);  // asking never created anything

    Sound* first = Sound::Instance();
    ASSERT_NE(first, nullptr);
    // The object made for the singleton takes the name of its type.
    EXPECT_EQ(first->Name(), "Sound");
    SceneObject* root = world.Runtime().FindByName("AutoSingletons");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsPersistent());
    EXPECT_EQ(first->GetSceneObject().Parent(), root);
    // Already awake when Instance() returns, and only once: the second call does not create or
    // wake another.
    EXPECT_EQ(first->wakes, 1);
    EXPECT_EQ(Sound::Instance(), first);
    EXPECT_TRUE(Sound::HasFoundInstance());

    world.Runtime().LoadScene();  // the root and its singletons survive
    EXPECT_EQ(Sound::InstanceIfExist(), first);
}

TEST_F(SingletonFixture, SceneInstanceThatWokeFirstIsTheSingleton) {
    // Placed by hand and registered by waking, so Instance() finds it and has no reason to build
    // the root.
    Sound& placed = SceneObject::Create("Placed").AddComponent<Sound>();
    EXPECT_EQ(Sound::Instance(), &placed);
    EXPECT_EQ(world.Runtime().FindByName("AutoSingletons"), nullptr);
}

TEST_F(SingletonFixture, SecondInstanceStaysUnregisteredAndDestroyCountsByType) {
    Sound& a = SceneObject::Create("A").AddComponent<Sound>();
    Sound& b = SceneObject::Create("B").AddComponent<Sound>();
    // The count covers every living instance of the type, also the second one that is not
    // registered.
    EXPECT_EQ(Runa::GlobalInstanceCount(), 2);
    EXPECT_EQ(Sound::Instance(), &a);

    // One instance is left, so the count goes from 2 to 1 and the latch stays open. That is why
    // Instance() may still create a new one below.
    DestroyImmediate(&a.GetSceneObject());
    EXPECT_EQ(Runa::GlobalInstanceCount(), 1);
    EXPECT_FALSE(Sound::HasFoundInstance());
    Sound* third = Sound::Instance();  // the survivor was never registered: a third one is made
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, &b);
    EXPECT_EQ(third->GetSceneObject().Parent(), world.Runtime().FindByName("AutoSingletons"));
    EXPECT_EQ(Sound::Instance(), third);
}

TEST_F(SingletonFixture, AfterTheLastInstanceDiesNothingIsCreatedAgain) {
    Sound* s = Sound::Instance();
    // This was the only instance, so the count reaches zero and the latch closes: from here
    // Instance() returns null instead of creating.
    DestroyImmediate(&s->GetSceneObject());
    EXPECT_TRUE(Runa::IsDestroySingletonCalled());
    EXPECT_EQ(Sound::Instance(), nullptr);
    EXPECT_EQ(Sound::InstanceIfExist(), nullptr);
    EXPECT_EQ(world.Runtime().FindByName("Sound"), nullptr);

    // A later instance (a newly loaded scene) still registers: waking ignores the latch.
    Sound& late = SceneObject::Create("Late").AddComponent<Sound>();
    EXPECT_EQ(Sound::Instance(), &late);
}

TEST_F(SingletonFixture, UnmatchedDestroyIsIgnored) {
    // Called with no living instance. The count stays at 0 instead of going negative and the latch
    // stays open, so creation still works.
    Runa::InternalDestroy();
    EXPECT_EQ(Runa::GlobalInstanceCount(), 0);
    EXPECT_FALSE(Runa::IsDestroySingletonCalled());
    EXPECT_NE(Sound::Instance(), nullptr);
}

TEST_F(SingletonFixture, FoundRootByNameIsUsedUnchanged) {
    // The root is searched for by name before one is made. An object already there becomes the
    // parent and is not turned persistent.
    SceneObject& existing = SceneObject::Create("AutoSingletons");
    Sound* s = Sound::Instance();
    EXPECT_EQ(s->GetSceneObject().Parent(), &existing);
    EXPECT_FALSE(existing.IsPersistent());
}

TEST_F(SingletonFixture, DebugOverlayRemovesItselfAndIsNeverCreatedAgain) {
    CustomGUI& gui = SceneObject::Create("Debug").AddComponent<CustomGUI>();
    EXPECT_FALSE(gui.IsEnabled());
    // The overlay destroys itself during this frame. It was the last of its type, so Instance()
    // gives null afterwards.
    world.Step();
    EXPECT_EQ(world.Runtime().FindObjectOfType<CustomGUI>(true), nullptr);
    EXPECT_EQ(CustomGUI::Instance(), nullptr);
    EXPECT_EQ(CustomGUI::InstanceIfExist(), nullptr);
    EXPECT_EQ(world.Runtime().FindByName("CustomGUI"), nullptr);
}

TEST(CustomGUIGesture, ClickRingAndToggle) {
    CustomGUI gui;  // never attached: the gesture logic on its own
    gui.clicksCount = 3;
    // The ring holds one time per counted click. Nothing sizes it here before the first click,
    // since the object never wakes, so the test does it.
    gui.clickTimes.assign(3, 0.f);
    gui.clicksRectMinRelativePosition = {0.f, 0.f};
    // The bounds are fractions of the screen: 0 to 0.5 of 100 is 0 to 50 on each axis, so 50 is
    // inside and 51 is outside.
    gui.clicksRectMaxRelativePosition = {0.5f, 0.5f};
    gui.ResetClicks();
    const engine::Vector2 screen{100.f, 100.f};
    EXPECT_TRUE(gui.IsClickInClicksRect({50.f, 50.f}, screen));  // bounds included
    EXPECT_FALSE(gui.IsClickInClicksRect({51.f, 10.f}, screen));

    gui.CheckClicksCount(engine::Vector2{10.f, 10.f}, screen, 1.f);
    gui.CheckClicksCount(engine::Vector2{90.f, 10.f}, screen, 1.1f);  // outside: not recorded
    gui.CheckClicksCount(engine::Vector2{10.f, 10.f}, screen, 1.2f);
    // Only the clicks at 1 and 1.2 are in the ring, one short of the three needed.
    EXPECT_FALSE(gui.IsMultipleClicksSwitchAvailable(1.5f));
    gui.CheckClicksCount(engine::Vector2{10.f, 10.f}, screen, 1.4f);
    // The third recorded click wraps the write position round to the start, onto the oldest entry.
    EXPECT_EQ(gui.clickTimesIndex, 0);
    EXPECT_TRUE(gui.IsMultipleClicksSwitchAvailable(1.5f));
    // At 1.5 the oldest click is 0.5 s old and still counts; at 3.1 it is 2.1 s old and no longer
    // does.
    EXPECT_FALSE(gui.IsMultipleClicksSwitchAvailable(3.1f));  // the first click left the window

    // The flag is static, so it is set to a known value before the flips are checked.
    CustomGUI::needShowDebugGui() = false;
    gui.UpdateToggle(true);
    gui.UpdateToggle(true);  // held: flips once
    EXPECT_TRUE(CustomGUI::needShowDebugGui());
    EXPECT_FALSE(gui.IsMultipleClicksSwitchAvailable(1.5f));  // the ring was reset
    // Only a change from false to true flips the flag, so the input has to be released before it
    // can flip again.
    gui.UpdateToggle(false);
    gui.UpdateToggle(true);
    EXPECT_FALSE(CustomGUI::needShowDebugGui());
}

TEST(CustomGUIGesture, EmptyOrShortRingIsSafe) {
    engine::CaptureLog log;
    CustomGUI gui;
    gui.clicksRectMaxRelativePosition = {1.f, 1.f};
    // An empty ring never counts as a finished gesture.
    EXPECT_FALSE(gui.IsMultipleClicksSwitchAvailable(0.f));
    gui.CheckClicksCount(engine::Vector2{1.f, 1.f}, {10.f, 10.f}, 1.f);  // no ring: nothing written
    gui.clickTimes.assign(1, 0.f);
    gui.clicksCount = 0;  // index grows without a bound
    gui.CheckClicksCount(engine::Vector2{1.f, 1.f}, {10.f, 10.f}, 1.f);
    gui.CheckClicksCount(engine::Vector2{1.f, 1.f}, {10.f, 10.f}, 2.f);
    // The single slot ends up with the time of the later click, and the misuse leaves at least one
    // error in the log.
    EXPECT_FLOAT_EQ(gui.clickTimes[0], 2.f);
    EXPECT_GE(log->Count(engine::LogLevel::Error), 1u);
}

TEST(CustomDebugFacade, AcceptsAnythingAndPrintsNothing) {
    // Engine messages are captured here and the two standard streams just below, so output by
    // either way would be noticed.
    engine::CaptureLog log;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    CustomDebug::Log("text");
    CustomDebug::Log(nullptr);
    CustomDebug::LogWarning(42, static_cast<void*>(nullptr));
    CustomDebug::LogError(std::string("error"), 1);
    CustomDebug::LogFormat("{0}");
    CustomDebug::LogWarningFormat("{0}", "x");
    CustomDebug::LogErrorFormat("{0}", 1, 2.5);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(log->Count(engine::LogLevel::Info) + log->Count(engine::LogLevel::Warning) +
                  log->Count(engine::LogLevel::Error),
              0u);
}

TEST(AssertChecks, PassOrThrowWithTheirTexts) {
    using Assertions::Assert;
    using Assertions::AssertionException;
    // Turns each outcome into text, with "<passed>" for no exception, so passing and failing
    // checks fit in one table. An exception of another type is not caught and fails the test.
    auto messageOf = [](auto&& fn) -> std::string {
        try {
            fn();
        } catch (const AssertionException& e) {
            return e.what();
        }
        return "<passed>";
    };
    // Gives IsNull something that is not null. The message names the type pointed to, 'int', not
    // the value 1.
    int value = 1;
    const struct {
        std::function<void()> check;
        std::string expected;
    } rows[] = {
        {[] { Assert::AreEquals(3, 3); }, "<passed>"},
        {[] { Assert::AreEquals(3, 4); }, "Assertion exception.\nExpected: '3'\nBut was: '4'"},
        {[] { Assert::IsTrue(false, "custom"); }, "custom"},
        {[] { Assert::IsTrue(false); }, "Assertion exception.\nExpected: 'true'\nBut was: 'false'"},
        {[] { Assert::IsNotNull(static_cast<int*>(nullptr)); },
         "Assertion exception.\nExpected: 'not null'\nBut was: 'null'"},
        {[&] { Assert::IsNull(&value); }, "Assertion exception.\nExpected: 'null'\nBut was: 'int'"},
        {[] { Assert::IsNull(static_cast<int*>(nullptr)); }, "<passed>"},
        {[] { Assert::Throw(); }, "Assertion exception was thrown explicitly."},
    };
    for (const auto& row : rows) EXPECT_EQ(messageOf(row.check), row.expected);

    try {
        Assert::Throw("x");
    } catch (const AssertionException& e) {
        const std::string& first = e.StackTrace();
        EXPECT_FALSE(first.empty());
        // Comparing addresses shows that a second call returns the same stored string instead of
        // building a new one.
        EXPECT_EQ(&e.StackTrace(), &first);
    }
}

}  // namespace
