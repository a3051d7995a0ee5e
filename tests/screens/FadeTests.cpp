// The screen fade on the virtual clock: the default look, the wave's cover, uncover and park, ignored
// presses, and the pairing of each fade-in-fade-out with its own uncover.
#include <gtest/gtest.h>

#include "ScreensTestSupport.h"
#include "engine/core/base/Log.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screens/Fades/CustomFade.h"

using namespace screenstest;
using FadeType = CustomFade::FadeType;

namespace {

// Each test drives one CustomFade on a virtual clock that AdvanceTo and Step move, so a check can
// be placed just before or just after a moment of the animation. The fixture builds a coloured
// image for the default fade and a 540 by 960 cover with a particle system for the wave. Callbacks
// write to the journal, whose order shows which cover was paired with which uncover. Where a fade
// hides or shows something, tests read the image's alpha, the cover's y and its active flag rather
// than pixels.
struct FadeFixture : HubWorld {
    CustomFade* fade = nullptr;
    engine::ui::Image* image = nullptr;
    engine::ui::RectTransform* cover = nullptr;
    engine::render::ParticleSystem* bubbles = nullptr;
    std::vector<std::string> journal;

    // `firstFrame` false leaves the fade before its first frame, as one attached this frame is.
    explicit FadeFixture(bool firstFrame = true) {
        SceneObject& root = UiObject("Fade");
        // The root stays inactive until its fields are filled, so the fade wakes with its image,
        // duration and cover already set.
        root.SetActive(false);
        image = &root.AddComponent<engine::ui::Image>();
        image->SetColor(engine::Color(0.f, 0.f, 0.f, 0.f));
        SceneObject& wave = UiObject("Wave", &root);
        cover = dynamic_cast<engine::ui::RectTransform*>(&wave.GetTransform());
        cover->SetSizeDelta(engine::Vector2(540.f, 960.f));
        SceneObject& vfx = SceneObject::Create("Bubbles");
        vfx.GetTransform().SetParent(&wave.GetTransform(), false);
        // The z scale of 3 differs from x and y on purpose: a test later checks that stretching
        // the bubbles leaves z alone.
        vfx.GetTransform().SetLocalScale(engine::Vector3(1.f, 1.f, 3.f));
        bubbles = &vfx.AddComponent<engine::render::ParticleSystem>();
        bubbles->Shape().scale = engine::Vector3(10.f, 1.f, 1.f);
        fade = &root.AddComponent<CustomFade>();
        fade->image = engine::Ref<engine::ui::Image>(image);
        fade->duration = 0.3f;
        fade->fadeObject = engine::Ref<engine::ui::RectTransform>(cover);
        root.SetActive(true);
        if (firstFrame) world.Step(1, 0.01f);  // first frame: the cover is parked
    }
    float CoverY() const { return cover->AnchoredPosition().y; }
    bool CoverShown() const { return cover->GetSceneObject().ActiveSelf(); }
    // The callback copies the text but keeps a pointer to the fixture, so the fixture has to
    // outlive any fade still running.
    CustomFade::Callback Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    // Starts a fade-in-fade-out whose callbacks note "<name>:in" and "<name>:out".
    void Press(FadeType type, const std::string& name) {
        fade->FadeInOut(type, Note(name + ":in"), Note(name + ":out"));
    }
    // Reads the two marks and nothing else. An uncover may still be moving while this is true,
    // because the marks drop when the uncover begins.
    bool Idle() const { return !fade->IsFadeActive() && !fade->IsWaveActive(); }
};

}  // namespace

TEST(CustomFade, WakesIntoTheSlotParksTheCoverAndSpansTheBubblesOverIt) {
    FadeFixture f;
    EXPECT_EQ(CustomFade::Instance(), f.fade);
    EXPECT_EQ(Modules::UiKit::IScreenFade::Instance(), f.fade);
    EXPECT_FLOAT_EQ(f.fade->ShiftY(), static_cast<float>(engine::render::Screen::Height()) + 1000.f);
    // Parked means a full shift below the centre: with a screen 960 high the shift would be 1960
    // and the cover would rest at y = -1960.
    EXPECT_FLOAT_EQ(f.CoverY(), -f.fade->ShiftY());
    EXPECT_FALSE(f.CoverShown());
    const engine::Vector3 scale = f.bubbles->GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 54.f) << "cover width 540 over a shape 10 wide";
    EXPECT_FLOAT_EQ(scale.y, 54.f);
    EXPECT_FLOAT_EQ(scale.z, 3.f);

    // Destroying the object empties the instance slot, which sets up the call without a fade
    // below.
    engine::scene::DestroyImmediate(&f.fade->GetSceneObject());
    EXPECT_EQ(Modules::UiKit::IScreenFade::Instance(), nullptr);
    engine::CaptureLog log;
    std::vector<std::string> order;
    // With no fade in the slot, both callbacks run inside this call, in before out, and one error
    // is logged. A caller's scene change is therefore not lost.
    Modules::UiKit::IScreenFade::FadeInOutOrNow(
        FadeType::WaveFade, [&] { order.push_back("in"); }, [&] { order.push_back("out"); });
    EXPECT_EQ(order, (std::vector<std::string>{"in", "out"})) << "without a fade the change still happens";
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
}

