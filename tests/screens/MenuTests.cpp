// The menu screen and its level icons: icon states and faces, the appear bounce, the check, the
// sprite rules, the feature buttons and the cheat panel.
#include <gtest/gtest.h>

#include "MenuShopFixture.h"
#include "PopupRootFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/General/Services.h"
#include "foundation/Storage/CustomPlayerPrefs.h"
#include "level/Game/GameManager.h"
#include "meta/Content/CustomContentDatabase.h"
#include "meta/Rewards/CustomRewardsPool.h"
#include "meta/Roulette/RouletteService.h"
#include "screens/Gui/Menu/MenuScreen.h"
#include "screens/Gui/Menu/MenuTemplates.h"
#include "services/Interfaces/IBuilderProgress.h"
#include "tests/support/World.h"
#include "ui/UiKit/MainMenu/MainMenuSettings.h"

using namespace screenstest;
using Modules::General::Abstraction::AbTestRvSettings;
using Modules::General::Abstraction::RewardedVideoShowingAdsState;
using Modules::General::HelperClasses::CustomPlayerPrefs;
using Sprocklet::Gui::MenuScreen;
using State = MenuProgressLevelItem::LevelState::State;
using Vexo::Gui::ShopTabButtonState;

namespace {

using Kinds = std::vector<std::pair<LevelContentType, SpecialMechanicsType>>;

// Test double for the builder service. Tests steer it through the two fields: price decides
// whether a builder icon is offered (100 gives one, -1 means nothing is left to unlock), and
// available feeds the badge on the menu's builder button.
struct FakeBuilderProgress : Modules::UiKit::Builder::IBuilderProgress {
    int price = 100;
    bool available = false;
    int GetNextUnlockPrice() override { return price; }
    bool HaveAvailableToUnlock() override { return available; }
    bool IsNewObjects() override { return false; }
};
ENGINE_REGISTER_TYPE_INLINE(FakeBuilderProgress) {
    r.Name("ScreensTest.FakeBuilderProgress").Interface<Modules::UiKit::Builder::IBuilderProgress>();
}

// One level icon with every part as a child, and a sprite per kind, mechanic and meta feature.
struct Icon {
    // The blueprint is detached, so this shared pointer is what keeps it alive. item points into
    // it and is valid only as long as the blueprint is.
    std::shared_ptr<SceneObject> blueprint = SceneObject::CreateDetached("Icon");
    MenuProgressLevelItem* item = nullptr;
    std::map<std::string, std::shared_ptr<engine::render::Sprite>> sprites;

    // Builds the blueprint once. Every sprite goes both into the item's own table and into sprites
    // under a readable name, so that SpriteOf can turn the shown sprite back into a name. That
    // works only while each TestSprite call gives a different sprite.
    Icon() {
        blueprint->UseTransform<engine::ui::RectTransform>();
        item = &blueprint->AddComponent<MenuProgressLevelItem>();
        auto& state = item->levelState;
        SceneObject& root = UiChild(*blueprint, "State");
        state.stateRoot = engine::Ref<SceneObject>(&root);
        state.levelDoneImageBack = engine::Ref<SceneObject>(&UiChild(root, "DoneBack"));
        state.checkImage = engine::Ref<SceneObject>(&UiChild(root, "Check"));
        state.contentImage =
            engine::Ref<engine::ui::Image>(&UiChild(root, "Content").AddComponent<engine::ui::Image>());
        // A straight curve from 0 to 1 keeps the bounce free of overshoot, so the peak scales and
        // times in the tests can be worked out by adding up the phases.
        state.bounceCurve = engine::anim::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
        for (auto [name, kind] : {std::pair{"Bathroom", LevelContentType::Bathroom},
                                  {"Dungeon", LevelContentType::Dungeon},
                                  {"Thief", LevelContentType::Thief}})
            item->levelsImages.Set(kind, sprites[name] = TestSprite());
        // Mud gets a sprite although no test expects to see it: with the sprite there, a mud level
        // showing its kind proves the rule and not a missing table entry.
        for (auto [name, mechanic] : {std::pair{"Pin", SpecialMechanicsType::Pin},
                                      {"Sand", SpecialMechanicsType::Sand},
                                      {"Mud", SpecialMechanicsType::Mud}})
            item->mechanicsImages.Set(mechanic, sprites[name] = TestSprite());
        for (auto [name, meta] : {std::pair{"Roulette", MenuBarMetaMechanicsType::Roulette},
                                  {"MetaShop", MenuBarMetaMechanicsType::MetaShop},
                                  {"Builder", MenuBarMetaMechanicsType::Builder},
                                  {"RewardItem", MenuBarMetaMechanicsType::RewardItem}})
            item->metaFeaturesImages.Set(meta, sprites[name] = TestSprite());
    }

