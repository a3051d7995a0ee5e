// The game's result screen inside the game's flow graph: its coins path closes the result state once,
// however often its ways out are tapped while the wave covers, so the chest room that follows stays.
#include <gtest/gtest.h>

#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "meta/Chests/IChestRoomSettings.h"
#include "screens/Gui/MetaScreens/CustomUIScreenChestRoom.h"
#include "screens/Gui/Result/CustomUIScreenResultUnlock.h"
#include "tests/screens/GameRewardScreensFixture.h"
#include "ui/FlowKit/LevelFlow.h"
#include "ui/GameFlow/Dev/ShowcaseFlowParts.h"
#include "ui/GameFlow/Dev/ShowcaseLevelServices.h"
#include "ui/GameFlow/GameFlowStart.h"

namespace screenstest {
namespace {

using Modules::UiKit::Rewards::Reward;

// The graph's parts with a plain chest room behind "nine_chest".
class ChestRoomParts : public Modules::UiKit::Dev::ShowcaseFlowParts {
public:
    using ShowcaseFlowParts::ShowcaseFlowParts;
    SettingsPtr MakeChestRoomSettings() override {
        auto s = std::make_shared<Modules::UiKit::ChestRoomSettings>();
        for (int i = 0; i < 8; ++i) s->currencyRewards.push_back(Reward::CreateCurrencyReward(10 + i, nullptr));
        s->rewardsPoolLists = {"DefaultPlumbers"};
        s->getCurrencyForBestReward = [] { return Reward::CreateCurrencyReward(500, nullptr); };
        s->getKeys = [] { return 3; };
        s->getMoney = [] { return 100; };
        s->shouldReserveReward = false;
        return s;
    }
};

TEST(GameResultFlow, TheCoinsPathClosesTheResultStateExactlyOnce) {
    GameResultFixture f;
    auto& hub = Vexo::Services::ServicesHub::Instance();
    Modules::Trellon::Ioc::AddSingletonService<Modules::UiKit::Dev::ShowcaseLevelService,
                                               Vexo::Services::ILevelService>(
        hub.Container(), std::make_shared<Modules::UiKit::Dev::ShowcaseLevelService>());
    Modules::Trellon::Ioc::AddSingletonService<Modules::UiKit::Dev::ShowcaseInputService,
                                               Sprocklet::Input::IInputService>(
        hub.Container(), std::make_shared<Modules::UiKit::Dev::ShowcaseInputService>());
    hub.CurrencyService()->EarnKeys(3 - hub.CurrencyService()->GetKeys());

    std::shared_ptr<Modules::UiKit::FlowKit::FlowSequencer> flow;
    auto parts = std::make_shared<ChestRoomParts>([&flow] { return flow.get(); });
    flow = GameFlowStart::Start(nullptr, std::make_shared<Modules::UiKit::Dev::ShowcaseGameRoot>(), parts);
    ASSERT_TRUE(flow);
    std::vector<std::string> exits;
    auto& listener = SceneObject::Create("FlowListener");
    flow->OnExitState().Add(listener.GetOwner(), [&exits](const auto& state) { exits.push_back(state->StateAlias()); });
    f.world.Advance(0.5);

    auto result = std::make_shared<Sprocklet::Game::LevelResultSettings>();
    result->starsReward = 3;
    result->currentShapeStarsCount = 1;
    result->nextShapeStarsCount = [] { return 1; };
    std::weak_ptr<Modules::UiKit::FlowKit::FlowSequencer> weak = flow;
    result->onHide = [weak] {
        if (auto running = weak.lock()) running->CloseCurrentState();
    };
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
    metatest::Press(screen->coinsRewardedButton->skipButton);
    f.world.Advance(1.2);  // the wave is covering
    metatest::Press(screen->coinsRewardedButton->skipButton);
    metatest::Press(screen->builderButton);
    f.world.Advance(3.0);

    EXPECT_EQ(f.calls, (std::vector<std::string>{"coins:570"}));
    EXPECT_EQ(exits, (std::vector<std::string>{"rc", "gameplay", "win"}));
    EXPECT_NE(f.root->ScreenManager()->GetActiveScreen<Sprocklet::Gui::CustomUIScreenChestRoom>(), nullptr)
        << "the chest room that follows stays open";
}

}  // namespace
}  // namespace screenstest