TEST(CustomFade, TheDefaultFadeRunsItsCallbacksWhenOpaqueAndWhenClear) {
    FadeFixture f;
    // No alpha is negative, so -1 still being there at 0.25 proves that the callback has not run.
    float alphaAtIn = -1.f, alphaAtOut = -1.f;
    f.fade->FadeInOut(
        FadeType::DefaultFade, [&] { alphaAtIn = f.image->Alpha(); }, [&] { alphaAtOut = f.image->Alpha(); });
    EXPECT_TRUE(f.fade->IsFadeActive());
    EXPECT_TRUE(f.image->RaycastTarget()) << "touches are blocked while it runs";
    // The fade starts at 0.01 and each half lasts 0.3, so opaque comes near 0.31 and clear near
    // 0.61. The checks at 0.25, 0.35 and 0.75 stand clear of those moments.
    f.AdvanceTo(0.25);
    EXPECT_LT(alphaAtIn, 0.f);
    f.AdvanceTo(0.35);
    EXPECT_FLOAT_EQ(alphaAtIn, 1.f);
    f.AdvanceTo(0.75);
    EXPECT_FLOAT_EQ(alphaAtOut, 0.f);
    EXPECT_TRUE(f.Idle());
    EXPECT_FALSE(f.CoverShown()) << "the wave is not used";
}

TEST(CustomFade, AWaveCoversInASecondUncoversInTheNextAndParksHalfASecondLater) {
    // None goes through the same checks as WaveFade: asking for no particular look gives the wave.
    for (FadeType type : {FadeType::WaveFade, FadeType::None}) {
        SCOPED_TRACE(static_cast<int>(type));
        FadeFixture f;
        // Starts at 1 because the expected value is 0. A callback that never ran could not pass as
        // a covered screen.
        float yAtIn = 1.f;
        f.fade->FadeInOut(
            type, [&] { yAtIn = f.CoverY(); }, nullptr);
        EXPECT_TRUE(f.CoverShown());
        EXPECT_TRUE(f.fade->IsWaveActive());
        f.AdvanceTo(0.3);
        EXPECT_GT(f.CoverY(), -f.fade->ShiftY());
        EXPECT_LT(f.CoverY(), 0.f);
        EXPECT_FLOAT_EQ(yAtIn, 1.f) << "not covered yet";
        f.AdvanceTo(0.63);
        EXPECT_FLOAT_EQ(yAtIn, 0.f) << "in runs once covered";
        // The wave's mark is already down although the cover is still on screen: it drops once the
        // uncover starts, not when the cover has left.
        EXPECT_FALSE(f.fade->IsWaveActive());
        f.AdvanceTo(1.25);
        // The cover keeps travelling the same way: from -ShiftY up to 0, then on to +ShiftY. It
        // does not turn back.
        EXPECT_FLOAT_EQ(f.CoverY(), f.fade->ShiftY()) << "the screen is free again";
        EXPECT_TRUE(f.CoverShown());
        f.AdvanceTo(1.6);
        // The cover stays shown for a while after it has left the screen. Between 1.6 and 1.8 it
        // is hidden and put back at -ShiftY, ready for the next wave.
        EXPECT_TRUE(f.CoverShown());
        f.AdvanceTo(1.8);
        EXPECT_FALSE(f.CoverShown());
        EXPECT_FLOAT_EQ(f.CoverY(), -f.fade->ShiftY());
        EXPECT_FLOAT_EQ(f.image->Alpha(), 0.f) << "the default image is not used";
    }
}

TEST(CustomFade, ASecondPressDuringTheCoverInIsIgnoredAndChangesNoPairing) {
    FadeFixture f;
    f.Press(FadeType::WaveFade, "first");
    f.AdvanceTo(0.3);
    // This press lands while the first cover is still rising. It is dropped whole rather than
    // queued, so neither of its callbacks appears in the journal even at 2.0.
    f.Press(FadeType::WaveFade, "second");
    f.AdvanceTo(2.0);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"first:in", "first:out"}));
    EXPECT_TRUE(f.Idle());
    EXPECT_FALSE(f.CoverShown());
    // The next default fade is a default fade, and the wave stays parked.
    float alphaAtIn = 0.f;
    // Starts true so that the later check for false holds only if the callback really ran and
    // found the wave parked.
    bool waveShownAtIn = true;
    f.fade->FadeInOut(
        FadeType::DefaultFade,
        [&] {
            alphaAtIn = f.image->Alpha();
            waveShownAtIn = f.CoverShown();
            f.journal.push_back("default:in");
        },
        f.Note("default:out"));
    // The default fade began at 2.0 and needs 0.3 to turn opaque, so by 2.35 its first callback
    // has run.
    f.AdvanceTo(2.35);
    EXPECT_FLOAT_EQ(alphaAtIn, 1.f);
    EXPECT_FALSE(waveShownAtIn);
    f.AdvanceTo(3.0);
    EXPECT_EQ(f.journal.back(), "default:out");
    EXPECT_FLOAT_EQ(f.image->Alpha(), 0.f);
    EXPECT_TRUE(f.Idle());
}

