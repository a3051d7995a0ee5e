/*
 * Runs the money label and the coin flights in simulated time. WidgetFixture builds a MoneyWidget
 * with counters on its three events, and BurstFixture builds a CoinsFlightController with short,
 * known durations. Tests start an effect, advance the world to just before or after a moment of
 * interest, and then read the counters, the scale or the coins still in the scene. Both fixtures
 * seed the random generator, so each run scatters its coins alike.
 */
#include <gtest/gtest.h>

#include "UiKitTestSupport.h"
#include "engine/core/math/Random.h"
#include "ui/UiKit/Money/CoinsFlightController.h"
#include "ui/UiKit/Money/MoneyWidget.h"

using namespace uitest;
using namespace Modules::UiKit;

namespace {

std::shared_ptr<SceneObject> CoinTemplate() {
    // Detached and inactive, the template is itself no part of the scene, so it does not appear in
    // the coin counts.
    std::shared_ptr<SceneObject> coin = SceneObject::CreateDetached("Coin");
    coin->SetActive(false);
    coin->UseTransform<engine::ui::RectTransform>();
    coin->AddComponent<engine::ui::Image>();
    return coin;
}

struct WidgetFixture {
    engine::testing::World world;
    MoneyWidget* widget = nullptr;
    engine::ui::RichLabel* label = nullptr;
    SceneObject* bounce = nullptr;
    SceneObject* appear = nullptr;
    int changed = 0, starts = 0, ends = 0;

    WidgetFixture() {
        engine::Random::InitState(7);
        auto& object = SceneObject::Create("Money");
        object.UseTransform<engine::ui::RectTransform>();
        bounce = &SceneObject::Create("Bounce");
        bounce->GetTransform().SetParent(&object.GetTransform(), false);
        label = &bounce->AddComponent<engine::ui::RichLabel>();
        auto& icon = SceneObject::Create("Icon");
        icon.UseTransform<engine::ui::RectTransform>();
        icon.GetTransform().SetParent(&bounce->GetTransform(), false);
        widget = &object.AddComponent<MoneyWidget>();
        widget->moneyText = engine::Ref<engine::ui::RichLabel>(label);
        widget->bounceRoot = engine::Ref<engine::scene::Transform>(&bounce->GetTransform());
        widget->currencyIcon = engine::Ref<engine::ui::Image>(&icon.AddComponent<engine::ui::Image>());
        widget->visualMoneyBlueprint = CoinTemplate();
        // Used when a flight is asked for with a count of 0.
        widget->visualMoneyCount = 8;
        // Stays outside the widget's hierarchy, because Coins() counts the widget's direct
        // children.
        appear = &SceneObject::Create("Appear");
        widget->MoneyChanged.Add(engine::Owner::Global(), engine::Delegate<void()>([this] { ++changed; }));
        widget->OnFlightStart.Add(engine::Owner::Global(), engine::Delegate<void()>([this] { ++starts; }));
        widget->OnFlightEnd.Add(engine::Owner::Global(), engine::Delegate<void()>([this] { ++ends; }));
    }
    // Takes off one child for the bounce root. The icon sits below that root and so is not
    // counted.
    size_t Coins() const { return widget->GetSceneObject().GetTransform().ChildCount() - 1; }
    float Scale() const { return bounce->GetTransform().LocalScale().x; }
};

}  // namespace

TEST(MoneyWidget, TheLabelIsTheValue) {
    WidgetFixture f;
    f.widget->SetMoneyCount(250);
    EXPECT_EQ(f.label->Text(), "250");
    EXPECT_EQ(f.changed, 1);
    EXPECT_EQ(f.widget->MoneyCount(), 250);
    // The amount is read back from the text, and text that is not wholly a number gives 0: an
    // empty one, a trailing letter, a space between digits, or a value beyond 32 bits.
    for (const char* text : {"", "12a", "1 000", "99999999999"}) {
        f.label->SetText(text);
        EXPECT_EQ(f.widget->MoneyCount(), 0) << text;
    }
}

TEST(MoneyWidget, BouncesOnceForValuesThatArriveDuringABounce) {
    WidgetFixture f;
    f.widget->SetValueWithBounce(10);
    f.world.Advance(0.05);
    f.widget->SetValueWithBounce(20);
    EXPECT_EQ(f.label->Text(), "20");
    // The label changes at once, but the event waits for the end of the bounce, so two values give
    // one event.
    EXPECT_EQ(f.changed, 0);
    float peak = 0.f;
    double reachedOneAt = 0.0;
    // Steps of 5 ms are fine enough to catch the peak, and the limit of 60 frames, 0.3 s, ends the
    // loop should the bounce never stop.
    for (int frame = 0; frame < 60 && f.widget->IsBouncing(); ++frame) {
        f.world.Step(1, 0.005f);
        peak = std::max(peak, f.Scale());
        reachedOneAt = f.world.Clock().RealSeconds();
    }
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_NEAR(f.Scale(), 1.f, 1e-4f);
    // The second value does not restart the bounce. A restart at 0.05 s would end it near 0.23 s,
    // outside the allowed 0.15 to 0.21 s.
    EXPECT_NEAR(reachedOneAt, 0.18, 0.03);
    EXPECT_EQ(f.changed, 1) << "raised once, when the bounce ends";
}

