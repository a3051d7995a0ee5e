#include "showcase/screens/Gui/Menu/MenuShowcase.h"

#include "audio/Sound/SoundManager.h"
#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "foundation/State/DataStateService.h"
#include "foundation/Statistics/StatisticsManager.h"
#include "foundation/Storage/CustomPlayerPrefs.h"
#include "screens/Fades/CustomFade.h"
#include "screens/Gui/Ingame/IngameScreenTemplate.h"
#include "screens/Gui/Menu/MenuScreen.h"
#include "screens/Gui/Menu/MenuTemplates.h"
#include "screens/Gui/Popups/GamePopupTemplates.h"
#include "services/Hub/ServicesHub.h"
#include "showcase/ui/GameFlow/ShowcaseFlowParts.h"
#include "showcase/ui/GameFlow/ShowcaseLevelServices.h"
#include "showcase/ui/ShowcaseAdvertisingManager.h"
#include "ui/FlowKit/RunsCounterState.h"
#include "ui/GameFlow/GameFlowStart.h"
#include "ui/UiKit/Fades/IScreenFade.h"
#include "ui/UiKit/MainMenu/MainMenuSettings.h"
#include "ui/UiKit/Managers/UiManager.h"
#include "ui/UiKit/Managers/UiScreenManager.h"
#include "ui/UiKit/Money/MoneyWidget.h"

