#pragma once
// What the level runtime uses of the running UI root: the in-game screen when it is the active
// screen, the announcer popup, the UI camera and the active screen's parent, the root canvas's scale
// and the cheats switch. Without a UI root every answer is empty.
#include "level/Contracts/ILevelUi.h"

namespace app {

class GameLevelUi : public Sprocklet::Game::ILevelUi {
public:
    Sprocklet::Game::IInGameScreen* ActiveInGameScreen() override;
    Sprocklet::Game::IAnnouncerPopup* AnnouncerPopup() override;
    engine::render::Camera* UiCamera() const override;
    engine::scene::Transform* ActiveScreenParent() const override;
    float CanvasScaleFactor() const override;
    bool Cheats() const override;
};

ENGINE_REGISTER_TYPE_INLINE(GameLevelUi) {
    r.Name("app.GameLevelUi").Interface<Sprocklet::Game::ILevelUi>();
}

}  // namespace app
