#pragma once
// Gathers the particle collisions of its particle system; it plays nothing (the coin keys and the
// random pick are kept for a sound that nothing asks for yet).
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/render/ParticleQueries.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"

class CollisionSoundController : public engine::content::SerializedComponent<CollisionSoundController>,
                                 public engine::render::IParticleCollisionHandler {
public:
    void OnParticleCollision(engine::scene::SceneObject& other) override;
    // A uniform random key of the list.
    std::string GetRandomSound() const;

    const std::vector<engine::render::ParticleCollisionEvent>& CollisionEvents() const { return collisionEvents; }

    std::vector<std::string> soundsList = {"coin01", "coin02", "coin03", "coin04", "coin05", "coin06"};

protected:
    void OnWake() override;

private:
    engine::Ref<engine::render::ParticleSystem> myParticleSystem;
    std::vector<engine::render::ParticleCollisionEvent> collisionEvents;
};

ENGINE_DECLARE_TYPE(CollisionSoundController);
