#include "showcase/screens/Gui/MetaScreens/RewardFlowShowcase.h"

#include "audio/Sound/SoundManager.h"
#include "engine/core/base/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/General/Services.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "foundation/Statistics/StatisticsManager.h"
#include "meta/Chests/CustomChestRoomSettings.h"
#include "meta/Roulette/CustomRouletteSettings.h"
#include "meta/Settings/CustomResultUnlockSettings.h"
#include "screens/Fades/CustomFade.h"
#include "screens/Gui/MetaScreens/GameRewardScreenTemplates.h"
#include "services/Chests/IChestsService.h"
#include "services/Hub/ServicesHub.h"
#include "services/Interfaces/IBuilderProgress.h"
#include "showcase/ui/GameFlow/ShowcaseFlowParts.h"
#include "showcase/ui/GameFlow/ShowcaseLevelServices.h"
#include "showcase/ui/ShowcaseAdvertisingManager.h"
#include "ui/FlowKit/LevelFlow.h"
#include "ui/GameFlow/GameFlowStart.h"
#include "ui/UiKit/Managers/UiItemEvents.h"
#include "ui/UiKit/Managers/UiManager.h"

namespace Vexo::Gui::Dev {

using S = RewardFlowShowcase;
using Modules::UiKit::FlowKit::ISequencer;

ENGINE_REGISTER_TYPE(RewardFlowShowcase) {
    r.Name("Vexo.Gui.Dev.RewardFlowShowcase").Base<engine::scene::Component>();
    // Clones are filled from this list, so a setting missing here would fall back to its default
    // in the copy.
    r.Field("uiRootBlueprint", &S::uiRootBlueprint)
        .Field("soundManagerBlueprint", &S::soundManagerBlueprint)
        .Field("contentDatabase", &S::contentDatabase)
        .Field("rewardsPool", &S::rewardsPool)
        .Field("stars", &S::stars)
        .Field("builderPrice", &S::builderPrice)
        .Field("keys", &S::keys)
        .Field("money", &S::money)
        .Field("rouletteAvailable", &S::rouletteAvailable);
}

namespace {

// The flow showcase's parts with the game's own settings for the screens this scene shows.
class RewardFlowParts : public Modules::UiKit::Dev::ShowcaseFlowParts {
public:
    using ShowcaseFlowParts::ShowcaseFlowParts;

