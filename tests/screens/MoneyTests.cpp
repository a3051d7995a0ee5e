// Money text, the game's money widget choreography and the self-updating money counter.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ScreensTestSupport.h"
#include "engine/core/math/Random.h"
#include "engine/core/text/NumberCulture.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticsBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "screens/Gui/AutomaticMoneyCounter.h"
#include "screens/Gui/Common/CustomMoneyWidget.h"
#include "screens/Gui/MoneyFormat.h"

using namespace screenstest;
using Vexo::Gui::AutomaticMoneyCounter;
using Vexo::Gui::MoneyFormat;

// Money texts are pinned as plain input and output pairs, while the widget and the counter are
// wired up in code and sampled at chosen moments of the virtual clock. A sample taken during a
// count only has to lie strictly between the start and end amounts, so the easing may change
// without breaking a test; the samples before and after it are exact. Delays are proved by reading
// just short of the due time and again just past it, so changing a duration means moving the
// samples around it.
TEST(MoneyFormat, PlainSignedAndAbbreviatedTexts) {
    struct Case {
        int64_t number;
        int startDigits;
        const char* text;
    };
    // The second number is the digit count from which shortening starts: 12345 has five digits and
    // stays whole at 6, while 15000 is shortened at 4. 999 stays whole even at 0, having no full
    // thousand. A zero decimal is dropped, as in "15K", and negative amounts are not shortened.
    // 1999 becomes "2K", so the digits are not simply cut off. The largest 64-bit value, about 9.2
    // times ten to the 18th, guards the top of the range.
    const Case cases[] = {
        {999, 0, "999"},      {1234, 0, "1.2K"},   {12345, 6, "12345"},
        {15000, 4, "15K"},    {1950, 4, "1.9K"},   {1999, 4, "2K"},
        {1234567, 4, "1.2M"}, {-5000, 4, "-5000"}, {std::numeric_limits<int64_t>::max(), 4, "9.2bb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoneyFormat::ToAbbreviatedString(c.number, c.startDigits), c.text) << c.number;
    EXPECT_EQ(MoneyFormat::GetAdditionString(25), "+25");
    EXPECT_EQ(MoneyFormat::GetString(-5), "-5");
    EXPECT_EQ(MoneyFormat::GetString(12500), "12500");
    EXPECT_EQ(MoneyFormat::GroupPostfixes.size(), 30u);
    // From "ll" at 15, the fourteen letters m to z lead exactly to "zz" at 29, the last of the 30
    // entries.
    EXPECT_EQ(MoneyFormat::GroupPostfixes[15], "ll") << "no kk";
    EXPECT_EQ(MoneyFormat::GroupPostfixes[29], "zz");

    engine::NumberCulture comma;
    comma.decimalSeparator = ",";
    // The display culture is global. The check after it does not abort the test on failure, so the
    // reset is reached and later tests get the default separator back.
    engine::NumberCulture::SetDisplay(comma);
    EXPECT_EQ(MoneyFormat::ToAbbreviatedString(1234, 4), "1,2K") << "the display culture's separator";
    engine::NumberCulture::ResetDisplay();
}

namespace {

// Detached and inactive, it serves only as a pattern to copy. Its name matters, as the coins in
// flight are found by it.
std::shared_ptr<SceneObject> CoinTemplate() {
    std::shared_ptr<SceneObject> coin = SceneObject::CreateDetached("Coin");
    coin->SetActive(false);
    coin->UseTransform<engine::ui::RectTransform>();
    coin->AddComponent<engine::ui::Image>();
    return coin;
}

// The plain pointers refer to objects that belong to the scene, so they are good only while the
// base world lives. The event counters are raised through a captured pointer to the fixture, which
// therefore must not move.
struct WidgetFixture : HubWorld {
    Gui::Common::CustomMoneyWidget* widget = nullptr;
    engine::ui::RichLabel* label = nullptr;
    SceneObject* icon = nullptr;
    SceneObject* appear = nullptr;
    std::shared_ptr<engine::haptics::RecordingHapticsBackend> haptics =
        std::make_shared<engine::haptics::RecordingHapticsBackend>();
    int changed = 0, starts = 0, ends = 0;

    WidgetFixture() {
        // A fixed seed makes any random choice in the coin burst repeat from run to run.
        engine::Random::InitState(7);
        engine::haptics::Haptics::SetBackend(haptics);
        SceneObject& object = UiObject("Money");
        SceneObject& text = UiObject("Amount", &object);
        label = &text.AddComponent<engine::ui::RichLabel>();
        // The starting amount is put into the label itself, and the bounce test expects the count
        // to set out from it.
        label->SetText("200");
        icon = &UiObject("Icon", &object);
        // Set away from the origin, so that a coin's distance to the icon can tell flying from
        // landed.
        icon->GetTransform().SetPosition(engine::Vector3(5.f, 8.f, 0.f));
        widget = &object.AddComponent<Gui::Common::CustomMoneyWidget>();
        widget->moneyText = engine::Ref<engine::ui::RichLabel>(label);
        widget->currencyIcon = engine::Ref<engine::ui::Image>(&icon->AddComponent<engine::ui::Image>());
        widget->visualMoneyBlueprint = CoinTemplate();
        auto& sound = object.AddComponent<Modules::UiKit::UiSoundPlayer>();
        // With no trigger of its own the player stays quiet until the widget starts it. Its
        // selection haptic then reaches the recording backend, which is how the tests notice the
        // flight sound.
        sound.trigger = Modules::UiKit::UiSoundTriggerType::None;
        sound.vibrationType = Modules::UiKit::UiHapticType::Selection;
        widget->flightSoundPlayer = engine::Ref<Modules::UiKit::UiSoundPlayer>(&sound);
        appear = &SceneObject::Create("Appear");
        widget->MoneyChanged.Add(engine::Owner::Global(), engine::Delegate<void()>([this] { ++changed; }));
        widget->OnFlightStart.Add(engine::Owner::Global(), engine::Delegate<void()>([this] { ++starts; }));
        widget->OnFlightEnd.Add(engine::Owner::Global(), engine::Delegate<void()>([this] { ++ends; }));
    }
    std::vector<SceneObject*> Coins() const {
        std::vector<SceneObject*> coins;
        const engine::scene::Transform& t = widget->GetTransform();
        // Finding the text at position 0 makes this a prefix test, so copies with a suffix to
        // their name count too, while the label and the icon are passed over.
        for (size_t i = 0; i < t.ChildCount(); ++i)
            if (t.Child(i).GetSceneObject().Name().rfind("Coin", 0) == 0) coins.push_back(&t.Child(i).GetSceneObject());
        return coins;
    }
};

}  // namespace

// The haptic is read before any time passes. The scale is above 1 at 0.8 s and back to 1 by 1.5 s,
// where the text is still the old amount; the count then runs and is complete by 2.03 s.
TEST(CustomMoneyWidget, ABounceHapticsAtOnceAndCountsUpAfterTheDelayWithoutEvents) {
    WidgetFixture f;
    f.widget->SetValueWithBounce(500);
    ASSERT_EQ(f.vibration->played.size(), 1u);
    EXPECT_EQ(f.vibration->played[0].type, Vexo::Services::HapticType::LightImpact);
    EXPECT_FLOAT_EQ(f.vibration->played[0].time, 0.2f);
    f.AdvanceTo(0.8);
    EXPECT_GT(f.widget->GetTransform().LocalScale().x, 1.f) << "the bounce is under way";
    f.AdvanceTo(1.5);
    EXPECT_EQ(f.label->Text(), "200");
    EXPECT_FLOAT_EQ(f.widget->GetTransform().LocalScale().x, 1.f);
    f.AdvanceTo(1.8);
    const int mid = std::stoi(f.label->Text());
    EXPECT_GT(mid, 200);
    EXPECT_LT(mid, 500);
    f.AdvanceTo(2.03);
    EXPECT_EQ(f.label->Text(), "500");
    f.AdvanceTo(2.3);
    // Read again later to show that the amount stays put once reached.
    EXPECT_EQ(f.label->Text(), "500");
    EXPECT_EQ(f.changed, 0);
}

TEST(CustomMoneyWidget, CoinsPopOneAfterAnotherThenFlyIntoTheIcon) {
    WidgetFixture f;
    f.widget->CreateVisualMoney(f.appear->GetTransform(), 10);
    auto coins = f.Coins();
    ASSERT_EQ(coins.size(), 10u);
    // The coins are destroyed on landing, which leaves the plain pointers in the vector stale.
    // Only this reference may be asked about a coin afterwards.
    engine::Ref<SceneObject> last(coins.back());
    f.AdvanceTo(0.085);
    EXPECT_GT(coins.front()->GetTransform().LocalScale().x, 0.f);
    EXPECT_FLOAT_EQ(last->GetTransform().LocalScale().x, 0.f) << "the last coin waits 0.09 s";
    f.AdvanceTo(0.12);
    EXPECT_GT(last->GetTransform().LocalScale().x, 0.f);
    EXPECT_TRUE(f.haptics->Entries().empty());
    f.AdvanceTo(0.52);
    ASSERT_EQ(f.haptics->Entries().size(), 1u) << "the flight sound plays at 0.5 s";
    f.AdvanceTo(1.16);
    ASSERT_TRUE(last);
    EXPECT_GT((last->GetTransform().Position() - f.icon->GetTransform().Position()).Magnitude(), 0.f);
    f.AdvanceTo(1.21);
    EXPECT_FALSE(last) << "landed and gone";
    EXPECT_TRUE(f.Coins().empty());
    // Neither count can go below zero, so a sum of zero means that both are zero.
    EXPECT_EQ(f.starts + f.ends, 0) << "no flight events";
}

namespace {

struct CounterFixture : HubWorld {
    AutomaticMoneyCounter* counter = nullptr;
    engine::ui::RichLabel* label = nullptr;
    Modules::UiKit::CoinsFlightController* flight = nullptr;
    SceneObject* from = nullptr;
    int finished = 0;

    CounterFixture() {
        // The balance is set before the counter is enabled, because enabling is when it takes the
        // amount over.
        currency->money = 340;
        SceneObject& object = UiObject("Counter");
        // Kept inactive while the label and the flight are wired up. Activation is the last step
        // of the constructor, so the counter never wakes with half of its references.
        object.SetActive(false);
        label = &UiObject("Label", &object).AddComponent<engine::ui::RichLabel>();
        counter = &object.AddComponent<AutomaticMoneyCounter>();
        counter->moneyLabel = engine::Ref<engine::ui::RichLabel>(label);
        SceneObject& burst = UiObject("Burst");
        flight = &burst.AddComponent<Modules::UiKit::CoinsFlightController>();
        flight->targetRoot = engine::Ref<engine::scene::Transform>(&UiObject("Target").GetTransform());
        flight->coinBlueprint = CoinTemplate();
        // The two flight phases add up to half a second, and the gain test picks its samples
        // around that.
        flight->flightOutTime = 0.2f;
        flight->flightTime = 0.3f;
        flight->scaleTime = 0.1f;
        counter->flightController = engine::Ref<Modules::UiKit::CoinsFlightController>(flight);
        from = &UiObject("From");
        counter->AnimationFinished.Add(engine::Owner::Global(),
                                       engine::Delegate<void(AutomaticMoneyCounter*)>([this](AutomaticMoneyCounter* c) {
                                           // The event has to hand over the very counter that
                                           // finished.
                                           EXPECT_EQ(c, counter);
                                           ++finished;
                                       }));
        object.SetActive(true);
    }
};

}  // namespace

// Half a second would be time enough for a count to start, so an idle counter with no sound and no
// finish shows that the first balance is not treated as a gain.
TEST(AutomaticMoneyCounter, TakesTheBalanceSilentlyWhenEnabled) {
    CounterFixture f;
    EXPECT_EQ(f.label->Text(), "340");
    f.AdvanceTo(0.5);
    EXPECT_FALSE(f.counter->IsAnimating());
    EXPECT_EQ(f.finished, 0);
    EXPECT_TRUE(f.sounds->played.empty());
}

// Measured from the change, the flight takes 0.5 s and the count a third of a second, ending near
// 0.83 s. The samples at 0.45, 0.65 and 0.9 s thus fall into the flight, into the count and after
// both.
TEST(AutomaticMoneyCounter, AGainFliesFirstThenCountsInAThirdOfASecond) {
    CounterFixture f;
    f.counter->SetFlyAnimationRoot(&f.from->GetTransform());
    f.world.Step(1, 0.01f);
    f.currency->money = 490;
    // One frame is enough for the counter to notice the new balance.
    f.world.Step(1, 0.01f);
    // The later samples are set from this moment rather than from zero, as frames have already
    // been played.
    const double changedAt = f.world.Clock().RealSeconds();
    EXPECT_EQ(f.sounds->played, (std::vector<std::string>{"money_flying"}));
    // The saved amount jumps at once while the label lags behind, so the two must not be taken for
    // each other during an animation.
    EXPECT_EQ(f.counter->SavedAmount(), 490) << "taken over at once";
    EXPECT_TRUE(f.counter->IsAnimating()) << "the flight runs";
    f.AdvanceTo(changedAt + 0.45);
    EXPECT_EQ(f.label->Text(), "340") << "the count waits for the flight";
    f.AdvanceTo(changedAt + 0.65);
    const int mid = std::stoi(f.label->Text());
    EXPECT_GT(mid, 340);
    EXPECT_LT(mid, 490);
    f.AdvanceTo(changedAt + 0.9);
    EXPECT_EQ(f.label->Text(), "490");
    EXPECT_EQ(f.finished, 1);
    EXPECT_FALSE(f.counter->IsAnimating());
    EXPECT_EQ(f.sounds->played.size(), 1u) << "one animation per change";
}

TEST(AutomaticMoneyCounter, ALossCountsDownAtOnce) {
    CounterFixture f;
    // Sets 490 without animating. No frame may run before the balance changes on the next line, or
    // the counter would meet the fixture's 340 first.
    f.counter->SetAmount(490, false);
    f.currency->money = 90;
    f.world.Step(1, 0.01f);
    EXPECT_TRUE(f.sounds->played.empty()) << "no flight";
    // The count starts with the first frame at 0.01 s and lasts about a third of a second, so 0.15
    // s is inside it and 0.4 s is past its end.
    f.AdvanceTo(0.15);
    const int mid = std::stoi(f.label->Text());
    EXPECT_LT(mid, 490);
    EXPECT_GT(mid, 90);
    f.AdvanceTo(0.4);
    EXPECT_EQ(f.label->Text(), "90");
    // Only the loss counts as finished; the silent set above adds nothing.
    EXPECT_EQ(f.finished, 1);
}
