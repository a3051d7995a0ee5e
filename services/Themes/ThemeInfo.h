/*
 * Plain data with no logic of its own: the fields are public and are registered by name in
 * ThemesData.cpp, so a field added here stays unknown to the type registry until it gets a Field
 * entry there.
 */
#pragma once
// The look of one theme: the materials, textures and colours its themed objects take.
#include <memory>

#include "engine/core/math/Color.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Vexo::Services {

class ThemeInfo {
public:
    // Materials and textures are shared pointers and may be null, so check one before applying it;
    // the colours are values and have no unset state.
    std::shared_ptr<engine::render::Material> backMaterial;
    std::shared_ptr<engine::render::Material> bricksMaterial;
    std::shared_ptr<engine::render::Material> bathroomMaterial;
    std::shared_ptr<engine::render::Texture> bathroomTexture;
    std::shared_ptr<engine::render::Texture> specialTexture;
    engine::Color hoseColor;
    engine::Color hoseSecondColor;
    engine::Color hoseOutlineColor;
    engine::Color hoseShadowColor;
    std::shared_ptr<engine::render::Material> connectorsMaterial;
    std::shared_ptr<engine::render::Material> floorMaterial;
    engine::Color pipeShadowColor;
    std::shared_ptr<engine::render::Material> metaFloorMaterial;
    std::shared_ptr<engine::render::Material> metaBackMaterial;
    engine::Color sandLevelWallColor;
    engine::Color liquidBackColor;
};

ENGINE_DECLARE_TYPE(ThemeInfo);

}  // namespace Vexo::Services
