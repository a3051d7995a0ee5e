#pragma once
// The lightmap slot of a material: the "_Lightmap" property, else the "_AO" one.
#include <memory>

namespace engine::render {
class Material;
class Texture;
}  // namespace engine::render

struct MaterialExtension {
    static constexpr const char* LIGHTMAP_KEY = "_Lightmap";
    static constexpr const char* AO_KEY = "_AO";

    static bool IsAOMaterial(const engine::render::Material& material);
    // Null when the material has neither property.
    static std::shared_ptr<engine::render::Texture> GetLightmapTexture(const engine::render::Material& material);
    static void SetLightmapTexture(engine::render::Material& material,
                                   std::shared_ptr<engine::render::Texture> texture);
};
