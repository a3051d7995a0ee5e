#pragma once
// The start-up splash as the game root references it in the main scene.
#include "level/Startup/ILoaderScreen.h"
#include "ui/UiKit/Screens/LoaderScreen.h"

namespace app {

class GameLoaderScreen : public engine::content::SerializedComponent<GameLoaderScreen, Modules::UiKit::LoaderScreen>,
                         public Sprocklet::Game::ILoaderScreen {
public:
    void Show() override { LoaderScreen::Show(); }
    void Hide() override { LoaderScreen::Hide(); }
};

ENGINE_DECLARE_TYPE(GameLoaderScreen);

}  // namespace app
