/*
 * Answers the level's questions about the UI by looking up the running UI root afresh on each
 * call. Nothing is cached, so an answer follows a root or screen that changes between calls, and
 * callers should expect null at any time.
 */
#include "app/GameLevelUi.h"

#include "engine/ui/Canvas.h"
#include "screens/Gui/Announcers/UiAnnouncerPopup.h"
#include "screens/Gui/Ingame/InGameScreen.h"
#include "ui/UiKit/Managers/UiManager.h"
#include "ui/UiKit/Managers/UiScreenManager.h"

namespace app {

namespace {

Modules::UiKit::UiScreen* ActiveScreen() {
    auto* root = Modules::UiKit::UiManager::Instance();
    auto* screens = root ? root->ScreenManager() : nullptr;
    return screens ? screens->GetActiveScreen() : nullptr;
}

}  // namespace

Sprocklet::Game::IInGameScreen* GameLevelUi::ActiveInGameScreen() {
    // A cast of null is null, so no active screen and an active screen of another class give the
    // same answer.
    return dynamic_cast<Sprocklet::Gui::InGameScreen*>(ActiveScreen());
}

Sprocklet::Game::IAnnouncerPopup* GameLevelUi::AnnouncerPopup() {
    return UiAnnouncerPopup::Instance();
}

engine::render::Camera* GameLevelUi::UiCamera() const {
    auto* root = Modules::UiKit::UiManager::Instance();
    return root ? root->UiCamera() : nullptr;
}

engine::scene::Transform* GameLevelUi::ActiveScreenParent() const {
    Modules::UiKit::UiScreen* screen = ActiveScreen();
    return screen ? screen->GetTransform().Parent() : nullptr;
}

float GameLevelUi::CanvasScaleFactor() const {
    auto* root = Modules::UiKit::UiManager::Instance();
    auto* canvas = root ? root->GetSceneObject().GetComponent<engine::ui::Canvas>() : nullptr;
    // The fallback of 1 leaves a size unchanged whether the caller multiplies or divides by it.
    return canvas ? canvas->ScaleFactor() : 1.f;
}

bool GameLevelUi::Cheats() const {
    auto* root = Modules::UiKit::UiManager::Instance();
    return root && root->Cheats();
}

}  // namespace app