TEST(MoneyWidget, AFlightSpawnsTheAskedOrDefaultCoinsAndReportsItsEnds) {
    WidgetFixture f;
    f.widget->CreateVisualMoney(f.appear->GetTransform(), 0);
    EXPECT_EQ(f.Coins(), 8u);
    f.world.Advance(0.3);
    EXPECT_EQ(f.starts, 1);
    // A second flight 0.3 s in replaces the first, which never reports its end.
    f.widget->CreateVisualMoney(f.appear->GetTransform(), 3);
    EXPECT_EQ(f.Coins(), 11u) << "the first flight's coins stay where they are";
    f.world.Advance(1.1);
    EXPECT_EQ(f.starts, 2);
    // Two starts but one end, so code that pairs these events must not expect an end for a flight
    // that was replaced.
    EXPECT_EQ(f.ends, 1);
    EXPECT_EQ(f.Coins(), 8u) << "the second flight's 3 coins arrived and went";
}

TEST(MoneyWidget, AFlightWithoutCoinsStillReportsBothEnds) {
    WidgetFixture f;
    f.widget->visualMoneyCount = 0;
    f.widget->CreateVisualMoney(f.appear->GetTransform(), 0);
    // The end is due between 0.9 and 1.1 s even with no coin to arrive, so a caller waiting for it
    // is not left hanging.
    f.world.Advance(0.9);
    EXPECT_EQ(f.starts, 1);
    EXPECT_EQ(f.ends, 0);
    f.world.Advance(0.2);
    EXPECT_EQ(f.ends, 1);
}

namespace {
struct BurstFixture {
    engine::testing::World world;
    CoinsFlightController* controller = nullptr;
    SceneObject* target = nullptr;
    SceneObject* start = nullptr;
    BurstFixture() {
        engine::Random::InitState(3);
        auto& object = SceneObject::Create("Burst");
        target = &SceneObject::Create("Target");
        start = &SceneObject::Create("Start");
        // Lies off the target on all three axes; the depth of 5 is there to show that coins do not
        // take it over.
        start->GetTransform().SetPosition({2.f, 1.f, 5.f});
        controller = &object.AddComponent<CoinsFlightController>();
        controller->targetRoot = engine::Ref<engine::scene::Transform>(&target->GetTransform());
        controller->coinBlueprint = CoinTemplate();
        // Flying out takes 0.2 s and flying in 0.3 s, so a burst ends at about 0.5 s, between the
        // checks at 0.45 s and 0.55 s.
        controller->flightOutTime = 0.2f;
        controller->flightTime = 0.3f;
        controller->scaleTime = 0.1f;
        controller->movementRandomSide = 0.5f;
    }
    std::vector<std::string> CoinNames() const {
        std::vector<std::string> names;
        const auto& t = target->GetTransform();
        for (size_t i = 0; i < t.ChildCount(); ++i) names.push_back(t.Child(i).GetSceneObject().Name());
        return names;
    }
};
}  // namespace

TEST(CoinsFlightController, ABurstFliesNamedCoinsIntoTheTargetAndRemovesThemFirst) {
    BurstFixture f;
    // An empty list is the expected result, so the start value must differ from it to show whether
    // the callback ran.
    std::vector<std::string> atFinish{"not run"};
    f.controller->ProcessCoinsAnimation(f.start->GetTransform(), [&] { atFinish = f.CoinNames(); });
    EXPECT_EQ(f.CoinNames(), (std::vector<std::string>{"Coin0", "Coin1", "Coin2", "Coin3", "Coin4"}));
    // The first coin starts level with the target, although the start point is at z 5.
    EXPECT_FLOAT_EQ(f.target->GetTransform().Child(0).LocalPosition().z, 0.f);
    f.world.Advance(0.45);
    EXPECT_EQ(atFinish, (std::vector<std::string>{"not run"}));
    f.world.Advance(0.1);
    EXPECT_TRUE(atFinish.empty()) << "every coin is gone before the callback";
}

TEST(CoinsFlightController, DisablingEndsEveryRunningBurstAtOnce) {
    BurstFixture f;
    int finished = 0;
    f.controller->ProcessCoinsAnimation(f.start->GetTransform(), [&] { ++finished; });
    // A burst may have no callback, and ending it early must cope with that.
    f.controller->ProcessCoinsAnimation(f.start->GetTransform(), nullptr);
    f.world.Advance(0.1);
    // The bursts are 0.1 s old, well before their normal end. The checks follow without another
    // step, so callback and coin removal must happen inside this call.
    f.controller->GetSceneObject().SetActive(false);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(f.CoinNames().empty());
}
