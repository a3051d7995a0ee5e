/*
 * Reads and writes a material's lightmap texture through whichever of two properties the material
 * has, testing both in the same order each time.
 */
#include "util/Extensions/MaterialExtension.h"

#include "engine/render/Material.h"

bool MaterialExtension::IsAOMaterial(const engine::render::Material& material) {
    return material.HasProperty(AO_KEY);
}

std::shared_ptr<engine::render::Texture> MaterialExtension::GetLightmapTexture(
    const engine::render::Material& material) {
    // The property's presence decides, not its texture: an unset "_Lightmap" still hides "_AO".
    if (material.HasProperty(LIGHTMAP_KEY)) return material.GetTexture(LIGHTMAP_KEY);
    if (material.HasProperty(AO_KEY)) return material.GetTexture(AO_KEY);
    return nullptr;
}

void MaterialExtension::SetLightmapTexture(engine::render::Material& material,
                                           std::shared_ptr<engine::render::Texture> texture) {
    // With neither property the material stays unchanged.
    if (material.HasProperty(LIGHTMAP_KEY))
        material.SetTexture(LIGHTMAP_KEY, std::move(texture));
    else if (material.HasProperty(AO_KEY))
        material.SetTexture(AO_KEY, std::move(texture));
}
