/*
 * Spawns a throwaway copy of an effect and schedules its removal at once, so callers have nothing
 * to clean up.
 */
#include "puzzle/Hoses/HoseEffects.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"

namespace Sprocklet::Pipes::HoseEffects {

engine::scene::SceneObject* PlayOnce(const std::shared_ptr<engine::scene::SceneObject>& effect,
                                     engine::scene::Transform* parent, float lifetime) {
    if (!effect) return nullptr;
    engine::scene::SceneObject& instance = engine::scene::Instantiate(effect.get(), parent);
    if (auto* particles = instance.GetComponentInChildren<engine::render::ParticleSystem>()) particles->Play(true);
    // The returned pointer must not be used after `lifetime` seconds, 2 by default.
    engine::scene::Destroy(&instance, lifetime);
    return &instance;
}

}  // namespace Sprocklet::Pipes::HoseEffects
