// The announcer popup "Common" (delay, grow, stay, shrink, hide; shown again for every announcement;
// popups opened over it survive its end) and the pulsing tutorial caption.
#include <gtest/gtest.h>

#include <optional>

#include "PopupRootFixture.h"
#include "engine/core/base/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "screens/Gui/Announcers/TutorialAnnouncer.h"
#include "screens/Gui/Announcers/UiAnnouncerPopup.h"

using namespace screenstest;

namespace {

// Popup root with the announcer and a plain second popup registered. The callback creates the
// picture and the two backgrounds and stores them in the announcer's references, which the tests
// later read from the popup that Instance() returns.
struct AnnouncerRoot : PopupRoot {
    AnnouncerRoot() {
        AddPopup<UiAnnouncerPopup>(UiAnnouncerPopup::PopupId, [](SceneObject& blueprint, UiAnnouncerPopup& popup) {
            SceneObject& icon = blueprint.CreateChild("Icon");
            icon.UseTransform<engine::ui::RectTransform>();
            popup.icon = engine::Ref<engine::ui::Image>(&icon.AddComponent<engine::ui::Image>());
            popup.usuallBackground = engine::Ref<SceneObject>(&blueprint.CreateChild("Usual"));
            popup.cityBackground = engine::Ref<SceneObject>(&blueprint.CreateChild("City"));
        });
        // Needed by the test that opens another popup while the announcer is running.
        AddPopup<Modules::UiKit::UiPopup>("Settings");
    }
    static engine::ui::Image& Icon(UiAnnouncerPopup& a) { return *a.icon.Get(); }
    static float IconScale(UiAnnouncerPopup& a) { return Icon(a).GetTransform().LocalScale().x; }
    // Looks at the picture's own active flag, not its parents', so the picture and the open state
    // of the popup can be checked separately.
    static bool IconShown(UiAnnouncerPopup& a) { return Icon(a).GetSceneObject().ActiveSelf(); }
};

}  // namespace

TEST(UiAnnouncerPopup, SetLabelUsesTheDefaultTimesUnlessGivenAndPicksTheBackground) {
    AnnouncerRoot f;
    UiAnnouncerPopup* a = UiAnnouncerPopup::Instance();
    ASSERT_NE(a, nullptr);
    struct Case {
        std::optional<float> delay, hide;
        bool city;
        float wantDelay, wantHide;
    };
    // Empty optionals must fall back to 0.4 and 0.25, while given values win. Both cases run on
    // the same popup, so the second also shows that switching to the city background turns the
    // usual one off again.
    for (const Case& c : {Case{std::nullopt, std::nullopt, false, 0.4f, 0.25f}, Case{0.6f, 2.f, true, 0.6f, 2.f}}) {
        a->SetLabel(nullptr, c.delay, c.hide, false, c.city);
        EXPECT_FLOAT_EQ(a->PlayDelay(), c.wantDelay);
        EXPECT_FLOAT_EQ(a->HideInterval(), c.wantHide);
        EXPECT_EQ(a->cityBackground->ActiveSelf(), c.city);
        EXPECT_EQ(a->usuallBackground->ActiveSelf(), !c.city);
    }
}

TEST(UiAnnouncerPopup, ThePictureWaitsGrowsStaysShrinksAndThePopupHides) {
    AnnouncerRoot f;
    UiAnnouncerPopup* a = UiAnnouncerPopup::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(f.IsOpen("Common"));
    a->SetLabel(nullptr, std::nullopt, std::nullopt, false, false);
    f.AdvanceTo(0.38);
    EXPECT_FALSE(AnnouncerRoot::IconShown(*a)) << "0.4 s before the picture";
    f.AdvanceTo(0.5);
    EXPECT_TRUE(AnnouncerRoot::IconShown(*a));
    // The picture comes in by scaling down from 2 to 1, so a value strictly between the two means
    // that the tween is under way.
    EXPECT_GT(AnnouncerRoot::IconScale(*a), 1.01f) << "growing in from 2";
    EXPECT_LT(AnnouncerRoot::IconScale(*a), 2.f);
    f.AdvanceTo(0.63);
    EXPECT_NEAR(AnnouncerRoot::IconScale(*a), 1.f, 1e-3f);
    EXPECT_NEAR(AnnouncerRoot::Icon(*a).Alpha(), 1.f, 1e-3f);
    f.AdvanceTo(0.84);
    EXPECT_NEAR(AnnouncerRoot::IconScale(*a), 1.f, 1e-3f) << "stays 0.25 s";
    f.AdvanceTo(0.95);
    EXPECT_LT(AnnouncerRoot::IconScale(*a), 0.99f) << "shrinking";
    // The popup must outlast the shrink; closing it when the shrink begins would cut the picture
    // off.
    EXPECT_TRUE(f.IsOpen("Common"));
    f.AdvanceTo(1.1);
    EXPECT_FALSE(AnnouncerRoot::IconShown(*a));
    EXPECT_FALSE(f.IsOpen("Common"));
}