namespace Sprocklet::Gui::Dev {

ENGINE_REGISTER_TYPE(MenuShowcase) {
    r.Name("Sprocklet.Gui.Dev.MenuShowcase").Base<engine::scene::Component>();
    // These fields are what a clone receives. `queue` and `sequencer` are created on the first
    // frame and stay out of the list.
    r.Field("uiRootBlueprint", &MenuShowcase::uiRootBlueprint)
        .Field("soundManagerBlueprint", &MenuShowcase::soundManagerBlueprint)
        .Field("levelsInGroup", &MenuShowcase::levelsInGroup)
        .Field("currentLevelInGroup", &MenuShowcase::currentLevelInGroup)
        .Field("money", &MenuShowcase::money)
        .Field("keys", &MenuShowcase::keys)
        .Field("cheats", &MenuShowcase::cheats);
}

using Modules::UiKit::Dev::ShowcaseFlowParts;

// One day of plain levels, the player at `current`.
class MenuShowcaseLevels : public Modules::UiKit::Dev::ShowcaseLevelService {
public:
    // The group has at least one level, so a count of 0 or -3 still gives one. `current` is a
    // zero-based index stored as given, so the scene must keep it below the count.
    MenuShowcaseLevels(int count, int current) : current(current) {
        group.levels.resize(static_cast<size_t>(std::max(count, 1)));
        const LevelContentType kinds[] = {LevelContentType::Bathroom, LevelContentType::Fire,
                                          LevelContentType::Bathroom, LevelContentType::Dungeon,
                                          LevelContentType::Bathroom};
        // The kinds repeat every five levels: index 1 is Fire, index 3 is Dungeon, and index 6 is
        // Fire again because 6 % 5 is 1. With the default five levels and `current` at 2, the
        // player stands on a Bathroom.
        for (size_t i = 0; i < group.levels.size(); ++i) group.levels[i].levelSpecialType = kinds[i % 5];
    }
    int CurrentLevelIndexInGroup() const override { return current; }
    // Points into this object, so the group is valid as long as the service lives. It is filled in
    // the constructor and not changed afterwards.
    const Sprocklet::Data::ReferenceLevelGroup* CurrentReferenceLevelGroup() const override { return &group; }
    const std::vector<Sprocklet::Data::ReferenceLevel>& CurrentLevelsOrderInGroup() const override {
        return group.levels;
    }

private:
    Sprocklet::Data::ReferenceLevelGroup group;
    int current;
};
ENGINE_DECLARE_TYPE(MenuShowcaseLevels);
ENGINE_REGISTER_TYPE(MenuShowcaseLevels) {
    r.Name("Sprocklet.Gui.Dev.MenuShowcaseLevels").Interface<Vexo::Services::ILevelService>();
}

namespace {

// The flow showcase's parts with the game's menu behaviour: play, shop, builder and roulette change
// state behind the wave fade.
class MenuShowcaseParts : public ShowcaseFlowParts {
public:
    using ShowcaseFlowParts::ShowcaseFlowParts;
    // Builds on the base settings instead of making new ones, so whatever is not replaced here
    // stays as the flow showcase set it.
    SettingsPtr MakeMainMenuSettings(Sequencer& sequencer) override {
        auto settings = ShowcaseFlowParts::MakeMainMenuSettings(sequencer);
        // If the base returns some other settings type, the cast gives null and the settings pass
        // through unchanged.
        if (auto menu = std::dynamic_pointer_cast<Modules::UiKit::MainMenuSettings>(settings)) {
            // The current handler is read first and then replaced by a wrapper that holds it, so
            // the base's own step still makes the state change. The next three buttons work the
            // same way.
            menu->SetOnPlayClicked(BehindWave(menu->OnPlayClicked()));
            menu->SetOnShopClicked(BehindWave(menu->OnShopClicked()));
            menu->SetOnBuilderClicked(BehindWave(menu->OnBuilderClicked()));
            menu->SetOnRouletteClicked(BehindWave(menu->OnRouletteClicked()));
            // Coins and keys are given as functions that ask the hub on each call, so the menu
            // sees the balance of the moment and not the one at creation.
            menu->SetGetCurrencyAmount(
                [] { return Vexo::Services::ServicesHub::Instance().CurrencyService()->GetMoney(); });
            menu->SetKeysCount([] { return Vexo::Services::ServicesHub::Instance().CurrencyService()->GetKeys(); });
        }
        return settings;
    }

private:
    // The returned function owns its copy of `step`, so it still works after the settings have
    // dropped the original handler.
    static std::function<void()> BehindWave(std::function<void()> step) {
        using Modules::UiKit::IScreenFade;
        return
            [step = std::move(step)] { IScreenFade::FadeInOutOrNow(IScreenFade::FadeType::WaveFade, step, nullptr); };
    }
};
}  // namespace

void MenuShowcase::OnFirstFrame() {
    // Must come first: the UI root read on the next line may be started by this call.
    StartServices();
    auto* root = Modules::UiKit::UiManager::Instance();
    if (!root) {
        engine::Log::Error("Menu showcase: no UI root is running; the flow is not started.");
        return;
    }
    if (auto* screens = root->ScreenManager()) {
        MenuTemplates::Add(*screens);
        IngameScreenTemplate::Add(*screens);
    }
    if (auto* popups = root->PopupManager()) Vexo::Gui::GamePopupTemplates::Add(*popups);
    // Set before the flow starts, so the first screen already runs with the chosen value.
    root->cheats = cheats;
    CustomFade::Attach(root->GetTransform());
    RegisterStandIns();
    // The parts need the sequencer, but the sequencer is made by Start, which needs the parts. A
    // getter breaks this circle by looking it up at call time. It returns null when this component
    // is gone, and also during Start itself, as `sequencer` is assigned after Start returns.
    auto parts = std::make_shared<MenuShowcaseParts>([self = engine::Ref<MenuShowcase>(this)] {
        return self ? static_cast<Modules::UiKit::FlowKit::ISequencer*>(self->sequencer.get()) : nullptr;
    });
    // Start is given no parts of its own, so the game root and the parts have to be registered
    // first.
    GameFlowStart::Register(std::make_shared<Modules::UiKit::Dev::ShowcaseGameRoot>(),
                            std::shared_ptr<Modules::UiKit::Dev::ShowcaseFlowParts>(parts));
    sequencer = GameFlowStart::Start(nullptr);
}

void MenuShowcase::StartServices() {
    using Modules::General::InitializationQueue::InitializationQueue;
    namespace General = Modules::General;
    // Made outside the queue, so it is available while the queued services start.
    if (!General::Services::AdvertisingManager())
        General::Services::CreateService<General::Abstraction::IAdvertisingManager,
                                         Modules::UiKit::Dev::ShowcaseAdvertisingManager>(
            std::make_shared<Modules::UiKit::Dev::ShowcaseAdvertisingManager>())
            .AsSingleton();
    queue = std::make_shared<InitializationQueue>();
    if (!General::Services::StatisticsManager()) queue->AddService<General::StatisticsManager>();
    // A service is queued when its blueprint is set and none is running yet, so a scene that
    // already has a sound manager or UI root keeps it.
    if (soundManagerBlueprint && !General::Services::SoundManager())
        queue->AddService<Modules::Sound::SoundManager>(soundManagerBlueprint);
    if (uiRootBlueprint && !Modules::UiKit::UiManager::Instance())
        queue->AddService<Modules::UiKit::UiManager>(uiRootBlueprint);
    // Logs the failure and lets the start continue. A missing UI root is caught later in
    // OnFirstFrame.
    queue->SetOnError([](const engine::ObjectPtr& service, General::ServicesInitialization::InitializationStatus) {
        engine::Log::Error("Menu showcase: a service failed to start: " + service.Type().FullName());
    });
    queue->Apply();
}

void MenuShowcase::RegisterStandIns() {
    auto& hub = Vexo::Services::ServicesHub::Instance();
    auto& container = hub.Container();
    // Registered without looking for an existing level service, because the menu must see the
    // levels authored here. The input service below is added only when there is none.
    Modules::Trellon::Ioc::AddSingletonService<MenuShowcaseLevels, Vexo::Services::ILevelService>(
        container, std::make_shared<MenuShowcaseLevels>(levelsInGroup, currentLevelInGroup));
    if (!Modules::Trellon::Ioc::GetService<Sprocklet::Input::IInputService>(container))
        Modules::Trellon::Ioc::AddSingletonService<Modules::UiKit::Dev::ShowcaseInputService,
                                                   Sprocklet::Input::IInputService>(
            container, std::make_shared<Modules::UiKit::Dev::ShowcaseInputService>());
    auto currency = hub.CurrencyService();
    // Both balances are raised to the authored minimum and never lowered: with the defaults, a
    // player with 100 coins and no keys earns 380 coins and 2 keys, while one with 5 keys keeps 5.
    if (currency->GetMoney() < money) currency->EarnMoney(money - currency->GetMoney(), "showcase", "showcase");
    if (currency->GetKeys() < keys) currency->EarnKeys(keys - currency->GetKeys());
    // Follows the top-up, so the counter starts at the balance after it.
    if (auto* root = Modules::UiKit::UiManager::Instance())
        if (auto* counter = root->MoneyWidget()) counter->Initialize(currency->GetMoney());
    // This flag and the next are written on every run, so what an earlier run left behind does not
    // change how the menu opens.
    hub.PlayerDataService()->SetWasMenuAnimationShown(false);
    Modules::General::HelperClasses::CustomPlayerPrefs::SetBool(MenuScreen::BuilderShowedPrefsKey, true);
    // A later run: "rc" goes on to the menu.
    auto data = Modules::General::DataStateService::Instance();
    // An absent count reads as 0 and is raised to 1. A higher count, such as 7, is left alone.
    if (data->Get<int>(Modules::UiKit::FlowKit::RunsCounterState::RUNS_KEY, 0) < 1)
        data->Set(Modules::UiKit::FlowKit::RunsCounterState::RUNS_KEY, 1);
}

}  // namespace Sprocklet::Gui::Dev
