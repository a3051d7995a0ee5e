/*
 * Runs the menu from waking through each showing to the clicks. OnWake fetches the level service,
 * Initialize stores the settings that supply the counters and button callbacks, and OnEnable
 * rebuilds the level row and decides which buttons respond; OnDisable takes the listeners off
 * again. The main buttons only run a callback from the settings, so the screen itself opens
 * nothing. Saved prefs, the roulette plan and the currency and reward services decide how the
 * buttons look. The fade and the button animation carry tween ids, by which they are stopped
 * later.
 */
#include "screens/Gui/Menu/MenuScreen.h"

#include <charconv>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "foundation/Abstraction/RewardSettingsFactory.h"
#include "foundation/General/Services.h"
#include "foundation/Storage/CustomPlayerPrefs.h"
#include "level/Game/GameManager.h"
#include "level/Service/LevelService.h"
#include "meta/Rewards/RewardsPool.h"
#include "screens/Gui/Menu/MenuRewardSchedules.h"
#include "services/Hub/ServicesHub.h"
#include "services/Interfaces/IBuilderProgress.h"
#include "services/Rewards/IContentDatabase.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Managers/UiManager.h"
#include "util/Localization/ExtensionLocalization.h"

namespace Sprocklet::Gui {

using Modules::General::HelperClasses::CustomPlayerPrefs;
using Vexo::Gui::ShopTabButtonState;

// A clone is built from the fields listed here, so a new template reference must be added to the
// list as well as to the class. The services, the settings and the icon list are left out: OnWake,
// Initialize and CreateGroupProgress fill them at run time.
ENGINE_REGISTER_TYPE(MenuScreen) {
    using S = MenuScreen;
    r.Name("Sprocklet.Gui.MenuScreen").Base<Modules::UiKit::UiScreen>();
    r.Field("levelNameText", &S::levelNameText)
        .Field("progressItemsRoot", &S::progressItemsRoot)
        .Field("levelProgressItemBlueprint", &S::levelProgressItemBlueprint)
        .Field("tapToPlayPanel", &S::tapToPlayPanel)
        .Field("startGameButton", &S::startGameButton)
        .Field("moneyWidget", &S::moneyWidget)
        .Field("mainMenuKeys", &S::mainMenuKeys)
        .Field("openCollectionButton", &S::openCollectionButton)
        .Field("collectionButtonNewIcon", &S::collectionButtonNewIcon)
        .Field("openShelterButton", &S::openShelterButton)
        .Field("openRouletteButton", &S::openRouletteButton)
        .Field("settingsButton", &S::settingsButton)
        .Field("cheatButton", &S::cheatButton)
        .Field("cheatsPanel", &S::cheatsPanel)
        .Field("cheatMoneyButton", &S::cheatMoneyButton)
        .Field("cheatKeyButton", &S::cheatKeyButton)
        .Field("cheatUIButton", &S::cheatUIButton)
        .Field("cheatLevelButton", &S::cheatLevelButton)
        .Field("cheatLevelNumberField", &S::cheatLevelNumberField)
        .Field("cheatMoney", &S::cheatMoney)
        .Field("cheatKeys", &S::cheatKeys);
}

namespace {
using Handler = void (MenuScreen::*)();

// Null when the reference is unset; Listen and Unlisten skip a null button, so a template may
// leave buttons out.
engine::ui::Button* ButtonOf(const engine::Ref<Vexo::Gui::ShopTabButtonHandler>& handler) {
    auto* h = handler.Get();
    return h ? h->Button() : nullptr;
}

void Listen(MenuScreen& screen, engine::ui::Button* button, Handler handler) {
    if (button) button->onClick.AddListener(screen.GetOwner(), engine::Delegate<void()>(&screen, handler));
}

// Removal works by building an equal delegate, so it must name the same screen and the same method
// that Listen was given.
void Unlisten(MenuScreen& screen, engine::ui::Button* button, Handler handler) {
    if (button) button->onClick.RemoveListener(engine::Delegate<void()>(&screen, handler));
}

// The cheat buttons and their handlers, in the panel's order.
template <class Fn>
void ForEachCheat(MenuScreen& s, Fn&& fn) {
    // One list serves both adding and removing, so a cheat button added here gets both.
    fn(s.cheatButton.Get(), &MenuScreen::CheatButton_OnClick);
    fn(s.cheatMoneyButton.Get(), &MenuScreen::CheatMoney_OnClick);
    fn(s.cheatKeyButton.Get(), &MenuScreen::CheatKey_OnClick);
    fn(s.cheatUIButton.Get(), &MenuScreen::CheatUI_OnClick);
    fn(s.cheatLevelButton.Get(), &MenuScreen::CheatLevel_OnClick);
}

// A callback the settings leave unset makes the click do nothing.
void Run(const Modules::UiKit::IMainMenuSettings::Action& action) {
    if (action) action();
}

// Without a running game manager the default value in GameplaySettings decides.
bool IsBuilderTurnedOn() {
    auto* root = Sprocklet::Game::GameManager::InstanceIfExist();
    return root ? root->IsBuilderTurnedOn() : Sprocklet::Game::GameManager::GameplaySettings{}.isBuilderTurnedOn;
}

std::shared_ptr<Modules::UiKit::Builder::IBuilderProgress> Builder() {
    return Modules::General::Services::GetService<Modules::UiKit::Builder::IBuilderProgress>();
}
}  // namespace

void MenuScreen::OnWake() {
    UiScreen::OnWake();
    gameEventService = Vexo::Services::ServicesHub::Instance().Find<Sprocklet::Services::Events::IGameEventService>();
    levelService = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ILevelService>();
    // Logged once here because CreateGroupProgress later returns silently when the service is
    // missing.
    if (!levelService) engine::Log::Error("MenuScreen: no level service; the day row stays empty.");
}

void MenuScreen::OnDestroy() {
    // Two kills because the fade uses the screen pointer as its id and the play button's animation
    // uses a string.
    engine::tween::Kill(this);
    engine::tween::Kill("button_show");
    UiScreen::OnDestroy();
}

void MenuScreen::Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings,
                            std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> stateEvents) {
    // The settings are passed as a copy, not moved, because the cast below still needs them.
    UiScreen::Initialize(settings, std::move(stateEvents));
    screenSettings = std::dynamic_pointer_cast<Modules::UiKit::IMainMenuSettings>(settings);
    // Null settings fail the cast too and end in the same exception.
    if (!screenSettings)
        throw engine::InvalidCastException("MenuScreen: the screen settings are not main-menu settings.");
    // The widget receives the amount only if the settings provide a getter for it; both the widget
    // and the getter may be absent.
    if (auto* widget = MoneyWidget())
        if (const auto amount = screenSettings->GetCurrencyAmount()) widget->Initialize(amount());
    ShowKeys();
    // This flag comes from the saved pref, while EnableBuilderButton sets the same content from
    // the builder's progress; whichever runs later is what shows.
    if (auto* builder = openShelterButton.Get()) builder->UpdateContent(CustomPlayerPrefs::GetBool(NewObjectsPrefsKey));
    UpdateCollectionNotification();
}