    SettingsPtr MakeResultUnlockSettings(Sequencer& sequencer) override {
        return std::make_shared<Sprocklet::Meta::CustomResultUnlockSettings>(Shared(sequencer));
    }
    SettingsPtr MakeChestRoomSettings() override {
        auto& hub = Vexo::Services::ServicesHub::Instance();
        return std::make_shared<Sprocklet::Meta::CustomChestRoomSettings>(hub.Chests(), hub.CurrencyService());
    }
    SettingsPtr MakeRouletteSettings(Sequencer& sequencer, bool isFirstRouletteSpin) override {
        return std::make_shared<Sprocklet::Meta::CustomRouletteSettings>(&sequencer, isFirstRouletteSpin);
    }
    void SetBestPrizeOpenIndex(const SettingsPtr& settings, int index) override {
        // Settings travel as the base pointer, so the cast picks out the chest room's own; null or
        // settings of another kind are left untouched.
        if (auto room = std::dynamic_pointer_cast<Sprocklet::Meta::CustomChestRoomSettings>(settings))
            room->SetBestPrizeOpenIndex(index);
    }

private:
    // The settings keep the sequencer they close states on; the showcase's flow outlives them.
    static std::shared_ptr<ISequencer> Shared(Sequencer& sequencer) {
        // The empty deleter makes this pointer non-owning. With the default one, the last settings
        // to go would delete a sequencer that belongs to someone else.
        return std::shared_ptr<ISequencer>(&sequencer, [](ISequencer*) {});
    }
};

// Wins every level it is asked to start, a moment later.
class WinningLevelService : public Modules::UiKit::Dev::ShowcaseLevelService {
public:
    std::function<void()> onStart;
    void StartLevel(int globalLevelNumber) override {
        // The base class handles the start before the callback runs. Without a callback the level
        // starts but no win follows.
        ShowcaseLevelService::StartLevel(globalLevelNumber);
        if (onStart) onStart();
    }
};

class FixedBuilderProgress : public Modules::UiKit::Builder::IBuilderProgress {
public:
    // The price is copied here, so a later change to the component's `builderPrice` doesn't reach
    // the service.
    explicit FixedBuilderProgress(int price) : price(price) {}
    int GetNextUnlockPrice() override { return price; }
    bool HaveAvailableToUnlock() override { return false; }
    bool IsNewObjects() override { return false; }

private:
    int price;
};

ENGINE_REGISTER_TYPE_INLINE(FixedBuilderProgress) {
    r.Name("Vexo.Gui.Dev.FixedBuilderProgress").Interface<Modules::UiKit::Builder::IBuilderProgress>();
}

ENGINE_REGISTER_TYPE_INLINE(WinningLevelService) {
    r.Name("Vexo.Gui.Dev.WinningLevelService").Interface<Vexo::Services::ILevelService>();
}

}  // namespace

void RewardFlowShowcase::StartServices() {
    using Modules::General::Services;
    using Modules::General::InitializationQueue::InitializationQueue;
    if (!Services::AdvertisingManager())
        Services::CreateService<Modules::General::Abstraction::IAdvertisingManager,
                                Modules::UiKit::Dev::ShowcaseAdvertisingManager>(
            std::make_shared<Modules::UiKit::Dev::ShowcaseAdvertisingManager>())
            .AsSingleton();
    // Kept in a member so that the queue outlives this call.
    queue = std::make_shared<InitializationQueue>();
    if (!Services::GetService<Modules::UiKit::Builder::IBuilderProgress>())
        Services::CreateService<Modules::UiKit::Builder::IBuilderProgress, FixedBuilderProgress>(
            std::make_shared<FixedBuilderProgress>(builderPrice))
            .AsSingleton();
    if (!Services::StatisticsManager()) queue->AddService<Modules::General::StatisticsManager>();
    if (contentDatabase) queue->AddService<Sprocklet::Meta::CustomContentDatabase>(contentDatabase);
    if (rewardsPool) queue->AddService<Sprocklet::Meta::CustomRewardsPool>(rewardsPool);
    if (soundManagerBlueprint && !Services::SoundManager())
        queue->AddService<Modules::Sound::SoundManager>(soundManagerBlueprint);
    if (uiRootBlueprint && !Modules::UiKit::UiManager::Instance())
        queue->AddService<Modules::UiKit::UiManager>(uiRootBlueprint);
    // Set before Apply() so that failures during the start are reported too. The handler only
    // logs; a missing UI root is dealt with in OnFirstFrame().
    queue->SetOnError([](const engine::ObjectPtr& service, auto) {
        engine::Log::Error("Reward flow showcase: a service failed to start: " + service.Type().FullName());
    });
    queue->Apply();
}

void RewardFlowShowcase::OnFirstFrame() {
    StartServices();
    // Read after StartServices(), because the queue may be what creates the root.
    auto* root = Modules::UiKit::UiManager::Instance();
    if (!root) {
        engine::Log::Error("Reward flow showcase: no UI root is running; the flow is not started.");
        // Leaves `sequencer` null, and Flow() then returns null as well.
        return;
    }
    // Templates and fade go in before the flow starts, so its first state can already use them.
    AddGameRewardScreenTemplates(*root);
    CustomFade::Attach(root->GetTransform());

    auto& hub = Vexo::Services::ServicesHub::Instance();
    auto currency = hub.CurrencyService();
    // Tops the balance up and never lowers it: with `money` at 250, a balance of 100 earns 150 and
    // a balance of 400 earns nothing. Keys follow the same rule.
    if (money > currency->GetMoney()) currency->EarnMoney(money - currency->GetMoney(), "showcase", "showcase");
    if (keys > currency->GetKeys()) currency->EarnKeys(keys - currency->GetKeys());

    auto& container = hub.Container();
    auto level = std::make_shared<WinningLevelService>();
    engine::Ref<S> self(this);
    // A level may be started from inside GameFlowStart::Start(), before its result is stored in
    // `sequencer`. The delay lets that assignment happen before WinLevel() reads it.
    level->onStart = [self] {
        // After the state that started the level has settled.
        if (self)
            engine::tween::DelayedCall(
                self->GetOwner(), 0.1f,
                [self] {
                    // Tested again because the component can go away during the 0.1 s wait.
                    if (self) self->WinLevel();
                },
                false);
    };
    // Added without looking for an existing level service, since this is the one that leads back
    // to WinLevel(). The input service gives way to one already there.
    Modules::Trellon::Ioc::AddSingletonService<WinningLevelService, Vexo::Services::ILevelService>(container, level);
    if (!Modules::Trellon::Ioc::GetService<Sprocklet::Input::IInputService>(container))
        Modules::Trellon::Ioc::AddSingletonService<Modules::UiKit::Dev::ShowcaseInputService,
                                                   Sprocklet::Input::IInputService>(
            container, std::make_shared<Modules::UiKit::Dev::ShowcaseInputService>());

    using Modules::Trellon::Ioc::EventDispatcher;
    // Subscribed before the flow starts so that the first screen is logged as well.
    EventDispatcher::Subscribe<Modules::UiKit::ScreenShowStarted>(
        GetOwner(), [](const Modules::UiKit::ScreenShowStarted& e) {
            engine::Log::Info("Showcase: '" + e.Definition.Id() + "' opens with '" + e.ShowReason + "'.");
        });
    // The balance is read as each screen hides, so the log shows between which screens the coins
    // were paid.
    EventDispatcher::Subscribe<Modules::UiKit::ScreenHideStarted>(
        GetOwner(), [currency](const Modules::UiKit::ScreenHideStarted& e) {
            engine::Log::Info("Showcase: '" + e.Definition.Id() + "' hides with '" + e.Result + "' at " +
                              std::to_string(currency->GetMoney()) + " coins.");
        });

    // The parts get a function instead of the sequencer itself, which does not exist until Start()
    // returns.
    auto parts =
        std::make_shared<RewardFlowParts>([self] { return self ? static_cast<ISequencer*>(self->Flow()) : nullptr; });
    parts->rouletteAvailable = rouletteAvailable;
    // Registration has to come before Start(), which is given no root or parts of its own.
    GameFlowStart::Register(std::make_shared<Modules::UiKit::Dev::ShowcaseGameRoot>(),
                            std::shared_ptr<Modules::UiKit::Dev::ShowcaseFlowParts>(parts));
    sequencer = GameFlowStart::Start(nullptr);
}

void RewardFlowShowcase::WinLevel() {
    // Null when the flow was never started, and then there is nothing to send the result to.
    if (!sequencer) return;
    auto currency = Vexo::Services::ServicesHub::Instance().CurrencyService();
    auto settings = std::make_shared<Sprocklet::Game::LevelResultSettings>();
    // The balance and the reward are passed separately: with 2 stars held and a reward of 3, the
    // settings carry 2 and 3, not 5.
    settings->currentStarsCount = currency->GetStars();
    settings->starsReward = stars;
    settings->currentShapeStarsCount = 1;
    settings->nextShapeStarsCount = [] { return 1; };
    settings->coinsRewardMultiplier = 1;
    auto flow = std::make_shared<Modules::UiKit::FlowKit::LevelFlow>(sequencer);
    // The settings are handed to the flow, so a shared pointer in their callback could keep the
    // sequencer alive through its own settings.
    std::weak_ptr<Modules::UiKit::FlowKit::FlowSequencer> weakFlow = sequencer;
    settings->onHide = [weakFlow] {
        if (auto running = weakFlow.lock()) running->CloseCurrentState();
    };
    // One function serves both the plain and the advertised coins; it pays exactly the count it is
    // given and applies no multiplier.
    const auto pay = [currency](int count, const std::string& category, const std::string& itemId) {
        currency->EarnMoney(count, category, itemId);
    };
    settings->onGetCoins = pay;
    settings->onGetCoinsAd = pay;
    // Nothing is paid in here, so the star balance stays as it was read above.
    settings->onGetStars = [](int) {};
    // Asks for the balance at each call, so it includes coins paid while the result is open.
    settings->getCurrency = [currency] { return currency->GetMoney(); };
    engine::Log::Info("Showcase: the level is won with " + std::to_string(stars) + " stars.");
    // The settings must be in place before the transition, because the state it enters is the one
    // they are meant for.
    flow->SetStateSettings("win", settings);
    flow->ExecuteTransition("to_result");
}

}  // namespace Vexo::Gui::Dev
