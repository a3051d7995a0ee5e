#pragma once
// The main menu between levels (screen "Main" of the flow state "main"): the day title over the row of
// level icons, the money counter and keys, and the play, collection, builder, roulette and settings
// buttons, each handing over to the menu settings' callback. Testers get a cheat panel while the UI
// root's cheat switch is on.
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "screens/Gui/Menu/MenuProgressLevelItem.h"
#include "screens/Gui/Shop/ShopTabButtonHandler.h"
#include "ui/FlowKit/IMainMenuSettings.h"
#include "ui/UiKit/Items/UiScreen.h"
#include "ui/UiKit/MainMenu/MainMenuKeys.h"
#include "ui/UiKit/Money/MoneyWidget.h"

namespace Vexo::Services {
class ILevelService;
}
namespace Sprocklet::Services::Events {
class IGameEventService;
}

namespace Sprocklet::Gui {

class MenuScreen : public engine::content::SerializedComponent<MenuScreen, Modules::UiKit::UiScreen> {
public:
    static constexpr const char* BuilderShowedPrefsKey = "was_builder_shown";
    static constexpr const char* RouletteShowedPrefsKey = "was_roulette_shown";
    static constexpr const char* NewObjectsPrefsKey = "is_new_objects";
    static constexpr const char* dayTextKey = "label_day";

    MenuScreen() = default;
    MenuScreen(const MenuScreen&) = delete;  // cloned from its registered fields

    void Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings,
                    std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> stateEvents) override;
    void ShowMenu() { CreateGroupProgress(); }
    void HideMenu() {}
    // Fades the tap-to-play panel out over `delay` seconds, then HideMenu().
    engine::tween::Sequence HideMenu(float delay);
    void PlayButtonShowAnimation(engine::scene::Transform& buttonTransform, engine::scene::Transform* effectRoot);
    // Rebuilds the day title and the row of level icons of the current group.
    void CreateGroupProgress();
    // The collection badge: enough money for the last pool list and some item still to receive.
    void UpdateCollectionNotification();
    // Its own counter, or the UI root's when the template sets none.
    Modules::UiKit::MoneyWidget* MoneyWidget() const;
    const std::vector<engine::Ref<MenuProgressLevelItem>>& LevelProgressItems() const { return levelProgressItems; }

    void PlayButton_OnClick();
    void CollectionButton_OnClick();
    void BuilderButton_OnClick();
    void RouletteButton_OnClick();
    void SettingsButton_OnClick();
    void CheatButton_OnClick();
    void CheatMoney_OnClick();
    void CheatKey_OnClick();
    void CheatUI_OnClick();
    void CheatLevel_OnClick();

    engine::Ref<engine::ui::RichLabel> levelNameText;
    engine::Ref<engine::scene::Transform> progressItemsRoot;
    std::shared_ptr<engine::scene::SceneObject> levelProgressItemBlueprint;
    engine::Ref<engine::ui::CanvasGroup> tapToPlayPanel;
    engine::Ref<engine::ui::Button> startGameButton;
    engine::Ref<Modules::UiKit::MoneyWidget> moneyWidget;
    engine::Ref<Modules::UiKit::MainMenuKeys> mainMenuKeys;
    engine::Ref<Vexo::Gui::ShopTabButtonHandler> openCollectionButton;
    engine::Ref<engine::scene::SceneObject> collectionButtonNewIcon;
    engine::Ref<Vexo::Gui::ShopTabButtonHandler> openShelterButton;
    engine::Ref<Vexo::Gui::ShopTabButtonHandler> openRouletteButton;
    engine::Ref<engine::ui::Button> settingsButton;
    engine::Ref<engine::ui::Button> cheatButton;
    engine::Ref<engine::scene::Transform> cheatsPanel;
    engine::Ref<engine::ui::Button> cheatMoneyButton;
    engine::Ref<engine::ui::Button> cheatKeyButton;
    engine::Ref<engine::ui::Button> cheatUIButton;
    engine::Ref<engine::ui::Button> cheatLevelButton;
    engine::Ref<engine::ui::InputField> cheatLevelNumberField;
    int cheatMoney = 5000;
    int cheatKeys = 1;

protected:
    void OnWake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnableBuilderButton();
    void EnableRouletteButton();
    void EnableCheats();
    bool AreCheatsOn() const;
    void ShowKeys();

    std::shared_ptr<Sprocklet::Services::Events::IGameEventService> gameEventService;
    std::shared_ptr<Vexo::Services::ILevelService> levelService;
    std::shared_ptr<Modules::UiKit::IMainMenuSettings> screenSettings;
    std::vector<engine::Ref<MenuProgressLevelItem>> levelProgressItems;
};

ENGINE_DECLARE_TYPE(MenuScreen);

}  // namespace Sprocklet::Gui