Modules::UiKit::MoneyWidget* MenuScreen::MoneyWidget() const {
    if (auto* own = moneyWidget.Get()) return own;
    // The menu template carries no counter of its own: the UI root's counter is the one shown over it.
    auto ui = Modules::General::Services::GetService<Modules::UiKit::IUiManager>();
    return ui ? ui->MoneyWidget() : nullptr;
}

void MenuScreen::ShowKeys() {
    auto* keys = mainMenuKeys.Get();
    // The settings are null until Initialize has run, so an earlier call changes nothing.
    if (!keys || !screenSettings) return;
    if (const auto count = screenSettings->KeysCount()) keys->Initialize(count());
}

void MenuScreen::OnEnable() {
    UiScreen::OnEnable();
    // The screen is pooled: the play pressed on its last showing faded this panel out.
    engine::tween::Kill(this);
    // Set only after the kill: a fade still running would pull the alpha down again.
    if (auto* panel = tapToPlayPanel.Get()) panel->SetAlpha(1.f);
    // Rebuilt on each showing, since the current level and group may have moved on since the last
    // one.
    CreateGroupProgress();
    Listen(*this, startGameButton.Get(), &MenuScreen::PlayButton_OnClick);
    Listen(*this, ButtonOf(openCollectionButton), &MenuScreen::CollectionButton_OnClick);
    Listen(*this, settingsButton.Get(), &MenuScreen::SettingsButton_OnClick);
    EnableCheats();
    EnableBuilderButton();
    EnableRouletteButton();
    UpdateCollectionNotification();
}

