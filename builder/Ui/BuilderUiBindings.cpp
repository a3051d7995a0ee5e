/*
 * Forwards the builder's requests for screens, fades and the announcer to the UI manager, which is
 * looked up in the global services on each request. Neither bound class holds state, and a request
 * that finds no manager is logged and dropped, so the builder carries on without UI. The builder
 * screen's template is put in place separately, by AddBuilderScreenTemplate, on a UI root the
 * caller supplies.
 */
#include "builder/Ui/BuilderUiBindings.h"

#include "builder/Session/BuilderService.h"
#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "level/Contracts/IAnnouncerPopup.h"
#include "ui/UiKit/Fades/IScreenFade.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Managers/UiPopupManager.h"
#include "ui/UiKit/Managers/UiScreenManager.h"

namespace Modules::UiKit::Builder {

namespace {

// Nothing is cached, so BindBuilderUi may run before the UI manager is registered. The pointer
// belongs to the UI manager; callers use it at once and do not keep it.
UiScreenManager* Screens() {
    const auto ui = General::Services::GetService<IUiManager>();
    UiScreenManager* screens = ui ? ui->ScreenManager() : nullptr;
    if (!screens) engine::Log::Error("Builder: no UI screen manager; the builder screen is not changed");
    return screens;
}

}  // namespace

void UiBuilderScreens::HideCurrentScreen(const std::string& result) {
    if (UiScreenManager* screens = Screens()) screens->HideCurrent(result);
}

void UiBuilderScreens::ShowScreen(const std::string& screenId, const std::string& showReason) {
    // The two failures are logged apart: a missing manager by Screens(), a screen the manager
    // would not show by the message below.
    if (UiScreenManager* screens = Screens())
        if (!screens->Show(screenId, showReason))
            engine::Log::Error("Builder: the screen '" + screenId + "' could not be shown");
}

void UiBuilderScreens::HideScreen(const std::string& screenId, const std::string& result) {
    if (UiScreenManager* screens = Screens()) screens->Hide(screenId, result);
}

void GameBuilderPresentation::WaveFadeInOut(std::function<void()> onCovered) {
    // The callback is moved on to the fade, which from here is responsible for running it; nothing
    // is kept in this object while the fade runs.
    IScreenFade::FadeInOutOrNow(IScreenFade::FadeType::WaveFade, std::move(onCovered), nullptr);
}

void GameBuilderPresentation::ShowAnnouncer(std::shared_ptr<engine::render::Sprite> sprite, float delayTime,
                                            float hideTime, bool confetti, bool isCityBackground) {
    const auto ui = General::Services::GetService<IUiManager>();
    UiPopupManager* popups = ui ? ui->PopupManager() : nullptr;
    if (!popups) {
        engine::Log::Error("Builder: no UI popup manager; the announcer is not shown");
        return;
    }
    // The popup has to be shown first, because the label is set on the instance that Show returns.
    UiPopup* popup = popups->Show(std::string(UiBuilderScreens::AnnouncerPopupId),
                                  std::string(UiBuilderScreens::AnnouncerShowReason));
    // A dynamic_cast of null gives null, so a popup that could not be shown and one of another
    // type both end in the error below.
    auto* announcer = dynamic_cast<Sprocklet::Game::IAnnouncerPopup*>(popup);
    if (!announcer) {
        engine::Log::Error("Builder: the popup 'Common' is not the announcer popup");
        return;
    }
    announcer->SetLabel(sprite, delayTime, hideTime, confetti, isCityBackground);
}

void AddBuilderScreenTemplate(IUiManager& root) {
    UiScreenManager* screens = root.ScreenManager();
    const std::string id(BuilderService::BuilderScreenId);
    // Asked before the template is loaded, so a repeated call costs no load and leaves the
    // existing entry alone. A root without a screen manager is passed over without an error.
    if (!screens || screens->ContainsItem(id)) return;
    auto blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>(
        std::string(UiBuilderScreens::ScreenTemplatePath));
    if (!blueprint) {
        engine::Log::Error("Builder: the screen template '" + std::string(UiBuilderScreens::ScreenTemplatePath) +
                           "' is missing");
        return;
    }
    // The loaded template is moved into the table, which holds it from then on under the same id
    // that ContainsItem was asked about.
    screens->itemsBlueprints.Set(UiScreenType::ScreenDefinition(id), std::move(blueprint));
}

void BindBuilderUi() {
    // Each object is registered under its interface, so users ask for IBuilderScreens or
    // IBuilderPresentation and need not know these classes.
    General::Services::CreateServiceSingleton<IBuilderScreens, UiBuilderScreens>(std::make_shared<UiBuilderScreens>());
    General::Services::CreateServiceSingleton<IBuilderPresentation, GameBuilderPresentation>(
        std::make_shared<GameBuilderPresentation>());
}

ENGINE_REGISTER_TYPE(UiBuilderScreens) {
    r.Name("Modules.UiKit.Builder.UiBuilderScreens").Interface<IBuilderScreens>();
    r.Constructor<>();
}

ENGINE_REGISTER_TYPE(GameBuilderPresentation) {
    r.Name("Modules.UiKit.Builder.GameBuilderPresentation").Interface<IBuilderPresentation>();
    r.Constructor<>();
}

}  // namespace Modules::UiKit::Builder
