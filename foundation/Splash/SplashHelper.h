#pragma once
// The splash loaders: SplashHelper forwards to the platform's loader (created on first use);
// SplashHelperAndroid reads the static splash picture packed next to the streaming assets, with a
// bounded wait; SplashHelperDummy refuses everything.
#include <memory>

#include "foundation/Splash/ISplashHelper.h"

namespace Modules::General {

class SplashHelperAndroid : public ISplashHelper {
public:
    static constexpr const char* SplashFile = "/res/drawable/runa_static_splash.png";
    // Longest real-time wait for the picture; the read is local, so this is generous.
    static constexpr double LoadTimeoutSeconds = 5.0;

    engine::Vector2 SplashSize() const override { return splashSize; }
    std::shared_ptr<engine::render::Texture2D> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<engine::render::Texture2D>&) override {}

    // The streaming-assets location without its last path component, then SplashFile.
    static std::string SplashLocation();

private:
    engine::Vector2 splashSize;
};

class SplashHelperDummy : public ISplashHelper {
public:
    engine::Vector2 SplashSize() const override;
    std::shared_ptr<engine::render::Texture2D> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<engine::render::Texture2D>&) override;
};

class SplashHelper : public ISplashHelper {
public:
    engine::Vector2 SplashSize() const override { return Implementor().SplashSize(); }
    std::shared_ptr<engine::render::Texture2D> LoadSplash() override { return Implementor().LoadSplash(); }
    void UnloadSplash(const std::shared_ptr<engine::render::Texture2D>& texture) override {
        Implementor().UnloadSplash(texture);
    }

private:
    ISplashHelper& Implementor() const {
        if (!splashHelperImplementor) splashHelperImplementor = std::make_unique<SplashHelperAndroid>();
        return *splashHelperImplementor;
    }
    mutable std::unique_ptr<ISplashHelper> splashHelperImplementor;
};

}  // namespace Modules::General
