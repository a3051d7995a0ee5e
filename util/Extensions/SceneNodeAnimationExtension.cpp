/*
 * Plays, stops, restarts and re-times the effects below a scene object. Each call looks up the
 * particle systems and clip players afresh and caches nothing, so objects added or activated since
 * the last call are included, while inactive ones miss it.
 */
#include "util/Extensions/SceneNodeAnimationExtension.h"

#include "engine/anim/Animation.h"
#include "engine/render/ParticleSystem.h"

using engine::anim::Animation;
using engine::render::ParticleSystem;

namespace {
// Active descendants only, like the lookups the effects were authored against.
std::vector<ParticleSystem*> SystemsOf(engine::scene::SceneObject& object) {
    return object.GetComponentsInChildren<ParticleSystem>();
}
std::vector<Animation*> AnimationsOf(engine::scene::SceneObject& object) {
    return object.GetComponentsInChildren<Animation>();
}
}  // namespace

void SceneNodeAnimationExtension::PlayFX(engine::scene::SceneObject& object) {
    // The list already holds the active descendants, so each system is started by its own call.
    for (ParticleSystem* ps : SystemsOf(object)) ps->Play(false);
    for (Animation* animation : AnimationsOf(object)) animation->Play();
}

void SceneNodeAnimationExtension::StopFX(engine::scene::SceneObject& object, bool clear) {
    for (ParticleSystem* ps : SystemsOf(object)) {
        ps->Stop(false);
        if (clear) ps->Clear(true);
    }
    for (Animation* animation : AnimationsOf(object)) animation->Stop();
}

void SceneNodeAnimationExtension::ResetFX(engine::scene::SceneObject& object) {
    for (ParticleSystem* ps : SystemsOf(object)) {
        ps->Clear(false);
        ps->Play(false);
    }
    for (Animation* animation : AnimationsOf(object)) {
        // Rewinding between Stop and Play makes a clip that was halfway through begin again from
        // its start.
        animation->Stop();
        animation->Rewind();
        animation->Play();
    }
}

void SceneNodeAnimationExtension::ResetAnimationToStart(engine::scene::SceneObject& object) {
    for (Animation* animation : AnimationsOf(object)) {
        // The order matters: Play makes the clip current, Rewind moves it to time zero, Sample
        // writes that pose to the objects, and only then can Stop end playback with the pose in
        // place.
        animation->Play();
        animation->Rewind();
        animation->Sample();
        animation->Stop();
    }
}

void SceneNodeAnimationExtension::SpeedFX(engine::scene::SceneObject& object, float speed) {
    // The speeds persist after this call; no other function here restores them.
    for (ParticleSystem* ps : SystemsOf(object)) ps->Main().simulationSpeed = speed;
    for (Animation* animation : AnimationsOf(object))
        for (engine::anim::AnimationState* state : animation->States()) state->speed = speed;
}
