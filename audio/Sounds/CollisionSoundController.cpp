/*
 * Copies each reported collision's events into one member buffer, which callers read through
 * CollisionEvents.
 */
#include "audio/Sounds/CollisionSoundController.h"

#include "engine/core/math/Random.h"

void CollisionSoundController::OnWake() {
    myParticleSystem = GetComponent<engine::render::ParticleSystem>();
    collisionEvents.reserve(8);
}

void CollisionSoundController::OnParticleCollision(engine::scene::SceneObject& other) {
    auto* particles = myParticleSystem.Get();
    if (!particles) return;
    const auto safeCount = static_cast<size_t>(particles->GetSafeCollisionEventSize());
    // The buffer grows when the particle system reports more events than it can hold; otherwise
    // its storage is reused.
    if (collisionEvents.capacity() < safeCount) collisionEvents.reserve(safeCount);
    particles->GetCollisionEvents(other, collisionEvents);
}

std::string CollisionSoundController::GetRandomSound() const {
    if (soundsList.empty()) return {};
    // Relies on Range excluding its upper bound: six keys give Range(0, 6) and indexes 0 to 5.
    return soundsList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(soundsList.size())))];
}

ENGINE_REGISTER_TYPE(CollisionSoundController) {
    r.Name("CollisionSoundController")
        .Base<engine::scene::Component>()
        .Field("soundsList", &CollisionSoundController::soundsList);
}
