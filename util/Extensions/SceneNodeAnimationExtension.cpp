#include "util/Extensions/SceneNodeAnimationExtension.h"

#include "engine/render/ParticleSystem.h"

using engine::render::ParticleSystem;

namespace {
// Active descendants only, like the lookups the effects were authored against.
std::vector<ParticleSystem*> SystemsOf(engine::scene::SceneObject& object) {
    return object.GetComponentsInChildren<ParticleSystem>();
}
}  // namespace

void SceneNodeAnimationExtension::PlayFX(engine::scene::SceneObject& object) {
    for (ParticleSystem* ps : SystemsOf(object)) ps->Play(false);
}

void SceneNodeAnimationExtension::StopFX(engine::scene::SceneObject& object, bool clear) {
    for (ParticleSystem* ps : SystemsOf(object)) {
        ps->Stop(false);
        if (clear) ps->Clear(true);
    }
}

void SceneNodeAnimationExtension::ResetFX(engine::scene::SceneObject& object) {
    for (ParticleSystem* ps : SystemsOf(object)) {
        ps->Clear(false);
        ps->Play(false);
    }
}

void SceneNodeAnimationExtension::SpeedFX(engine::scene::SceneObject& object, float speed) {
    for (ParticleSystem* ps : SystemsOf(object)) ps->Main().simulationSpeed = speed;
}
