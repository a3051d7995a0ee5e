// The game's menu and result settings: which menu buttons change state behind the wave fade and which
// at once, and what the start-up result settings read and pay.
#include <gtest/gtest.h>

#include "SettingsFakes.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "foundation/General/Services.h"
#include "meta/Settings/CustomMainMenuSettings.h"
#include "meta/Settings/CustomResultUnlockSettings.h"
#include "services/Data/Levels/LevelsData.h"
#include "tests/support/World.h"
#include "ui/UiKit/Fades/IScreenFade.h"

namespace metatest {
namespace {

using Modules::UiKit::IScreenFade;

// Holds the covered step until the test uncovers it; fills the fade slot when it wakes.
class ManualFade : public engine::content::SerializedComponent<ManualFade>, public IScreenFade {
public:
    // Every requested fade type is kept in order, so a test can tell both that a fade was asked
    // for and which one.
    std::vector<FadeType> types;
    // Holds one step at most: a second FadeInOut before Cover replaces the first.
    std::function<void()> pending;
    // The covered callback is stored and not run, which lets a test look at the state between the
    // click and the covered screen. The last callback is dropped, so nothing that waits for the
    // end of the fade runs here.
    void FadeInOut(FadeType type, std::function<void()> onCovered, std::function<void()>) override {
        types.push_back(type);
        pending = std::move(onCovered);
    }
    // The step is moved out and the slot emptied before the call, so a step that itself asks for a
    // fade keeps its new callback. With nothing pending this does nothing, and a second call does
    // not repeat the step.
    void Cover() {
        auto step = std::move(pending);
        pending = nullptr;
        if (step) step();
    }

protected:
    void OnWake() override { IScreenFade::Fill(*this, *this); }
    // Gives the slot back, so that a test that makes no fade does not find one left over from an
    // earlier test.
    void OnDestroy() override { IScreenFade::Clear(*this); }
};

ENGINE_REGISTER_TYPE_INLINE(ManualFade) {
    r.Name("MetaTest.ManualFade").Base<engine::scene::Component>();
}

TEST(CustomMainMenuSettings, SettingsChangeAtOnceAndTheOthersBehindTheWaveFade) {
    engine::testing::World world;
    ManualFade* fade = &engine::scene::SceneObject::Create("Fade").AddComponent<ManualFade>();
    auto sequencer = std::make_shared<RecordingSequencer>();
    auto currency = std::make_shared<FakeCurrency>();
    currency->money = 120;
    currency->keys = 2;
    Sprocklet::Meta::CustomMainMenuSettings settings(sequencer, currency);

    // This click has no Cover call after it: the transition must already be recorded, and no fade
    // may have been asked for.
    settings.OnSettingsClicked()();
    EXPECT_EQ(sequencer->calls, std::vector<std::string>{"to_settings"});
    EXPECT_TRUE(fade->types.empty());

    struct Case {
        std::function<void()> click;
        const char* transition;
    };
    // All four clicks share one fade and one sequencer. The recorded calls are cleared in each
    // round, so the final comparison sees only the transition of the current case.
    for (const Case& c :
         {Case{settings.OnPlayClicked(), "to_gameplay"}, Case{settings.OnRouletteClicked(), "to_roulette"},
          Case{settings.OnBuilderClicked(), "to_builder_free_look"}, Case{settings.OnShopClicked(), "to_shop"}}) {
        SCOPED_TRACE(c.transition);
        sequencer->calls.clear();
        c.click();
        EXPECT_TRUE(sequencer->calls.empty()) << "not before the screen is covered";
        // Calling back() on an empty vector is undefined, so the test has to stop here if no fade
        // was requested.
        ASSERT_FALSE(fade->types.empty());
        EXPECT_EQ(fade->types.back(), IScreenFade::FadeType::WaveFade);
        fade->Cover();
        EXPECT_EQ(sequencer->calls, std::vector<std::string>{c.transition});
    }
    EXPECT_EQ(settings.GetCurrencyAmount()(), 120);
    EXPECT_EQ(settings.KeysCount()(), 2);
    EXPECT_FALSE(settings.IsBonusLevel()());
    EXPECT_FALSE(settings.IsRouletteAvailable()());
    EXPECT_EQ(settings.ProgressMapDelegate(), nullptr);
}

TEST(CustomMainMenuSettings, WithoutAFadeTheStateChangesAtOnceWithAnError) {
    engine::testing::World world;
    engine::CaptureLog log;
    auto sequencer = std::make_shared<RecordingSequencer>();
    Sprocklet::Meta::CustomMainMenuSettings settings(sequencer, std::make_shared<FakeCurrency>());
    // No fade object was made in this world, so there is nobody to call the covered step. The
    // click must still reach gameplay, at the price of exactly one logged error.
    settings.OnPlayClicked()();
    EXPECT_EQ(sequencer->calls, std::vector<std::string>{"to_gameplay"});
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
}

TEST(CustomResultUnlockSettings, KeepsTheStarsItWasBuiltWithAndPaysCoinsToThePlayer) {
    engine::testing::World world;
    auto sequencer = std::make_shared<RecordingSequencer>();
    auto currency = std::make_shared<FakeCurrency>();
    currency->stars = 7;
    currency->money = 30;
    auto levels = std::make_shared<Sprocklet::Data::LevelsData>();
    levels->moneySettings.maxMoneyReward = 25;
    levels->moneySettings.moneyMultiplier = 3;
    Sprocklet::Meta::CustomResultUnlockSettings settings(sequencer, currency, levels);
    // Changed after construction on purpose: the settings must go on reporting 7, the value they
    // read when they were built.
    currency->stars = 9;
    EXPECT_EQ(settings.CurrentStarsCount(), 7);
    // The reward and its multiplier are reported separately, so this stays 25 and is not 25 * 3 =
    // 75.
    EXPECT_EQ(settings.CoinsReward(), 25);
    EXPECT_EQ(settings.CoinsRewardMultiplier(), 3);
    EXPECT_EQ(settings.StarsReward(), 0);
    EXPECT_EQ(settings.CurrentShapeStarsCount(), 0);
    EXPECT_EQ(settings.NextShapeStarsCount()(), 0);
    EXPECT_EQ(settings.GetStarsRewardType(), Modules::UiKit::StarsRewardType::None);
    EXPECT_FALSE(settings.FirstShowStarsReward());
    EXPECT_FALSE(settings.FillBuilderRewardSettings());
    EXPECT_FALSE(settings.OnGetCoinsAd()) << "the coin video pays no extra";
    settings.OnGetCoins()(25, "finish_level", "reward");
    EXPECT_EQ(currency->earned, std::vector<std::string>{"25:finish_level:reward"});
    // Unlike the stars, the money is read at the time of the call: 30 at the start plus the 25
    // just paid is 55.
    EXPECT_EQ(settings.GetCurrency()(), 55);
    settings.OnGetStars()(4);
    // Still the 9 set above; paying the 4 stars would have made it 13.
    EXPECT_EQ(currency->stars, 9) << "stars are not paid";
    settings.OnHide()();
    EXPECT_EQ(sequencer->calls, std::vector<std::string>{"close"});
}

}  // namespace
}  // namespace metatest
