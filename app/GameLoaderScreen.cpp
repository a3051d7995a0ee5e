/*
 * Registers the splash under both its screen base and the start-up loader interface.
 */
#include "app/GameLoaderScreen.h"

namespace app {

ENGINE_REGISTER_TYPE(GameLoaderScreen) {
    r.Name("app.GameLoaderScreen")
        .Base<Modules::UiKit::LoaderScreen>()
        .Interface<Sprocklet::Game::ILoaderScreen>()
        .Constructor<>();
}

}  // namespace app