TEST(UiAnnouncerPopup, ALaterAnnouncementShowsThePooledPopupAgainWithItsOwnDelay) {
    AnnouncerRoot f;
    UiAnnouncerPopup* first = UiAnnouncerPopup::Instance();
    ASSERT_NE(first, nullptr);
    first->SetLabel(nullptr, std::nullopt, std::nullopt, false, false);
    // The first announcement is over by 1.1, so at 1.2 the popup is closed and the next Instance()
    // call has to open it again.
    f.AdvanceTo(1.2);
    ASSERT_FALSE(f.IsOpen("Common"));

    UiAnnouncerPopup* second = UiAnnouncerPopup::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(f.IsOpen("Common")) << "a hidden, pooled announcer is shown again";
    EXPECT_EQ(UiAnnouncerPopup::Instance(), second) << "and kept while open";
    second->SetLabel(nullptr, 0.1f, 0.1f, false, true);
    // The second announcement starts at 1.2, so its 0.1 s delay ends at 1.3. With the default of
    // 0.4 s the picture would still be hidden until 1.6.
    f.AdvanceTo(1.34);
    EXPECT_TRUE(AnnouncerRoot::IconShown(*second)) << "after the delay SetLabel asked for, not 0.4 s";
    f.AdvanceTo(1.9);
    EXPECT_FALSE(f.IsOpen("Common"));
}

TEST(UiAnnouncerPopup, APopupOpenedOverTheAnnouncerStaysOpenWhenItEnds) {
    AnnouncerRoot f;
    UiAnnouncerPopup* a = UiAnnouncerPopup::Instance();
    ASSERT_NE(a, nullptr);
    a->SetLabel(nullptr, std::nullopt, std::nullopt, false, false);
    // At 0.2 the announcer is still in its delay, so its whole picture sequence and its closing
    // happen with Settings open. Closing must take away the announcer itself, not whichever popup
    // was opened last.
    f.AdvanceTo(0.2);
    ASSERT_NE(f.popups->Show("Settings", "settings_click"), nullptr);
    f.AdvanceTo(1.2);
    EXPECT_FALSE(f.IsOpen("Common"));
    EXPECT_TRUE(f.IsOpen("Settings"));
}

TEST(UiAnnouncerPopup, HideBeforeThePictureStartsKeepsItFromEverStarting) {
    AnnouncerRoot f;
    UiAnnouncerPopup* a = UiAnnouncerPopup::Instance();
    ASSERT_NE(a, nullptr);
    // Called at time 0, before any SetLabel. The default delay would bring the picture in at 0.4,
    // so the check at 1.0 comes well after a start that had not been cancelled.
    UiAnnouncerPopup::Hide();
    f.AdvanceTo(1.0);
    EXPECT_FALSE(f.IsOpen("Common"));
    EXPECT_FALSE(AnnouncerRoot::IconShown(*a));
}

TEST(UiAnnouncerPopup, WithoutAUiRootNothingIsAnnounced) {
    // A bare HubWorld, without the popup root that the other announcer tests build. Instance()
    // then has to answer null and log the reason, so callers need to check its result.
    HubWorld w;
    engine::CaptureLog log;
    EXPECT_EQ(UiAnnouncerPopup::Instance(), nullptr);
    EXPECT_TRUE(log->Contains("no UI root"));
}

namespace {

// A caption object with its label as a child. The members initialize in declaration order and each
// uses an earlier one, so object must stay first.
struct Caption {
    SceneObject& object = UiObject("Caption");
    TutorialAnnouncer& caption = object.AddComponent<TutorialAnnouncer>();
    engine::ui::RichLabel& label = UiObject("Label", &object).AddComponent<engine::ui::RichLabel>();
    // The label reference is filled here, before a test can call Initialize, which writes the
    // text, font size and alpha to the label.
    Caption() { caption.lable = engine::Ref<engine::ui::RichLabel>(&label); }
    float Scale() const { return object.GetTransform().LocalScale().x; }
};

}  // namespace

