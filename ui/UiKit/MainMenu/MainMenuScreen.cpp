/*
 * Fills the main menu from its settings and forwards button clicks to them. Initialize reads the
 * bonus, key, roulette and map values once, while the money amount is read again each time the
 * screen is enabled. Click handlers fetch their action from the settings at the moment of the
 * click, so an action replaced later takes effect. Listeners are attached in OnEnable and detached
 * in OnDisable.
 */
#include "ui/UiKit/MainMenu/MainMenuScreen.h"

#include "engine/core/base/Exceptions.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(MainMenuScreen) {
    r.Name("Modules.UiKit.MainMenuScreen").Base<MainScreenBase>();
    // Clones are made from these registered fields, so a new authored member has to be added here
    // to be carried over.
    r.Field("moneyWidget", &MainMenuScreen::moneyWidget)
        .Field("progressMap", &MainMenuScreen::progressMap)
        .Field("bonusPanel", &MainMenuScreen::bonusPanel)
        .Field("keys", &MainMenuScreen::keys)
        .Field("settingsButton", &MainMenuScreen::settingsButton)
        .Field("rouletteButton", &MainMenuScreen::rouletteButton)
        .Field("fairButton", &MainMenuScreen::fairButton)
        .Field("shopButton", &MainMenuScreen::shopButton);
}

namespace {
using Handler = void (MainMenuScreen::*)();

// Holds the button and handler pairs in one place, so that attaching and detaching cannot drift
// apart. The play button is absent because MainScreenBase wires it.
template <class Fn>
void ForEachButton(MainMenuScreen& screen, Fn&& fn) {
    fn(screen.settingsButton, &MainMenuScreen::SettingsButton_OnClick);
    fn(screen.rouletteButton, &MainMenuScreen::RouletteButton_OnClick);
    fn(screen.fairButton, &MainMenuScreen::FairButton_OnClick);
    fn(screen.shopButton, &MainMenuScreen::ShopButton_OnClick);
}

void Run(const IMainMenuSettings::Action& action) {
    if (action) action();
}
}  // namespace

void MainMenuScreen::OnEnable() {
    MainScreenBase::OnEnable();
    ForEachButton(*this, [this](const engine::Ref<engine::ui::Button>& ref, Handler handler) {
        if (auto* button = ref.Get()) button->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, handler));
    });
    // The screen can be enabled before Initialize has supplied settings, and RefreshMoney
    // dereferences them unchecked.
    if (settings) RefreshMoney();
}

void MainMenuScreen::OnDisable() {
    MainScreenBase::OnDisable();
    ForEachButton(*this, [this](const engine::Ref<engine::ui::Button>& ref, Handler handler) {
        if (auto* button = ref.Get()) button->onClick.RemoveListener(engine::Delegate<void()>(this, handler));
    });
}

void MainMenuScreen::Initialize(std::shared_ptr<FlowKit::IScreenSettings> screenSettings,
                                std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) {
    MainScreenBase::Initialize(screenSettings, std::move(stateEvents));
    auto menuSettings = std::dynamic_pointer_cast<IMainMenuSettings>(screenSettings);
    // A throw here leaves the previous `settings` in place, though the base has already taken the
    // new state events.
    if (!menuSettings)
        throw engine::InvalidCastException("MainMenuScreen: the screen settings are not main-menu settings.");
    settings = std::move(menuSettings);
    if (auto* panel = bonusPanel.Get()) {
        // An unset predicate counts as false and hides the panel; the roulette button below
        // follows the same rule.
        const auto isBonus = settings->IsBonusLevel();
        panel->SetActive(isBonus && isBonus());
    }
    if (auto* row = keys.Get())
        if (const auto count = settings->KeysCount()) row->Initialize(count());
    RefreshMoney();
    if (auto* button = rouletteButton.Get()) {
        const auto isAvailable = settings->IsRouletteAvailable();
        button->GetSceneObject().SetActive(isAvailable && isAvailable());
    }
    // The map is started only when both a source and a map exist; otherwise it is left untouched.
    if (auto source = settings->ProgressMapDelegate())
        if (auto* map = progressMap.Get()) {
            map->Init(std::move(source));
            map->Play();
        }
}

void MainMenuScreen::RefreshMoney() {
    if (auto* widget = moneyWidget.Get())
        if (const auto amount = settings->GetCurrencyAmount()) widget->Initialize(amount());
}

void MainMenuScreen::PlayButton_OnClick() {
    if (settings) Run(settings->OnPlayClicked());
}
void MainMenuScreen::SettingsButton_OnClick() {
    if (settings) Run(settings->OnSettingsClicked());
}
void MainMenuScreen::RouletteButton_OnClick() {
    if (settings) Run(settings->OnRouletteClicked());
}
void MainMenuScreen::FairButton_OnClick() {
    // The fair button reports through the builder callback, the one pair whose names differ.
    if (settings) Run(settings->OnBuilderClicked());
}
void MainMenuScreen::ShopButton_OnClick() {
    if (settings) Run(settings->OnShopClicked());
}

}  // namespace Modules::UiKit
