// The game's result screen inside the game's flow graph: its coins path closes the result state once,
// however often its ways out are tapped while the wave covers, so the chest that follows stays.
#include <gtest/gtest.h>

#include "engine/platform/prefs/Preferences.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "meta/Chests/IChestRoomSettings.h"
#include "meta/Chests/ISingleChestSettings.h"
#include "screens/Gui/MetaScreens/CustomUIScreenChestRoom.h"
#include "screens/Gui/Result/CustomUIScreenResultUnlock.h"
#include "showcase/ui/GameFlow/ShowcaseFlowParts.h"
#include "showcase/ui/GameFlow/ShowcaseLevelServices.h"
#include "tests/screens/GameRewardScreensFixture.h"
#include "ui/FlowKit/LevelFlow.h"
#include "ui/GameFlow/GameFlowStart.h"

namespace screenstest {
namespace {

using Modules::UiKit::Rewards::Reward;

// The graph's parts with plain chest screens behind "nine_chest" and "single_chest".
class ChestRoomParts : public Modules::UiKit::Dev::ShowcaseFlowParts {
public:
    using ShowcaseFlowParts::ShowcaseFlowParts;
    // Ignores the reward item it is given and offers a fixed 100 coins, so the chest does not
    // depend on what the result screen paid.
    SettingsPtr MakeSingleChestSettings(RewardItemPtr) override {
        auto s = std::make_shared<Modules::UiKit::SingleChestSettings>();
        s->rewardPoolLists = {"DefaultPlumbers"};
        s->shouldReserveReward = false;
        s->getCurrencyForReward = [] { return Reward::CreateCurrencyReward(100, nullptr); };
        return s;
    }
    SettingsPtr MakeChestRoomSettings() override {
        auto s = std::make_shared<Modules::UiKit::ChestRoomSettings>();
        // Eight rewards of 10 to 17 coins; the different amounts let them be told apart.
        for (int i = 0; i < 8; ++i) s->currencyRewards.push_back(Reward::CreateCurrencyReward(10 + i, nullptr));
        s->rewardsPoolLists = {"DefaultPlumbers"};
        s->getCurrencyForBestReward = [] { return Reward::CreateCurrencyReward(500, nullptr); };
        s->getKeys = [] { return 3; };
        s->getMoney = [] { return 100; };
        s->shouldReserveReward = false;
        return s;
    }
};

ENGINE_REGISTER_TYPE_INLINE(ChestRoomParts) {
    r.Name("ScreensTest.ChestRoomParts").Interface<IFlowGraphParts>();
}

// Hiding the result screen closes the current flow state, whichever that is. If a late tap hid the
// screen again, the second close would hit the chest state that follows, so the test taps every
// way out during the fade and then checks the states left and entered.
TEST(GameResultFlow, TheCoinsPathClosesTheResultStateExactlyOnce) {
    GameResultFixture f;
    // Preferences are switched to memory before the flow and its services are set up, so the run
    // neither reads nor leaves stored values.
    engine::platform::Preferences::UseMemory();
    auto& hub = Vexo::Services::ServicesHub::Instance();
    Modules::Trellon::Ioc::AddSingletonService<Modules::UiKit::Dev::ShowcaseLevelService,
                                               Vexo::Services::ILevelService>(
        hub.Container(), std::make_shared<Modules::UiKit::Dev::ShowcaseLevelService>());
    Modules::Trellon::Ioc::AddSingletonService<Modules::UiKit::Dev::ShowcaseInputService,
                                               Sprocklet::Input::IInputService>(
        hub.Container(), std::make_shared<Modules::UiKit::Dev::ShowcaseInputService>());

    std::shared_ptr<Modules::UiKit::FlowKit::FlowSequencer> flow;
    // The parts are needed to start the flow, so they cannot be given the sequencer yet. They get
    // a getter that reads `flow` by reference, returns null until Start has returned, and gives
    // the running sequencer afterwards.
    auto parts = std::make_shared<ChestRoomParts>([&flow] { return flow.get(); });
    GameFlowStart::Register(std::make_shared<Modules::UiKit::Dev::ShowcaseGameRoot>(), parts);
    flow = GameFlowStart::Start(nullptr);
    ASSERT_TRUE(flow);
    std::vector<std::string> exits, enters;
    // The listeners are added after Start, so states entered during it are not in the lists. The
    // checks on `enters` therefore count from the end.
    flow->OnEnterState().Add(SceneObject::Create("EnterListener").GetOwner(),
                             [&enters](const auto& state) { enters.push_back(state->StateAlias()); });
    auto& listener = SceneObject::Create("FlowListener");
    flow->OnExitState().Add(listener.GetOwner(), [&exits](const auto& state) { exits.push_back(state->StateAlias()); });
    f.world.Advance(0.5);

    auto result = std::make_shared<Sprocklet::Game::LevelResultSettings>();
    result->starsReward = 3;
    result->currentShapeStarsCount = 1;
    result->nextShapeStarsCount = [] { return 1; };
    // Held weakly, because the settings are handed to the flow below and a strong pointer inside
    // them could keep the sequencer alive in a cycle.
    std::weak_ptr<Modules::UiKit::FlowKit::FlowSequencer> weak = flow;
    result->onHide = [weak] {
        if (auto running = weak.lock()) running->CloseCurrentState();
    };
    // Records only the amount and drops the two text arguments, so the entry to look for is
    // exactly "coins:570".
    result->onGetCoins = [&f](int amount, const std::string&, const std::string&) {
        f.calls.push_back("coins:" + std::to_string(amount));
    };
    result->getCurrency = [] { return 0; };
    Modules::UiKit::FlowKit::LevelFlow levelFlow(flow);
    levelFlow.SetStateSettings("win", result);
    levelFlow.ExecuteTransition("to_result");
    auto* screen = f.root->ScreenManager()->GetActiveScreen<Sprocklet::Gui::CustomUIScreenResultUnlock>();
    ASSERT_NE(screen, nullptr);

    f.world.Advance(4.0);
    // This tap is the one that counts. The two taps after the next 1.2 s arrive while the screen
    // is still on its way out and must change nothing.
    metatest::Press(screen->coinsRewardedButton->skipButton);
    f.world.Advance(1.2);  // the wave is covering
    metatest::Press(screen->coinsRewardedButton->skipButton);
    metatest::Press(screen->builderButton);
    f.world.Advance(3.0);

    // Three stars at 190 coins each make 570.
    EXPECT_EQ(f.Count("coins:570"), 1);
    EXPECT_EQ(f.Count("hidden:ResultWin:close_skip"), 1);
    // The move to the result leaves "gameplay" and the single close leaves "win". A second close
    // would add the chest's alias as a third entry.
    EXPECT_EQ(exits, (std::vector<std::string>{"gameplay", "win"}));
    // Guards the access to the last two entries below.
    ASSERT_GE(enters.size(), 2u);
    EXPECT_EQ(enters[enters.size() - 2], "win");
    // Either chest may follow, so both aliases are accepted.
    EXPECT_TRUE(enters.back() == "single_chest" || enters.back() == "nine_chest") << enters.back();
    // Turns the alias into the screen's name for the lookup: "single_chest" gives
    // "hidden:SingleChest:close" and "nine_chest" gives "hidden:ChestRoom:close".
    EXPECT_EQ(
        f.Count("hidden:" + std::string(enters.back() == "single_chest" ? "SingleChest" : "ChestRoom") + ":close"), 0)
        << "the chest that follows stays open";
}

}  // namespace
}  // namespace screenstest
