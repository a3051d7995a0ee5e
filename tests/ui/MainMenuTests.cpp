/*
 * Builds a main menu screen by hand and checks how its settings object drives buttons, counters,
 * key icons and the progress map. MenuFixture wires the widgets under one root and fills the
 * settings with callbacks that log clicks. Tests change the settings, then call Initialize again
 * or switch the screen off and on, since these are the moments at which the screen reads them.
 * Open does both in the usual order, Initialize before activation.
 */
#include <gtest/gtest.h>

#include "UiKitTestSupport.h"
#include "engine/core/base/Exceptions.h"
#include "engine/ui/RichLabel.h"
#include "ui/UiKit/MainMenu/MainMenuScreen.h"
#include "ui/UiKit/MainMenu/MainMenuSettings.h"
#include "ui/UiKit/Progress/ProgressMapItem.h"

using namespace uitest;
using namespace Modules::UiKit;

namespace {

SceneObject& Child(const std::string& name, SceneObject& parent) {
    SceneObject& object = SceneObject::Create(name);
    object.UseTransform<engine::ui::RectTransform>();
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    return object;
}

struct MenuFixture {
    // Declared first, so it exists before the constructor makes scene objects and is destroyed
    // after the other members. The raw pointers below point into its scene.
    engine::testing::World world;
    MainMenuScreen* screen = nullptr;
    engine::ui::RichLabel* moneyLabel = nullptr;
    std::vector<SceneObject*> keyIcons;
    std::shared_ptr<MainMenuSettings> settings = std::make_shared<MainMenuSettings>();
    std::vector<std::string> clicks;

