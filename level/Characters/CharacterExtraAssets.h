#pragma once
// A character's normal and burned textures, swapped in by the level kinds' finish scenes.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "engine/render/Texture.h"

namespace Sprocklet::Characters {

class CharacterExtraAssets : public engine::content::SerializedComponent<CharacterExtraAssets> {
public:
    std::shared_ptr<engine::render::Texture2D> normalTexture2D;
    std::shared_ptr<engine::render::Texture2D> burnedTexture2D;

    const std::shared_ptr<engine::render::Texture2D>& normalTexture() const { return normalTexture2D; }
    const std::shared_ptr<engine::render::Texture2D>& burnedTexture() const { return burnedTexture2D; }
};

ENGINE_DECLARE_TYPE(CharacterExtraAssets);

}  // namespace Sprocklet::Characters