    // Each call clones the blueprint, so several icons can live in one world with separate states.
    // Without a parent the clone sits at the top of the scene. The scene owns the object; the
    // caller only borrows the reference.
    MenuProgressLevelItem& Make(SceneObject* parent = nullptr) {
        auto& object = engine::scene::Instantiate(blueprint.get(), parent ? &parent->GetTransform() : nullptr);
        return *object.GetComponent<MenuProgressLevelItem>();
    }
    // The name of the sprite the icon's content image shows.
    std::string SpriteOf(const MenuProgressLevelItem& icon) const {
        // Compares by identity. A sprite that is set but was not made by this fixture reads "?",
        // and no sprite at all reads "none", so a failed expectation tells the two apart.
        const auto& shown = icon.levelState.contentImage->GetSprite();
        for (const auto& [name, sprite] : sprites)
            if (sprite == shown) return name;
        return shown ? "?" : "none";
    }
};

// The base world is built before the members and the constructor body, so the service is
// registered into a running world. The fake stays reachable through builder, which lets a test
// change the price after icons have already been made.
struct IconWorld : MenuShopWorld {
    Icon icon;
    std::shared_ptr<FakeBuilderProgress> builder = std::make_shared<FakeBuilderProgress>();
    IconWorld() {
        Modules::General::Services::CreateServiceSingleton<Modules::UiKit::Builder::IBuilderProgress,
                                                           FakeBuilderProgress>(builder);
    }
};

}  // namespace

