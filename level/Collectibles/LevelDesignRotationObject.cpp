/*
 * Registers the marker component's type name, base and mirror flag, so the flag is a named field.
 */
#include "level/Collectibles/LevelDesignRotationObject.h"

namespace Sprocklet::Level {

ENGINE_REGISTER_TYPE(LevelDesignRotationObject) {
    r.Name("Sprocklet.Level.LevelDesignRotationObject").Base<engine::scene::Component>();
    r.Field("isMirrorEnabled", &LevelDesignRotationObject::isMirrorEnabled);
}

}  // namespace Sprocklet::Level
