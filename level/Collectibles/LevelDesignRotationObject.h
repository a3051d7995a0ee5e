#pragma once
// A marker level designers place in segment templates; the game reads nothing of it.
#include "engine/content/SerializedComponent.h"

namespace Sprocklet::Level {

class LevelDesignRotationObject : public engine::content::SerializedComponent<LevelDesignRotationObject> {
public:
    bool isMirrorEnabled = false;
};
ENGINE_DECLARE_TYPE(LevelDesignRotationObject);

}  // namespace Sprocklet::Level
