#pragma once
// A splash source for the showcase: a drawn picture in place of the platform's, so the loader can be
// seen on a desktop.
#include "foundation/Splash/ISplashHelper.h"

namespace Modules::UiKit::Dev {

class ShowcaseSplash : public General::ISplashHelper {
public:
    engine::Vector2 SplashSize() const override { return {320.f, 320.f}; }
    std::shared_ptr<engine::render::Texture2D> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<engine::render::Texture2D>& texture) override;

    int loads = 0;
    int unloads = 0;
};

}  // namespace Modules::UiKit::Dev
