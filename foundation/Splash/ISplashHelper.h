#pragma once
// Loads the picture the platform showed while the application started, so that the loader screen
// can keep showing it at the same size.
#include <memory>

#include "engine/core/math/Vector2.h"
#include "engine/render/Texture.h"

namespace Modules::General {

class ISplashHelper {
public:
    virtual ~ISplashHelper() = default;
    // Screen pixels at which to draw the picture.
    virtual engine::Vector2 SplashSize() const = 0;
    // Null when there is no picture.
    virtual std::shared_ptr<engine::render::Texture2D> LoadSplash() = 0;
    virtual void UnloadSplash(const std::shared_ptr<engine::render::Texture2D>& texture) = 0;
};

}  // namespace Modules::General
