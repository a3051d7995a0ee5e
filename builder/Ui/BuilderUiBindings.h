#pragma once
// What the builder service asks of the UI and the game's screens, answered over the UI root and the
// game's fade: screens through the UI root's screen manager, the leaving wave fade through the screen
// fade slot (a missing fade changes at once, with an error), the first visit's announcer on the popup
// "Common". The composition root binds both with Bind().
#include "builder/Service/IBuilderPresentation.h"
#include "builder/Service/IBuilderScreens.h"

namespace Modules::UiKit {
class IUiManager;
}

namespace Modules::UiKit::Builder {

class UiBuilderScreens : public IBuilderScreens {
public:
    static constexpr std::string_view AnnouncerPopupId = "Common";
    static constexpr std::string_view AnnouncerShowReason = "show_anouncer";
    static constexpr std::string_view ScreenTemplatePath = "Blueprints/Gui/Screens/Builder/Builder";

    void HideCurrentScreen(const std::string& result) override;
    void ShowScreen(const std::string& screenId, const std::string& showReason) override;
    void HideScreen(const std::string& screenId, const std::string& result) override;
};

class GameBuilderPresentation : public IBuilderPresentation {
public:
    void WaveFadeInOut(std::function<void()> onCovered) override;
    void ShowAnnouncer(std::shared_ptr<engine::render::Sprite> sprite, float delayTime, float hideTime, bool confetti,
                       bool isCityBackground) override;
};

// Registers both in the global registry.
void BindBuilderUi();

// The builder screen "Builder" in the UI root's screen table, unless the table has one already. The
// root's own file leaves it out, so the UI folder's tests load the root without the builder's types.
void AddBuilderScreenTemplate(IUiManager& root);

ENGINE_DECLARE_TYPE(UiBuilderScreens);
ENGINE_DECLARE_TYPE(GameBuilderPresentation);

}  // namespace Modules::UiKit::Builder
