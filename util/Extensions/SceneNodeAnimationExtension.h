#pragma once
// Effects on a scene object and its active descendants: play, stop, reset and speed up every
// particle system. (Legacy animation components have no engine counterpart here.)
#include "engine/scene/SceneObject.h"

struct SceneNodeAnimationExtension {
    static void PlayFX(engine::scene::SceneObject& object);
    // With `clear`, particles already out are removed too (children included).
    static void StopFX(engine::scene::SceneObject& object, bool clear);
    static void ResetFX(engine::scene::SceneObject& object);
    static void SpeedFX(engine::scene::SceneObject& object, float speed);
};