// Mirrors the listeners added in OnEnable. The pooled screen is enabled again later, and handlers
// left in place would then be added a second time.
void MenuScreen::OnDisable() {
    Unlisten(*this, startGameButton.Get(), &MenuScreen::PlayButton_OnClick);
    Unlisten(*this, ButtonOf(openCollectionButton), &MenuScreen::CollectionButton_OnClick);
    // Removed without asking whether the button was active, as the prefs may have changed since
    // the listener was added.
    Unlisten(*this, ButtonOf(openShelterButton), &MenuScreen::BuilderButton_OnClick);
    Unlisten(*this, settingsButton.Get(), &MenuScreen::SettingsButton_OnClick);
    Unlisten(*this, ButtonOf(openRouletteButton), &MenuScreen::RouletteButton_OnClick);
    // The cheat switch is not consulted here, so listeners added while it was on come off even if
    // it has been turned off since.
    ForEachCheat(*this, [this](engine::ui::Button* button, Handler handler) { Unlisten(*this, button, handler); });
    UiScreen::OnDisable();
}

void MenuScreen::EnableBuilderButton() {
    auto* builder = openShelterButton.Get();
    if (!builder) return;
    // The saved pref alone unlocks the button. An inactive button gets no listener, so its click
    // never reaches BuilderButton_OnClick.
    if (CustomPlayerPrefs::GetBool(BuilderShowedPrefsKey)) {
        builder->State(ShopTabButtonState::Active);
        Listen(*this, builder->Button(), &MenuScreen::BuilderButton_OnClick);
        auto progress = Builder();
        // Without a progress service the button counts as having nothing to unlock.
        builder->UpdateContent(progress && progress->HaveAvailableToUnlock());
    } else {
        builder->State(ShopTabButtonState::Inactive);
    }
    // Comes last and overrides the state chosen above: with the builder turned off the whole
    // button disappears, even if the pref is set.
    if (!IsBuilderTurnedOn()) builder->GetSceneObject().SetActive(false);
}

void MenuScreen::EnableRouletteButton() {
    auto* roulette = openRouletteButton.Get();
    if (!roulette) return;
    using Modules::General::Abstraction::RewardedVideoShowingAdsState;
    const auto main =
        RewardedSchedule("RouletteReward", Modules::General::Abstraction::RewardSettingsFactory::CreateRewardRoulette())
            .RewardedMain;
    // Stays -1 when the main array has no Rewarded entry; the loop part of the plan is not
    // searched.
    int firstRewarded = -1;
    for (size_t i = 0; i < main.size(); ++i)
        if (main[i] == RewardedVideoShowingAdsState::Rewarded) {
            firstRewarded = static_cast<int>(i);
            break;
        }
    auto player = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IPlayerDataService>();
    // Without player data the player counts as being on level 1.
    const int level = player ? player->CurrentLevel() : 1;
    // The plan index is 0-based and levels count from 1, so the button opens one level after the
    // first rewarded one. With the first Rewarded at index 2, which is level 3, the test is level
    // > 3 and level 4 is the first to pass. With no Rewarded entry the test is level > 0. A set
    // pref opens the button at any level.
    if (CustomPlayerPrefs::GetBool(RouletteShowedPrefsKey) || level > 1 + firstRewarded) {
        roulette->State(ShopTabButtonState::Active);
        Listen(*this, roulette->Button(), &MenuScreen::RouletteButton_OnClick);
    } else {
        roulette->State(ShopTabButtonState::Inactive);
    }
}

bool MenuScreen::AreCheatsOn() const {
    auto ui = Modules::General::Services::GetService<Modules::UiKit::IUiManager>();
    // No UI manager means no cheats.
    return ui && ui->Cheats();
}