// An index below the current one is done, an equal one is in progress, a higher one is locked. The
// shown-animation flag matters only for the level directly before the current one: 0 of 1 is
// RecentlyDone while the flag is off, but 0 of 2 is already Done with the same flag.
TEST(MenuProgressLevelItem, StatesAndFacesFollowTheIndexTheCurrentIndexAndTheShownAnimation) {
    struct Case {
        int index, current;
        bool animationShown;
        State state;
        // Which of the three parts are active. RecentlyDone has the back but not yet the check,
        // because the check is still to be animated in.
        bool content, back, check;
    };
    for (const Case c :
         {Case{0, 1, false, State::RecentlyDone, false, true, false}, Case{0, 1, true, State::Done, false, true, true},
          Case{0, 2, false, State::Done, false, true, true}, Case{1, 1, false, State::InProgress, true, false, false},
          Case{2, 1, true, State::Locked, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.index << " of " << c.current << " shown " << c.animationShown);
        // A new world for each case keeps the player's flag and the registered services from
        // leaking into the next one.
        IconWorld w;
        w.levels->SetGroup(Kinds(3, {LevelContentType::Bathroom, SpecialMechanicsType::None}));
        w.levels->indexInGroup = c.current;
        w.player->SetWasMenuAnimationShown(c.animationShown);
        auto& icon = w.icon.Make();
        icon.Initialize(c.index, c.current);
        EXPECT_EQ(icon.CurrentState(), c.state);
        EXPECT_EQ(icon.levelState.contentImage->GetSceneObject().ActiveSelf(), c.content);
        EXPECT_EQ(icon.levelState.levelDoneImageBack->ActiveSelf(), c.back);
        EXPECT_EQ(icon.levelState.checkImage->ActiveSelf(), c.check);
    }
}

// Two separate movements are measured: the one-time appear bounce scales the icon's own transform,
// while the repeating pulse scales stateRoot inside it. Reading the two transforms apart is what
// lets the test tell one from the other.
TEST(MenuProgressLevelItem, TheCurrentIconBouncesTo1_3AndPulsesWhileDoneIconsBounceTo1_15AndRest) {
    IconWorld w;
    w.levels->SetGroup(Kinds(3, {LevelContentType::Bathroom, SpecialMechanicsType::None}));
    w.levels->indexInGroup = 1;
    // With the flag on, index 0 of 1 is plainly Done. Left off, it would be RecentlyDone and run
    // the check animation instead of the case meant here.
    w.player->SetWasMenuAnimationShown(true);
    auto& done = w.icon.Make();
    done.Initialize(0, 1);
    auto& current = w.icon.Make();
    current.Initialize(1, 1);
    auto& locked = w.icon.Make();
    locked.Initialize(2, 1);

    // Highest scale seen and the moment it was first reached. Starting at 1 means an icon that
    // never grows keeps the time 0.
    struct Peak {
        float scale = 1.f;
        double at = 0.0;
    } donePeak, currentPeak;
    float lockedMax = 1.f;
    // Stops at 2.4 s, after the current icon's bounce has ended at 1.85 s and before its pulse can
    // start at 1.85 + 0.75 = 2.6 s. A later stop would break the check below that stateRoot is
    // still at 1.
    while (w.world.Clock().RealSeconds() < 2.4) {
        w.world.Step(1, 0.01f);
        const double t = w.world.Clock().RealSeconds();
        for (auto [icon, peak] : {std::pair{&done, &donePeak}, {&current, &currentPeak}}) {
            const float s = icon->GetTransform().LocalScale().x;
            // Strictly greater, so a scale that holds its top value for several steps keeps the
            // time of the first one.
            if (s > peak->scale) *peak = {s, t};
        }
        lockedMax = std::max(lockedMax, locked.GetTransform().LocalScale().x);
    }
    // Done: 0.6 s wait, 0.15 s lead, 0.35 s up. Current: 1 / 2 + 0.6 s wait, the same lead and rise.
    EXPECT_NEAR(donePeak.scale, 1.15f, 0.01f);
    // 0.6 + 0.15 + 0.35 = 1.1 s. The tolerance of 0.03 allows for about three of the 0.01 s steps.
    EXPECT_NEAR(donePeak.at, 1.1, 0.03);
    EXPECT_NEAR(currentPeak.scale, 1.3f, 0.01f);
    // The current icon has index 1 of current 1, which adds 1 / 2 = 0.5 s to the same phases: 1.1
    // + 0.5 = 1.6 s.
    EXPECT_NEAR(currentPeak.at, 1.6, 0.03);
    EXPECT_FLOAT_EQ(lockedMax, 1.f) << "a locked icon does not appear";
    EXPECT_FLOAT_EQ(current.GetTransform().LocalScale().x, 1.f) << "back to 1 at 1.85 s";
    EXPECT_FLOAT_EQ(current.levelState.stateRoot->GetTransform().LocalScale().x, 1.f) << "the pulse waits 0.75 s";
    float pulse = 1.f;
    // Running on to 4.0 s leaves 1.4 s after the pulse's start at about 2.6 s, enough to catch its
    // top of 1.15.
    while (w.world.Clock().RealSeconds() < 4.0) {
        w.world.Step(1, 0.01f);
        pulse = std::max(pulse, current.levelState.stateRoot->GetTransform().LocalScale().x);
    }
    EXPECT_TRUE(current.levelState.IsPulsing());
    EXPECT_NEAR(pulse, 1.15f, 0.01f);
    // The done icon has had even longer since its bounce, so a pulse would have shown by now.
    EXPECT_FALSE(done.levelState.IsPulsing());
    EXPECT_FLOAT_EQ(done.levelState.stateRoot->GetTransform().LocalScale().x, 1.f);
}

// Follows the check through its stages: hidden, growing, finished. The finish is stored with the
// player and not in the icon, which is why a second icon made afterwards starts out as Done.
TEST(MenuProgressLevelItem, TheCheckOfTheLevelJustDonePlaysOnceAndThenReadsDone) {
    IconWorld w;
    w.levels->SetGroup(Kinds(2, {LevelContentType::Bathroom, SpecialMechanicsType::None}));
    w.levels->indexInGroup = 1;
    w.player->SetWasMenuAnimationShown(false);
    auto& icon = w.icon.Make();
    icon.Initialize(0, 1);
    ASSERT_EQ(icon.CurrentState(), State::RecentlyDone);
    // The check appears at 0.6 + 0.2 = 0.8 s, so 0.75 s lies just before it and 0.9 s just after.
    w.AdvanceTo(0.75);
    EXPECT_FALSE(icon.levelState.checkImage->ActiveSelf()) << "0.6 s wait and 0.2 s on unscaled time";
    w.AdvanceTo(0.9);
    EXPECT_TRUE(icon.levelState.checkImage->ActiveSelf());
    // Active but still below full size: the check is caught in the middle of growing.
    EXPECT_LT(icon.levelState.checkImage->GetTransform().LocalScale().x, 1.f);
    // The flag is not yet set while the animation runs. It must turn on only at the end, or a menu
    // closed early would count the check as seen.
    EXPECT_FALSE(w.player->WasMenuAnimationShown());
    w.AdvanceTo(1.3);
    EXPECT_TRUE(w.player->WasMenuAnimationShown());
    // Same arguments as the first icon; only the player's flag differs, so the other result can
    // come from nowhere else.
    auto& again = w.icon.Make();
    again.Initialize(0, 1);
    EXPECT_EQ(again.CurrentState(), State::Done);
}

// Each index is set up so that one rule decides and, where rules compete, the loser has a sprite
// too. The order of the steps matters: the plain list is checked first, then the roulette start
// time, the builder price and the repeat flag are changed one after another and stay changed for
// the rest of the test.
TEST(MenuProgressLevelItem, SpriteRulesForKindMetaFeatureMechanicAndRewardItem) {
    // The fresh player is on level 1 at index 0, so index i is the 0-based level L = i.
    IconWorld w;
    w.levels->SetGroup(
        Kinds{{LevelContentType::Bathroom, SpecialMechanicsType::Pin},   // 0: first of the group
              {LevelContentType::Bathroom, SpecialMechanicsType::Pin},   // 1: the mechanic
              {LevelContentType::Bathroom, SpecialMechanicsType::None},  // 2: builder unlock
              {LevelContentType::Bathroom, SpecialMechanicsType::Mud},   // 3: no mud icon
              {LevelContentType::Bathroom, SpecialMechanicsType::Pin},   // 4: the reward item wins
              {LevelContentType::Dungeon, SpecialMechanicsType::Pin},    // 5: the kind
              {LevelContentType::Thief, SpecialMechanicsType::None},     // 6: the kind
              {LevelContentType::Bathroom, SpecialMechanicsType::None},  // 7: roulette
              {LevelContentType::Bathroom, SpecialMechanicsType::Sand},  // 8: the mechanic after roulette
              {LevelContentType::Bathroom, SpecialMechanicsType::None}});
    // Makes new icons for indices 0 to 8 with index 0 as the current one, so none of them is done
    // and all show their content image. Index 9 is left for the separate check of a level without
    // a shop.
    auto sprites = [&] {
        std::vector<std::string> names;
        for (int i = 0; i < 9; ++i) {
            auto& icon = w.icon.Make();
            icon.Initialize(i, 0);
            names.push_back(w.icon.SpriteOf(icon));
        }
        return names;
    };
    // Index 0 shows its kind although it has a pin, because the first level of a group skips the
    // mechanic. Index 4 has a pin too but gives way to the reward item, and index 5 shows that a
    // special kind beats a mechanic.
    EXPECT_EQ(sprites(), (std::vector<std::string>{"Bathroom", "Pin", "Builder", "Bathroom", "RewardItem", "Dungeon",
                                                   "Thief", "Roulette", "Sand"}));

    // The plans are the game's rewarded-video data, as the flow reads them: L 7 has both the roulette
    // and the three-item shop, roulette first while it is available; L 9 has no shop (the built-in
    // plan would offer one there).
    auto& shopLevel = w.icon.Make();
    shopLevel.Initialize(7, 0);
    EXPECT_EQ(w.icon.SpriteOf(shopLevel), "Roulette");
    // A roulette start time of now makes the roulette unavailable, so level 7 falls through to the
    // next feature in its plan, the shop.
    Modules::UiKit::RouletteService::SetRouletteStartTime(engine::DateTime::Now());
    auto& laterShop = w.icon.Make();
    laterShop.Initialize(7, 0);
    EXPECT_EQ(w.icon.SpriteOf(laterShop), "MetaShop");
    auto& noShop = w.icon.Make();
    noShop.Initialize(9, 0);
    EXPECT_EQ(w.icon.SpriteOf(noShop), "Bathroom");
    // The fake is changed in place, with no new registration. Index 2 showed the builder at price
    // 100 and now falls back to its kind.
    w.builder->price = -1;
    auto& built = w.icon.Make();
    built.Initialize(2, 0);
    EXPECT_EQ(w.icon.SpriteOf(built), "Bathroom") << "everything built: no builder icon";

    // On repeat passes only sand shows its mechanic.
    w.levels->onRepeat = true;
    // Index 1 showed the pin on the first pass; the repeat flag alone turns it back into its kind.
    auto& pin = w.icon.Make();
    pin.Initialize(1, 0);
    EXPECT_EQ(w.icon.SpriteOf(pin), "Bathroom");
    auto& sand = w.icon.Make();
    sand.Initialize(8, 0);
    EXPECT_EQ(w.icon.SpriteOf(sand), "Sand");
}

// Levels are 0-based. Past the main array the loop is read at (level - main size) modulo loop
// size: with two entries each, level 4 gives (4 - 2) % 2 = 0, the first loop entry, FreeReward. A
// negative level gives None.
TEST(MenuProgressLevelItem, RewardedStatePastTheMainArrayUsesTheLoopAndAnEmptyLoopGivesNone) {
    AbTestRvSettings settings;
    settings.RewardedMain = {RewardedVideoShowingAdsState::None, RewardedVideoShowingAdsState::Rewarded};
    settings.RewardedLoop = {RewardedVideoShowingAdsState::FreeReward, RewardedVideoShowingAdsState::None};
    using R = RewardedVideoShowingAdsState;
    for (const auto& [level, state] : std::vector<std::pair<int, R>>{
             {0, R::None}, {1, R::Rewarded}, {2, R::FreeReward}, {3, R::None}, {4, R::FreeReward}, {-1, R::None}})
        EXPECT_EQ(MenuProgressLevelItem::CalculateRewardedState(settings, level), state) << level;
    // Level 5 lies past the main array, so it needs the loop. With the loop empty the answer has
    // to be None before any modulo is taken.
    settings.RewardedLoop.clear();
    EXPECT_EQ(MenuProgressLevelItem::CalculateRewardedState(settings, 5), R::None) << "no modulo by zero";
    // The schedule comes from the data hub, which lives with the run's engine systems.
    engine::testing::World world;
    // The same level 4 that shows the reward item in the sprite rules test; the two expectations
    // have to change together.
    EXPECT_EQ(MenuProgressLevelItem::RewardItemLevel(), 4);
}

namespace {

// The menu built in code over a UI root, with kit settings that record the buttons.
struct MenuWorld : PopupRoot, MenuServices {
    // The menu's icon blueprint; Open hands it to the screen, which fills its row from it.
    Icon icon;
    std::shared_ptr<Modules::UiKit::MainMenuSettings> settings = std::make_shared<Modules::UiKit::MainMenuSettings>();
    // Names of the pressed buttons in order. The callbacks capture this, so a MenuWorld must stay
    // where it was built and not be copied.
    std::vector<std::string> clicks;
    SceneObject& object = UiObject("Menu");
    MenuScreen* menu = nullptr;
    SceneObject* levelField = nullptr;

    MenuWorld() {
        settings->SetOnPlayClicked([this] { clicks.push_back("play"); });
        settings->SetOnShopClicked([this] { clicks.push_back("shop"); });
        settings->SetOnBuilderClicked([this] { clicks.push_back("builder"); });
        settings->SetOnRouletteClicked([this] { clicks.push_back("roulette"); });
        settings->SetOnSettingsClicked([this] { clicks.push_back("settings"); });
        // Reads the currency at the time of the call, so money set after construction but before
        // Open still counts.
        settings->SetGetCurrencyAmount([this] { return currency->money; });
        settings->SetKeysCount([] { return 1; });
        levels->SetGroup(Kinds(3, {LevelContentType::Bathroom, SpecialMechanicsType::None}));
    }

    // Creates a new child object on each call; it does not look up an existing button of that
    // name.
    engine::ui::Button* Button(const char* name) { return &UiObject(name, &object).AddComponent<engine::ui::Button>(); }
    // Wires a complete feature button, with the badge as a child of the button object, so that
    // tests can read the handler's state, click it and check the badge separately.
    engine::Ref<Vexo::Gui::ShopTabButtonHandler> Feature(const char* name) {
        SceneObject& o = UiObject(name, &object);
        auto& handler = o.AddComponent<Vexo::Gui::ShopTabButtonHandler>();
        handler.button = engine::Ref<engine::ui::Button>(&o.AddComponent<engine::ui::Button>());
        handler.newAvailableIcon =
            engine::Ref<engine::ui::Image>(&UiObject("Badge", &o).AddComponent<engine::ui::Image>());
        return engine::Ref<Vexo::Gui::ShopTabButtonHandler>(&handler);
    }

    // Sets cheats first, then adds and wires the screen while its object is inactive, so the
    // enable step cannot run with empty references. Only then is the object switched on and given
    // its settings. A test must therefore set preferences, services, level and money before
    // calling this.
    MenuScreen& Open(bool cheats) {
        root->cheats = cheats;
        object.SetActive(false);
        menu = &object.AddComponent<MenuScreen>();
        menu->progressItemsRoot = engine::Ref<engine::scene::Transform>(&UiObject("Row", &object).GetTransform());
        menu->levelProgressItemBlueprint = icon.blueprint;
        menu->tapToPlayPanel = engine::Ref<engine::ui::CanvasGroup>(
            GroupObject("TapToPlay", &object).GetComponent<engine::ui::CanvasGroup>());
        menu->startGameButton = engine::Ref<engine::ui::Button>(Button("Play"));
        menu->settingsButton = engine::Ref<engine::ui::Button>(Button("Settings"));
        menu->openCollectionButton = Feature("Collection");
        menu->openShelterButton = Feature("Builder");
        menu->openRouletteButton = Feature("Roulette");
        menu->cheatButton = engine::Ref<engine::ui::Button>(Button("Cheats"));
        menu->cheatsPanel = engine::Ref<engine::scene::Transform>(&UiObject("Panel", &object).GetTransform());
        menu->cheatMoneyButton = engine::Ref<engine::ui::Button>(Button("Money"));
        menu->cheatKeyButton = engine::Ref<engine::ui::Button>(Button("Keys"));
        menu->cheatLevelButton = engine::Ref<engine::ui::Button>(Button("Level"));
        levelField = &UiObject("LevelField", &object);
        menu->cheatLevelNumberField =
            engine::Ref<engine::ui::InputField>(&levelField->AddComponent<engine::ui::InputField>());
        // All references above have to be in place by now: this enable is what the screen reacts
        // to, just as when tests switch the object off and on again.
        object.SetActive(true);
        menu->Initialize(settings, nullptr);
        return *menu;
    }
};

}  // namespace

TEST(MenuScreen, TheRowShowsTheCurrentGroupUnderItsDayAndEveryEnableRebuildsIt) {
    MenuWorld w;
    w.levels->groupIndex = 2;
    auto& menu = w.Open(false);
    EXPECT_EQ(menu.progressItemsRoot->ChildCount(), 3u);
    // Off and on again stands for a pooled screen being shown a second time.
    menu.GetSceneObject().SetActive(false);
    menu.GetSceneObject().SetActive(true);
    // Replaced icons leave the row only at the sweep, so without this step the count could still
    // include them.
    w.world.Step(1, 0.01f);
    EXPECT_EQ(menu.progressItemsRoot->ChildCount(), 3u) << "the old icons are gone after the sweep";
}

TEST(MenuScreen, ButtonsHandOverToTheSettingsAndPlayFadesTheTapPanel) {
    MenuWorld w;
    // The builder button gets its listener only if this flag is stored when the menu opens;
    // without it "builder" would be missing from the clicks.
    CustomPlayerPrefs::SetBool(MenuScreen::BuilderShowedPrefsKey, true);
    auto& menu = w.Open(false);
    // Pressed in a mixed order to show that each button reaches its own callback; the collection
    // button reports as "shop". Roulette is left out because a new player without its flag has no
    // listener there.
    for (auto* button : {menu.startGameButton.Get(), menu.openCollectionButton->Button(),
                         menu.openShelterButton->Button(), menu.settingsButton.Get()})
        button->onClick.Invoke();
    EXPECT_EQ(w.clicks, (std::vector<std::string>{"play", "shop", "builder", "settings"}));
    w.AdvanceTo(0.1);
    EXPECT_LT(menu.tapToPlayPanel->Alpha(), 1.f);
    w.AdvanceTo(0.3);
    EXPECT_FLOAT_EQ(menu.tapToPlayPanel->Alpha(), 0.f);
}

// Play starts a fade on the tap panel. Hiding the menu halfway has to stop that fade as well as
// restore the alpha; a reset alone would be undone by the next step of the running fade.
TEST(MenuScreen, ShownAgainAfterPlayTheTapPanelIsBackAndTheOldFadeStaysStopped) {
    MenuWorld w;
    auto& menu = w.Open(false);
    menu.startGameButton->onClick.Invoke();
    w.AdvanceTo(0.1);
    ASSERT_LT(menu.tapToPlayPanel->Alpha(), 1.f);
    menu.GetSceneObject().SetActive(false);
    menu.GetSceneObject().SetActive(true);
    EXPECT_FLOAT_EQ(menu.tapToPlayPanel->Alpha(), 1.f);
    // The fade takes no more than 0.3 s in the test above, so a fade still running would have
    // brought the panel to 0 by now.
    w.AdvanceTo(0.5);
    EXPECT_FLOAT_EQ(menu.tapToPlayPanel->Alpha(), 1.f) << "the fade of the last showing does not run on";
}

// Three separate worlds: no stored flag, the flag with decor available, and the flag with the
// builder switched off in the game settings. The last one shows that the switch outranks the
// stored flag.
TEST(MenuScreen, TheBuilderButtonNeedsTheStoredFlagAndIsHiddenWithTheBuilderOff) {
    {
        MenuWorld w;
        auto& menu = w.Open(false);
        EXPECT_EQ(menu.openShelterButton->State(), ShopTabButtonState::Inactive);
        menu.openShelterButton->Button()->onClick.Invoke();
        EXPECT_TRUE(w.clicks.empty()) << "no listener before the builder was shown";
    }
    {
        MenuWorld w;
        auto builder = std::make_shared<FakeBuilderProgress>();
        builder->available = true;
        Modules::General::Services::CreateServiceSingleton<Modules::UiKit::Builder::IBuilderProgress,
                                                           FakeBuilderProgress>(builder);
        CustomPlayerPrefs::SetBool(MenuScreen::BuilderShowedPrefsKey, true);
        auto& menu = w.Open(false);
        EXPECT_EQ(menu.openShelterButton->State(), ShopTabButtonState::Active);
        EXPECT_TRUE(menu.openShelterButton->GetSceneObject().ActiveSelf());
        // Available decor alone does not light the badge on the first showing; the second enable
        // below does, with nothing else changed in between.
        EXPECT_FALSE(Shown(menu.openShelterButton->newAvailableIcon)) << "a fresh menu ends with the stored flag (off)";
        menu.GetSceneObject().SetActive(false);
        menu.GetSceneObject().SetActive(true);
        EXPECT_TRUE(Shown(menu.openShelterButton->newAvailableIcon)) << "a pooled one with the decor available";
    }
    {
        MenuWorld w;
        SceneObject& rootObject = SceneObject::Create("GameRoot");
        // Set before the menu opens, because the button's visibility is decided then.
        rootObject.AddComponent<Sprocklet::Game::GameManager>().gameplaySettings.isBuilderTurnedOn = false;
        CustomPlayerPrefs::SetBool(MenuScreen::BuilderShowedPrefsKey, true);
        auto& menu = w.Open(false);
        EXPECT_FALSE(menu.openShelterButton->GetSceneObject().ActiveSelf());
    }
}

// Level numbers here are 1-based, so level 8 is index 7, the one that shows the roulette icon in
// the sprite rules test. At 8 the button is still off, at 9 it is on, and the stored flag turns it
// on even at level 1.
TEST(MenuScreen, TheRouletteButtonTurnsOnPastTheFirstLevelTheDataOffersItOrWithTheStoredFlag) {
    // The game's data first offers the roulette at level 8: the button is on once that level is done.
    for (const auto& [level, flag, active] :
         std::vector<std::tuple<int, bool, bool>>{{8, false, false}, {9, false, true}, {1, true, true}}) {
        SCOPED_TRACE(level);
        MenuWorld w;
        w.player->SetCurrentLevel(level);
        CustomPlayerPrefs::SetBool(MenuScreen::RouletteShowedPrefsKey, flag);
        auto& menu = w.Open(false);
        EXPECT_EQ(menu.openRouletteButton->State(), active ? ShopTabButtonState::Active : ShopTabButtonState::Inactive);
        // The click is sent directly to the event, so an inactive button must have no listener at
        // all; looking inactive would not be enough.
        menu.openRouletteButton->Button()->onClick.Invoke();
        EXPECT_EQ(w.clicks.size(), active ? 1u : 0u);
    }
}

// Badge when the money covers the last list's price of 50 and something is left to receive. 60
// against 50 lights it, 40 does not, and 60 with both items received does not either.
TEST(MenuScreen, TheCollectionBadgeNeedsTheLastListsPriceAndAnItemStillToReceive) {
    struct Case {
        int money;
        bool allReceived;
        bool badge;
    };
    for (const Case c : {Case{60, false, true}, Case{40, false, false}, Case{60, true, false}}) {
        SCOPED_TRACE(c.money);
        MenuWorld w;
        auto database = std::make_shared<Sprocklet::Meta::CustomContentDatabase>();
        auto pool = std::make_shared<Sprocklet::Meta::CustomRewardsPool>();
        for (const char* id : {"A", "B"}) {
            auto item = std::make_shared<Sprocklet::Meta::CustomContentItem>();
            item->id = id;
            database->items.push_back(item);
        }
        // Authored order: the dearer list first, so the last list's price is 50.
        for (const auto& [list, price, id] :
             std::vector<std::tuple<std::string, int, std::string>>{{"Z", 100, "A"}, {"B", 50, "B"}}) {
            // The names run against alphabetical order on purpose of the check: sorted, "Z" at 100
            // would come last and 60 would no longer be enough, so the first case also guards the
            // authored order.
            Modules::UiKit::Rewards::PoolSettings s;
            s.unlockPrice = price;
            pool->poolsSettings.Set(list, s);
            pool->rewards.Set(list, {Modules::UiKit::Rewards::RewardInfo(id)});
        }
        Modules::General::Services::CreateServiceSingleton<Modules::UiKit::IContentDatabase,
                                                           Sprocklet::Meta::CustomContentDatabase>(database);
        Modules::General::Services::CreateServiceSingleton<Modules::UiKit::IRewardsPool,
                                                           Sprocklet::Meta::CustomRewardsPool>(pool);
        // Marks the items of both lists, leaving nothing that could still be received.
        if (c.allReceived)
            for (const char* id : {"A", "B"}) pool->MarkAsReceived(id);
        w.currency->money = c.money;
        auto& menu = w.Open(false);
        EXPECT_EQ(Shown(menu.openCollectionButton->newAvailableIcon), c.badge);
    }
}

// The clicks go straight to the events, past the hidden objects. Unchanged money and a closed
// panel therefore prove that no listener was added, not just that the buttons cannot be seen.
TEST(MenuScreen, CheatsOffHideTheCheatButtonAndAddNoListener) {
    MenuWorld w;
    auto& menu = w.Open(false);
    EXPECT_FALSE(menu.cheatButton->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(menu.cheatsPanel->GetSceneObject().ActiveSelf());
    menu.cheatMoneyButton->onClick.Invoke();
    menu.cheatButton->onClick.Invoke();
    EXPECT_EQ(w.currency->money, 0);
    EXPECT_FALSE(menu.cheatsPanel->GetSceneObject().ActiveSelf());
}

TEST(MenuScreen, CheatsOnToggleThePanelGiveMoneyAndRefuseBadLevelNumbers) {
    MenuWorld w;
    auto& menu = w.Open(true);
    EXPECT_TRUE(menu.cheatButton->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(menu.cheatsPanel->GetSceneObject().ActiveSelf());
    menu.cheatButton->onClick.Invoke();
    EXPECT_TRUE(menu.cheatsPanel->GetSceneObject().ActiveSelf());
    // Has to exist before the click so that it catches the line the cheat writes.
    engine::CaptureLog log;
    menu.cheatMoneyButton->onClick.Invoke();
    EXPECT_EQ(w.currency->money, 5000);
    EXPECT_TRUE(log->Contains("MONEY: 5000"));
    // Covers text that is no number, numbers below 1, a number with trailing letters and an empty
    // field. "4x" shows that a valid start is not enough: the whole text has to be a number.
    for (const char* text : {"abc", "0", "-3", "4x", ""}) {
        menu.cheatLevelNumberField->SetText(text);
        menu.cheatLevelButton->onClick.Invoke();
        EXPECT_TRUE(w.clicks.empty()) << "'" << text << "' starts nothing";
    }
}

// Uses the screen that the manager creates from the template instead of the hand-built one from
// Open, so references missing from the template would show up here.
TEST(MenuTemplates, TheGameMenuTemplateLoadsAndShowsAsMainWithItsDayRow) {
    MenuWorld w;
    auto* screens = w.root->ScreenManager();
    ASSERT_NE(screens, nullptr);
    // Opened before the templates are added, so that errors logged while loading them are counted.
    engine::CaptureLog log;
    Sprocklet::Gui::MenuTemplates::Add(*screens);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
    ASSERT_TRUE(screens->ContainsItem(Modules::UiKit::UiScreenType::ScreenDefinition("Main")));
    w.root->Show("Main", "test", w.settings, nullptr);
    auto* menu = screens->GetActiveScreen<MenuScreen>();
    ASSERT_NE(menu, nullptr);
    // One icon for each of the three levels the fixture puts in the group.
    EXPECT_EQ(menu->progressItemsRoot->ChildCount(), 3u);
    ASSERT_NE(menu->levelNameText.Get(), nullptr);
    EXPECT_NE(menu->levelNameText->Text().find(" 1"), std::string::npos) << menu->levelNameText->Text();
    EXPECT_FALSE(menu->cheatButton->GetSceneObject().ActiveSelf());
    w.world.Advance(0.5);
    menu->startGameButton->onClick.Invoke();
    // Shows that the settings handed to Show reach the screen: the click comes back through the
    // fixture's own play callback.
    EXPECT_EQ(w.clicks, std::vector<std::string>{"play"});
}
