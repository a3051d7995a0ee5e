/*
 * Registers the component with the type registry, with the engine's component as its base and both
 * textures as named fields.
 */
#include "level/Characters/CharacterExtraAssets.h"

namespace Sprocklet::Characters {

ENGINE_REGISTER_TYPE(CharacterExtraAssets) {
    r.Name("Sprocklet.Characters.CharacterExtraAssets").Base<engine::scene::Component>().Constructor<>();
    r.Field("normalTexture2D", &CharacterExtraAssets::normalTexture2D);
    r.Field("burnedTexture2D", &CharacterExtraAssets::burnedTexture2D);
}

}  // namespace Sprocklet::Characters