void MenuScreen::EnableCheats() {
    const bool on = AreCheatsOn();
    if (auto* button = cheatButton.Get()) button->GetSceneObject().SetActive(on);
    // The panel starts closed on each showing, whatever the switch says; CheatButton_OnClick opens
    // it.
    if (auto* panel = cheatsPanel.Get()) panel->GetSceneObject().SetActive(false);
    if (on)
        ForEachCheat(*this, [this](engine::ui::Button* button, Handler handler) { Listen(*this, button, handler); });
}

void MenuScreen::CreateGroupProgress() {
    if (auto* root = progressItemsRoot.Get()) {
        // The children are gathered first so that destroying them cannot disturb the walk over the
        // row.
        std::vector<engine::scene::SceneObject*> children;
        for (size_t i = 0; i < root->ChildCount(); ++i) children.push_back(&root->Child(i).GetSceneObject());
        for (auto* child : children) engine::scene::Destroy(child);
    }
    // The old icons are already gone by now, so without a service the row is left empty, not
    // stale.
    if (!levelService) return;
    // The group index is 0-based: index 0 is shown as day 1.
    if (auto* title = levelNameText.Get())
        title->SetText(Quindle::Localizer::ExtensionLocalization::Translate(dayTextKey) + " " +
                       std::to_string(levelService->CurrentGroupIndex() + 1));
    const auto* group = levelService->CurrentReferenceLevelGroup();
    auto* root = progressItemsRoot.Get();
    if (!group || !root) return;
    if (!levelProgressItemBlueprint) {
        engine::Log::Error("MenuScreen: no level icon template; the day row stays empty.");
        return;
    }
    // The position of the current level within its group; each icon compares its own index with it
    // to find its state.
    const int inGroup = levelService->CurrentLevelIndexInGroup();
    for (size_t i = 0; i < group->Levels().size(); ++i) {
        auto& object = engine::scene::Instantiate(levelProgressItemBlueprint.get(), root);
        auto* item = object.GetComponent<MenuProgressLevelItem>();
        if (!item) {
            engine::Log::Error("MenuScreen: the level icon template has no MenuProgressLevelItem.");
            // The instance is already parented to the row, so it has to be destroyed or it would
            // remain there as a stray object. The template is the same for every level, so trying
            // the rest would fail alike.
            engine::scene::Destroy(&object);
            return;
        }
        item->Initialize(static_cast<int>(i), inGroup);
        levelProgressItems.emplace_back(item);
    }
}

void MenuScreen::UpdateCollectionNotification() {
    auto* collection = openCollectionButton.Get();
    if (!collection) return;
    auto pool = Modules::UiKit::Rewards::RewardsPool::Service();
    auto currency = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ICurrencyService>();
    auto database = Modules::General::Services::GetService<Modules::UiKit::IContentDatabase>();
    bool show = false;
    if (pool && currency) {
        const auto& lists = pool->PoolsList();
        // The last list in authored order.
        int price = 0;
        // Each pass overwrites the price, so only the last list's counts: with prices 100 and 250
        // and 200 coins nothing is shown, although the first list is affordable. With no lists the
        // price stays 0, and the search below finds nothing.
        for (const auto& entry : lists) price = entry.second.UnlockPrice();
        if (currency->GetMoney() >= price) {
            for (const auto& entry : lists) {
                const auto& rewards = pool->Rewards();
                // A list without rewards under its key is skipped, since Get is meant for keys
                // that exist.
                if (!rewards.ContainsKey(entry.first)) continue;
                for (const auto& reward : rewards.Get(entry.first))
                    if (database && database->Get(reward.Id()) && !pool->IsReceived(reward.Id())) {
                        // One item that the database knows and the player has not received is
                        // enough, so both loops stop here.
                        show = true;
                        break;
                    }
                if (show) break;
            }
        }
    }
    // Also reached when a service is missing, so an earlier notification is cleared.
    collection->UpdateContent(show);
}

