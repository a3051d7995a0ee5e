#pragma once
// Image files as content: a ".png" under the resource root loads as a Texture2D (named after the
// file) or as a Sprite over the whole texture with its pivot at the centre. The loaders register
// while the program starts wherever a texture or sprite type is used, so no game code calls this.
#include <memory>

#include "engine/content/Loaders.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine::render {

class ImageAssets {
public:
    // Adds the ".png" loaders to content (again after a test removed them; a repeat replaces them).
    static void RegisterLoaders();

    // The texture in a file's bytes; null with an error log for bytes that are not an image.
    static std::shared_ptr<Texture2D> ReadTexture(const content::LoadSource& source);
    // The sprite of a file: over the run's shared texture of that file when the file is under the
    // run's resource root, else over a texture of its own.
    static std::shared_ptr<Sprite> ReadSprite(const content::LoadSource& source);
};

}  // namespace engine::render