TEST(TutorialAnnouncer, ShowsTheKeyUpperCasedFadesInAndPulsesAfterTheDelay) {
    HubWorld w;
    Caption c;
    // The delay is 0.3 s and each half of the pulse takes 0.4 s. The scale therefore peaks at 1.18
    // at 0.7, is back at 1 at 1.1 and peaks again at 1.5.
    c.caption.Initialize("label_tutorial_drag_to_dig", 0.3f, 90.f, 0.4f);
    EXPECT_EQ(c.label.Text(), "LABEL_TUTORIAL_DRAG_TO_DIG") << "the key itself without a localization";
    EXPECT_FLOAT_EQ(c.label.FontSizeMax(), 90.f);
    EXPECT_FLOAT_EQ(c.label.Alpha(), 0.f);
    w.AdvanceTo(0.25);
    EXPECT_GT(c.label.Alpha(), 0.2f);
    EXPECT_LT(c.label.Alpha(), 1.f);
    EXPECT_FLOAT_EQ(c.Scale(), 1.f) << "no pulse before the delay";
    // 0.22 s into the 0.4 s rise, out-sine gives sin(49.5°), about 0.76, so the scale is near 1 +
    // 0.18 * 0.76 = 1.14.
    w.AdvanceTo(0.52);
    EXPECT_FLOAT_EQ(c.label.Alpha(), 1.f);
    EXPECT_GT(c.Scale(), 1.05f) << "out-sine: most of the way up half way through";
    w.AdvanceTo(0.7);
    EXPECT_NEAR(c.Scale(), 1.18f, 0.01f);
    // Halfway down, in-sine has covered only 1 - cos(45°), about 0.29, which leaves the scale near
    // 1.13. A linear fall would be at 1.09 and miss the lower limit.
    w.AdvanceTo(0.9);
    EXPECT_LT(c.Scale(), 1.175f);
    EXPECT_GT(c.Scale(), 1.1f) << "in-sine: slow to leave the top";
    w.AdvanceTo(1.1);
    EXPECT_NEAR(c.Scale(), 1.f, 0.01f);
    w.AdvanceTo(1.5);
    EXPECT_NEAR(c.Scale(), 1.18f, 0.01f) << "loops";
}

TEST(TutorialAnnouncer, TheDelayCountsUnscaledTime) {
    HubWorld w;
    Caption c;
    // With the time scale at 0 a scaled timer would never finish, so a pulse running at 0.35 shows
    // that the 0.3 s delay is counted in unscaled time.
    engine::Time::SetTimeScale(0.f);
    c.caption.Initialize("k", 0.3f, 65.f, 0.4f);
    w.AdvanceTo(0.35);
    EXPECT_FALSE(c.caption.IsStartPending());
    EXPECT_TRUE(c.caption.IsPulsing());
    // The scale is set through a static call and not through this test's world, so it is put back
    // instead of being left for the next test.
    engine::Time::SetTimeScale(1.f);
}

TEST(TutorialAnnouncer, APauseHidesAndRewindsAndResumeStartsThePulseAgain) {
    HubWorld w;
    Caption c;
    c.caption.Initialize("k", 0.f, 65.f, 0.4f);
    w.AdvanceTo(0.3);
    ASSERT_GT(c.Scale(), 1.1f);
    c.caption.SetPauseState(true);
    EXPECT_FALSE(c.object.ActiveSelf());
    EXPECT_FLOAT_EQ(c.Scale(), 1.f);
    // Half a second of pause is longer than one half of the pulse, so a tween still running behind
    // the hidden object would show in the scale.
    w.AdvanceTo(0.8);
    EXPECT_FLOAT_EQ(c.Scale(), 1.f);
    c.caption.SetPauseState(false);
    EXPECT_TRUE(c.object.ActiveSelf());
    w.AdvanceTo(1.0);
    EXPECT_GT(c.Scale(), 1.05f);
    EXPECT_LT(c.Scale(), 1.17f) << "from the pulse's start, not where it was paused";
    // Resumed at 0.8, a pulse from the start peaks at 1.2. One that continued from 0.3 s would be
    // about 0.71 s in by now, most of the way back down at roughly 1.06.
    w.AdvanceTo(1.21);
    EXPECT_NEAR(c.Scale(), 1.18f, 0.01f);
}

TEST(TutorialAnnouncer, StopWhileTheStartIsPendingGivesNoPulse) {
    HubWorld w;
    Caption c;
    c.caption.Initialize("k", 0.5f, 65.f, 0.4f);
    c.caption.Stop();
    EXPECT_TRUE(c.caption.IsStartPending()) << "only the pulse is killed";
    // The delay runs out at 0.5. A pulse started then would be 0.7 s in by now, with a scale near
    // 1.07 instead of 1.
    w.AdvanceTo(1.2);
    EXPECT_FALSE(c.caption.IsPulsing());
    EXPECT_FLOAT_EQ(c.Scale(), 1.f);
}