    MenuFixture() {
        screen = &MakeItem<MainMenuScreen>("Menu");
        SceneObject& root = screen->GetSceneObject();
        auto button = [&](const std::string& name) {
            return engine::Ref<engine::ui::Button>(&Child(name, root).AddComponent<engine::ui::Button>());
        };
        screen->playButton = button("Play");
        screen->settingsButton = button("Settings");
        screen->rouletteButton = button("Roulette");
        screen->fairButton = button("Fair");
        screen->shopButton = button("Shop");
        SceneObject& money = Child("Money", root);
        moneyLabel = &Child("Label", money).AddComponent<engine::ui::RichLabel>();
        auto& widget = money.AddComponent<MoneyWidget>();
        widget.moneyText = moneyLabel;
        screen->moneyWidget = &widget;
        screen->bonusPanel = &Child("Bonus", root);
        SceneObject& keyRow = Child("Keys", root);
        auto& keys = keyRow.AddComponent<MainMenuKeys>();
        // Three icons give the row its length, which is the upper limit for the number of keys
        // shown.
        for (int i = 0; i < 3; ++i) {
            keyIcons.push_back(&Child("Key" + std::to_string(i), keyRow));
            keys.keys.emplace_back(keyIcons.back());
        }
        screen->keys = &keys;
        SceneObject& map = Child("Map", root);
        auto& progressMap = map.AddComponent<ProgressMap::ProgressMap>();
        // Map icons live under this separate child, so the tests can count them without other
        // objects in the way.
        progressMap.container = &Child("Icons", map).GetTransform();
        screen->progressMap = &progressMap;

        // The inner callback keeps only the name's pointer, which is fine for the string literals
        // passed here, and it writes into this fixture, so it must not outlive it.
        const auto record = [this](const char* name) { return [this, name] { clicks.emplace_back(name); }; };
        settings->SetOnPlayClicked(record("play"));
        settings->SetOnSettingsClicked(record("settings"));
        settings->SetOnRouletteClicked(record("roulette"));
        // The builder callback belongs to the button called fairButton, so a click on that one is
        // logged as "builder".
        settings->SetOnBuilderClicked(record("builder"));
        settings->SetOnShopClicked(record("shop"));
    }
    void Open() {
        screen->Initialize(settings, nullptr);
        screen->GetSceneObject().SetActive(true);
    }
    int ActiveKeys() const {
        int n = 0;
        // Reads the icon's own flag, so the result does not depend on whether the row or the
        // screen is active.
        for (auto* key : keyIcons) n += key->ActiveSelf() ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST(MainMenuScreen, KitDefaultsHideTheBonusPanelAndShowTheRoulette) {
    MenuFixture f;
    // Both objects start in the opposite of the expected state, so the test passes only if
    // Initialize really writes the defaults.
    f.screen->bonusPanel->SetActive(true);
    f.screen->rouletteButton->GetSceneObject().SetActive(false);
    MainMenuSettings defaults;
    f.screen->Initialize(std::make_shared<MainMenuSettings>(), nullptr);
    EXPECT_FALSE(f.screen->bonusPanel->ActiveSelf());
    EXPECT_TRUE(f.screen->rouletteButton->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(defaults.OnPlayClicked());

    f.settings->SetIsBonusLevel([] { return true; });
    f.settings->SetIsRouletteAvailable([] { return false; });
    // A second Initialize on the same screen applies the new predicates at once, without an
    // activation in between.
    f.screen->Initialize(f.settings, nullptr);
    EXPECT_TRUE(f.screen->bonusPanel->ActiveSelf());
    EXPECT_FALSE(f.screen->rouletteButton->GetSceneObject().ActiveSelf());
}

TEST(MainMenuScreen, TheKeyRowShowsUpToItsLength) {
    struct Case {
        int keys;
        int shown;
    };
    // Five keys are cut to the three icons, zero hides them all, and two leaves one icon hidden.
    for (const Case c : {Case{5, 3}, Case{0, 0}, Case{2, 2}}) {
        MenuFixture f;
        f.settings->SetKeysCount([c] { return c.keys; });
        f.Open();
        EXPECT_EQ(f.ActiveKeys(), c.shown) << c.keys;
    }
}

TEST(MainMenuScreen, UnsetCountersLeaveTheWidgetAndKeysAlone) {
    MenuFixture f;
    // A text the screen would not produce itself, so any write to the label during Open would be
    // seen.
    f.moneyLabel->SetText("77");
    f.Open();
    EXPECT_EQ(f.moneyLabel->Text(), "77");
    EXPECT_EQ(f.ActiveKeys(), 3);

    int money = 120;
    // Captures by reference, so the later change of money to 300 reaches the screen as soon as it
    // asks again.
    f.settings->SetGetCurrencyAmount([&money] { return money; });
    f.screen->Initialize(f.settings, nullptr);
    EXPECT_EQ(f.moneyLabel->Text(), "120");
    // Each enable re-reads the amount.
    money = 300;
    f.screen->GetSceneObject().SetActive(false);
    f.screen->GetSceneObject().SetActive(true);
    EXPECT_EQ(f.moneyLabel->Text(), "300");
}

TEST(MainMenuScreen, ButtonsReportThroughTheSettings) {
    MenuFixture f;
    f.Open();
    for (auto* button : {f.screen->playButton.Get(), f.screen->settingsButton.Get(), f.screen->rouletteButton.Get(),
                         f.screen->fairButton.Get(), f.screen->shopButton.Get()})
        button->onClick.Invoke();
    EXPECT_EQ(f.clicks, (std::vector<std::string>{"play", "settings", "roulette", "builder", "shop"}));
    f.screen->GetSceneObject().SetActive(false);
    // While the screen is inactive its buttons are not connected to the settings, so the count
    // stays at five.
    f.screen->playButton->onClick.Invoke();
    EXPECT_EQ(f.clicks.size(), 5u);
    f.settings->SetOnShopClicked(nullptr);
    f.screen->GetSceneObject().SetActive(true);
    f.screen->shopButton->onClick.Invoke();  // unset: nothing
    // One click adds one entry, 5 + 1 = 6, which also shows that enabling the screen again did not
    // connect the button a second time.
    f.screen->playButton->onClick.Invoke();
    EXPECT_EQ(f.clicks.back(), "play");
    EXPECT_EQ(f.clicks.size(), 6u);
}

TEST(MainMenuScreen, TheMapPlaysOnlyWithADelegate) {
    MenuFixture f;
    // A leftover icon tells the two cases apart: without a delegate it stays, with one it is
    // replaced.
    SceneObject& old = Child("OldIcon", f.screen->progressMap->container->GetSceneObject());
    old.AddComponent<ProgressMap::ProgressMapItem>();
    f.Open();
    // Time has to pass before the count means anything, because the map could still change its
    // icons in later frames.
    f.world.Advance(1.0);
    EXPECT_EQ(f.screen->progressMap->container->ChildCount(), 1u);

    auto data = std::make_shared<ProgressMap::ProgressMapDataDelegate>();
    ProgressMap::ProgressMapData kind;
    kind.IncompleteState = SceneObject::CreateDetached("Next");
    kind.CurrentState = SceneObject::CreateDetached("Now");
    kind.CompleteState = SceneObject::CreateDetached("Done");
    data->levelKindsData = {kind};
    data->levelKindsLoop = {0};
    f.settings->SetProgressMapDelegate(data);
    f.screen->Initialize(f.settings, nullptr);
    EXPECT_EQ(f.screen->progressMap->Delegate(), data);
    f.world.Advance(1.0);
    EXPECT_EQ(f.screen->progressMap->container->ChildCount(), 10u);  // the old icon went
}

TEST(MainMenuScreen, OtherSettingsAreACastError) {
    MenuFixture f;
    // The base settings type is not a MainMenuSettings, so Initialize throws instead of going on
    // with empty settings.
    EXPECT_THROW(f.screen->Initialize(std::make_shared<Modules::UiKit::FlowKit::IScreenSettings>(), nullptr),
                 engine::InvalidCastException);
}
