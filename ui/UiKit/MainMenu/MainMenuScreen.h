#pragma once
// The kit's full main menu: play, settings, roulette, fun-fair and shop buttons reported through the
// main-menu settings, a money widget, the level progress map, a bonus-level panel and a key row.
// Every element but the play button and the map may be absent.
#include <memory>

#include "ui/FlowKit/IMainMenuSettings.h"
#include "ui/UiKit/MainMenu/MainMenuKeys.h"
#include "ui/UiKit/MainMenu/MainScreenBase.h"
#include "ui/UiKit/Money/MoneyWidget.h"
#include "ui/UiKit/Progress/ProgressMap.h"

namespace Modules::UiKit {

class MainMenuScreen : public engine::content::SerializedComponent<MainMenuScreen, MainScreenBase> {
public:
    MainMenuScreen() = default;
    MainMenuScreen(const MainMenuScreen&) = delete;  // cloned from its registered fields

    // Throws InvalidCastException unless the settings are main-menu settings.
    void Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                    std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) override;

    void PlayButton_OnClick() override;
    virtual void SettingsButton_OnClick();
    virtual void RouletteButton_OnClick();
    virtual void FairButton_OnClick();
    virtual void ShopButton_OnClick();

    const std::shared_ptr<IMainMenuSettings>& Settings() const { return settings; }

    engine::Ref<MoneyWidget> moneyWidget;
    engine::Ref<ProgressMap::ProgressMap> progressMap;
    engine::Ref<engine::scene::SceneObject> bonusPanel;
    engine::Ref<MainMenuKeys> keys;
    engine::Ref<engine::ui::Button> settingsButton;
    engine::Ref<engine::ui::Button> rouletteButton;
    engine::Ref<engine::ui::Button> fairButton;
    engine::Ref<engine::ui::Button> shopButton;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // An unset counter leaves the widget as it is.
    void RefreshMoney();

    std::shared_ptr<IMainMenuSettings> settings;
};

ENGINE_DECLARE_TYPE(MainMenuScreen);

}  // namespace Modules::UiKit