engine::tween::Sequence MenuScreen::HideMenu(float delay) {
    auto sequence = engine::tween::NewSequence(GetOwner());
    // The id lets OnEnable and OnDestroy stop this sequence.
    sequence.SetId(this);
    if (auto* panel = tapToPlayPanel.Get())
        sequence.Append(engine::tween::Fade(*panel, 0.f, delay));
    else
        sequence.AppendInterval(delay);
    // The callback holds a reference and checks it, not a bare pointer, because the screen may be
    // gone when the fade ends.
    engine::Ref<MenuScreen> self(this);
    sequence.AppendCallback([self] {
        if (auto* s = self.Get()) s->HideMenu();
    });
    // Returned so that a caller can add to the sequence; both branches above last `delay` seconds.
    return sequence;
}

void MenuScreen::PlayButtonShowAnimation(engine::scene::Transform& buttonTransform, engine::scene::Transform*) {
    // Starts slightly shrunk, waits 0.4 s and then springs to full size over 1.5 s, so the button
    // settles 1.9 s after the call.
    buttonTransform.SetLocalScale(engine::Vector3(0.85f, 0.85f, 0.85f));
    auto sequence = engine::tween::NewSequence(GetOwner());
    sequence.SetId("button_show");
    sequence.AppendInterval(0.4f);
    sequence.Append(engine::tween::Scale(buttonTransform, 1.f, 1.5f).SetEase(engine::tween::Ease::OutElastic));
}

void MenuScreen::PlayButton_OnClick() {
    // Only starts the fade: the play callback on the next line runs at once, without waiting for
    // the 0.2 s.
    HideMenu(0.2f);
    if (screenSettings) Run(screenSettings->OnPlayClicked());
}
void MenuScreen::CollectionButton_OnClick() {
    if (screenSettings) Run(screenSettings->OnShopClicked());
}
void MenuScreen::BuilderButton_OnClick() {
    if (screenSettings) Run(screenSettings->OnBuilderClicked());
}
void MenuScreen::RouletteButton_OnClick() {
    if (screenSettings) Run(screenSettings->OnRouletteClicked());
}
void MenuScreen::SettingsButton_OnClick() {
    if (screenSettings) Run(screenSettings->OnSettingsClicked());
}

void MenuScreen::CheatButton_OnClick() {
    if (auto* panel = cheatsPanel.Get()) panel->GetSceneObject().SetActive(!panel->GetSceneObject().ActiveSelf());
}

void MenuScreen::CheatMoney_OnClick() {
    engine::Log::Info("MONEY: " + std::to_string(cheatMoney));
    auto currency = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ICurrencyService>();
    if (!currency) return;
    currency->EarnMoney(cheatMoney, "cheat", "coins_" + std::to_string(cheatMoney));
    // The total is read back from the service after earning, so the counter shows the real
    // balance.
    if (auto* widget = MoneyWidget()) widget->SetValueWithBounce(currency->GetMoney());
}

void MenuScreen::CheatKey_OnClick() {
    engine::Log::Info("KEYS: " + std::to_string(cheatKeys));
    if (auto currency = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ICurrencyService>())
        currency->EarnKeys(cheatKeys);
    // Initializes the key display again from the settings' count, which is read after the keys are
    // added.
    ShowKeys();
}

void MenuScreen::CheatUI_OnClick() {
    if (auto* ui = Modules::UiKit::UiManager::Instance()) ui->SwitchUI();
}

void MenuScreen::CheatLevel_OnClick() {
    const auto* field = cheatLevelNumberField.Get();
    if (!field) return;
    const std::string& text = field->Text();
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number that fits an int: "12" passes, while "12a", an empty field
    // and "99999999999" are dropped silently. "-3" parses and is caught by the check below.
    if (error != std::errc() || end != text.data() + text.size()) return;
    // Levels below 1 break the placement lookups and the level walk.
    if (number < 1) {
        engine::Log::Warning("Level cheat: " + text + " is not a level; nothing changes.");
        return;
    }
    // The jump is called on the concrete service, not the interface. A missing service gives null
    // here too and ends in the same error.
    auto* service = dynamic_cast<Vexo::Services::LevelService*>(levelService.get());
    if (!service) {
        engine::Log::Error("Level cheat: the level service cannot jump to a level.");
        return;
    }
    service->SetCurrentGlobalLevelNumber(number);
    // The level is set first, so the play callback runs with the new number in place.
    PlayButton_OnClick();
}

}  // namespace Sprocklet::Gui
