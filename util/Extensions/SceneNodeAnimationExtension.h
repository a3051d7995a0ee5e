#pragma once
// Effects on a scene object and its active descendants: every particle system first, then every
// legacy clip player (Animation).
#include "engine/scene/SceneObject.h"

struct SceneNodeAnimationExtension {
    // Plays the particle systems, then the default clip of every clip player.
    static void PlayFX(engine::scene::SceneObject& object);
    // Stops the particle systems (with `clear`, particles already out are removed too, children
    // included), then every clip player.
    static void StopFX(engine::scene::SceneObject& object, bool clear);
    // Clears and plays the particle systems; stops, rewinds and plays every clip player.
    static void ResetFX(engine::scene::SceneObject& object);
    // Poses every clip player at the start of its clip and leaves it stopped.
    static void ResetAnimationToStart(engine::scene::SceneObject& object);
    // The speed of every clip player's states and the simulation speed of every particle system.
    static void SpeedFX(engine::scene::SceneObject& object, float speed);
};
