#pragma once
// What particles need of a physics world, as interfaces: the physics modules (or the program
// that composes them) install an implementation for the run with ParticleSystem::SetQueries.
// Components on the objects involved learn of hits and trigger passes through the handler interfaces.
#include "engine/core/math/Vector3.h"

namespace engine::scene {
class Component;
class SceneObject;
}  // namespace engine::scene

namespace engine::render {

struct ParticleRaycastHit {
    Vector3 point;
    Vector3 normal;
    scene::Component* collider = nullptr;
};

class IParticleColliderQueries {
public:
    virtual ~IParticleColliderQueries() = default;
    // The nearest collider on the layer mask that the segment from -> to crosses (particles of
    // `radius`); false when none.
    virtual bool Linecast(const Vector3& from, const Vector3& to, float radius, int layerMask,
                          ParticleRaycastHit& hit) const = 0;
    // Whether a sphere at `point` overlaps `collider` (the trigger module's test).
    virtual bool Overlaps(const scene::Component& collider, const Vector3& point, float radius) const = 0;
};

// Implemented by components that want particle collisions: on the collider's object (`other` is
// the particle system's object) and on the particle system's object (`other` is the hit object).
// Called once per object and frame; the events are read with ParticleSystem::GetCollisionEvents.
class IParticleCollisionHandler {
public:
    virtual ~IParticleCollisionHandler() = default;
    virtual void OnParticleCollision(scene::SceneObject& other) = 0;
};

// Implemented by components on a particle system's object: called in a frame where the trigger
// module recorded particles for a Callback action (read them with GetTriggerParticles).
class IParticleTriggerHandler {
public:
    virtual ~IParticleTriggerHandler() = default;
    virtual void OnParticleTrigger() = 0;
};

}  // namespace engine::render