TEST(CustomFade, BetweenACoverAndItsUncoverExactlyOneMarkIsSetAndTheUncoverTakesTheCoversLook) {
    FadeFixture f;
    bool covered = false, uncovered = false;
    // A lone FadeIn stays covered until someone calls FadeOut; no uncover follows by itself.
    f.fade->FadeIn(FadeType::DefaultFade, [&] { covered = true; });
    EXPECT_TRUE(f.fade->IsFadeActive());
    EXPECT_FALSE(f.fade->IsWaveActive());
    f.AdvanceTo(0.4);
    ASSERT_TRUE(covered);
    EXPECT_FLOAT_EQ(f.image->Alpha(), 1.f);
    // The type passed here differs from the cover's on purpose. The uncover goes by the cover's
    // look, since a wave could not clear an opaque image.
    f.fade->FadeOut(FadeType::WaveFade, [&] { uncovered = true; });
    EXPECT_TRUE(f.Idle());
    f.AdvanceTo(0.8);
    EXPECT_TRUE(uncovered);
    EXPECT_FLOAT_EQ(f.image->Alpha(), 0.f) << "the default cover was lifted by its own look";
    EXPECT_FALSE(f.CoverShown()) << "no wave ran";
    EXPECT_TRUE(f.Idle());
}

TEST(CustomFade, AStandaloneUncoverEndsTheLatestCoverWithItsLook) {
    FadeFixture f;
    bool covered = false, uncovered = false;
    f.fade->FadeIn(FadeType::WaveFade, [&] { covered = true; });
    f.AdvanceTo(0.7);
    ASSERT_TRUE(covered);
    // The screen is fully covered by now, yet the mark stays set: it lasts until the uncover is
    // asked for.
    EXPECT_TRUE(f.fade->IsWaveActive());
    // The mismatch the other way round: a default uncover after a wave cover must still send the
    // wave out, or the cover would stay at the centre.
    f.fade->FadeOut(FadeType::DefaultFade, [&] { uncovered = true; });
    EXPECT_TRUE(f.Idle());
    f.AdvanceTo(1.4);
    EXPECT_TRUE(uncovered);
    EXPECT_FLOAT_EQ(f.CoverY(), f.fade->ShiftY()) << "the wave left: the uncover took the cover's look";
    EXPECT_FLOAT_EQ(f.image->Alpha(), 0.f);
}

TEST(CustomFade, TheTemplateMakesOneFadeUnderTheUiRoot) {
    HubWorld w;
    engine::TypeRegistry::EnsureRegistered<engine::ui::Canvas, engine::ui::Image, engine::ui::RectTransform,
                                           engine::render::ParticleSystem, CustomFade>();
    engine::CaptureLog log;
    SceneObject& root = UiObject("UiRoot");
    CustomFade* fade = CustomFade::Attach(root.GetTransform());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(CustomFade::Instance(), fade);
    // A second Attach hands back the existing fade instead of building another.
    EXPECT_EQ(CustomFade::Attach(root.GetTransform()), fade) << "one fade";
    // The cover is parked in the fade's first frame, so one step has to pass before its hidden
    // state can be checked.
    w.world.Step(1, 0.01f);
    ASSERT_NE(fade->fadeObject.Get(), nullptr);
    EXPECT_FALSE(fade->fadeObject->GetSceneObject().ActiveSelf());
    bool covered = false;
    Modules::UiKit::IScreenFade::FadeInOutOrNow(
        FadeType::WaveFade, [&] { covered = true; }, nullptr);
    w.AdvanceTo(0.7);
    EXPECT_TRUE(covered);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u)
        << testing::PrintToString(log->Messages(engine::LogLevel::Error));
}

TEST(CustomFade, AWaveAskedForBeforeTheFirstFrameKeepsItsCover) {
    // The fade is awake but has had no frame yet, so the press comes before the step that would
    // normally park the cover.
    FadeFixture f(false);
    f.Press(FadeType::WaveFade, "w");
    f.AdvanceTo(0.3);
    EXPECT_TRUE(f.CoverShown()) << "the first frame does not park a running wave";
    EXPECT_LT(f.CoverY(), -1.f);
    EXPECT_GT(f.CoverY(), -f.fade->ShiftY());
    f.AdvanceTo(0.62);
    EXPECT_EQ(f.journal, std::vector<std::string>{"w:in"});
    // Only a lower bound is checked, because by 0.62 the cover may already be a little above the
    // centre on its way out.
    EXPECT_GT(f.CoverY(), -1e-3f) << "covered, then leaving through the top";
}
