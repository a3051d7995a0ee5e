#pragma once
// The settings of a particle system, grouped as its modules. Plain data: the system reads them
// every frame, so a change takes effect on the next simulated step.
#include <memory>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/ParticleTypes.h"
#include "engine/scene/Ref.h"

namespace engine::scene {
class Transform;
class Component;
}  // namespace engine::scene

namespace engine::render {

class Mesh;
class SkinnedMeshRenderer;

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemStopAction { None, Disable, Destroy };
ENGINE_DECLARE_TYPE(ParticleSystemSimulationSpace);
ENGINE_DECLARE_TYPE(ParticleSystemStopBehavior);
ENGINE_DECLARE_TYPE(ParticleSystemStopAction);

struct MainModule {
    float duration = 5.f;
    bool loop = true;
    // A looping system that starts playing from stopped first simulates one whole cycle.
    bool prewarm = false;
    MinMaxCurve startDelay = 0.f;
    MinMaxCurve startLifetime = 5.f;
    MinMaxCurve startSpeed = 5.f;
    MinMaxCurve startSize = 1.f;
    MinMaxCurve startRotation = 0.f;  // degrees
    MinMaxGradient startColor = Color::White();
    MinMaxCurve gravityModifier = 0.f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1.f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int maxParticles = 1000;
    // What happens once a stopped or finished system has no particles left.
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
};
ENGINE_DECLARE_TYPE(MainModule);

struct EmissionModule {
    bool enabled = true;
    // Particles per second, over the system's normalised cycle time.
    MinMaxCurve rateOverTime = 10.f;
    std::vector<Burst> bursts;
};
ENGINE_DECLARE_TYPE(EmissionModule);

enum class ParticleSystemShapeType {
    Sphere,
    Hemisphere,
    Cone,
    Box,
    Circle,
    Edge,
    Rectangle,
    Mesh,
    SkinnedMeshRenderer
};
ENGINE_DECLARE_TYPE(ParticleSystemShapeType);

struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.f;
    // 0: emit from the surface only; 1: from the whole volume.
    float radiusThickness = 1.f;
    float angle = 25.f;  // cone opening in degrees
    float arc = 360.f;   // degrees of the circle, cone or sphere used
    // Placement of the shape in the system's space.
    Vector3 position;
    Vector3 rotation;  // Euler degrees
    Vector3 scale = Vector3::One();
    // 0: along the shape's direction; 1: entirely random directions.
    float randomDirectionAmount = 0.f;
    std::shared_ptr<Mesh> mesh;
    // Emits from the renderer's mesh where the renderer stands.
    Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
};
ENGINE_DECLARE_TYPE(ShapeModule);

struct ColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color;
};
ENGINE_DECLARE_TYPE(ColorOverLifetimeModule);

struct SizeOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve size = MinMaxCurve(1.f, anim::AnimationCurve::Linear(0.f, 1.f, 1.f, 1.f));
};
ENGINE_DECLARE_TYPE(SizeOverLifetimeModule);

enum class ParticleSystemCollisionType { Planes, World };
ENGINE_DECLARE_TYPE(ParticleSystemCollisionType);

struct CollisionModule {
    bool enabled = false;
    ParticleSystemCollisionType type = ParticleSystemCollisionType::Planes;
    // Planes mode: each transform is an infinite plane through its position, facing its up axis.
    std::vector<Ref<scene::Transform>> planes;
    int collidesWith = -1;     // layer mask (World mode)
    float bounce = 1.f;        // share of the speed kept along the reflected direction
    float dampen = 0.f;        // share of the speed lost at each hit
    float lifetimeLoss = 0.f;  // share of the start lifetime lost at each hit
    float radiusScale = 1.f;   // particle radius = start size / 2 x this
    bool sendCollisionMessages = false;
};
ENGINE_DECLARE_TYPE(CollisionModule);

enum class ParticleSystemOverlapAction { Ignore, Kill, Callback };
enum class ParticleSystemTriggerEventType { Inside, Outside, Enter, Exit };
ENGINE_DECLARE_TYPE(ParticleSystemOverlapAction);
ENGINE_DECLARE_TYPE(ParticleSystemTriggerEventType);

// A fixed number of collider slots (authored with the emitter); particles are tested against
// the colliders in them. Slots cannot be added at run time: SetCollider outside the slots is an error.
class TriggerModule {
    ENGINE_TYPE_FRIEND(TriggerModule);

public:
    bool enabled = false;
    ParticleSystemOverlapAction inside = ParticleSystemOverlapAction::Ignore;
    ParticleSystemOverlapAction outside = ParticleSystemOverlapAction::Ignore;
    ParticleSystemOverlapAction enter = ParticleSystemOverlapAction::Ignore;
    ParticleSystemOverlapAction exit = ParticleSystemOverlapAction::Ignore;
    float radiusScale = 1.f;

    int ColliderSlotCount() const { return static_cast<int>(slots_.size()); }
    // The authored slot count; existing slots keep their colliders.
    void SetColliderSlotCount(int count);
    // Throws ArgumentOutOfRangeException outside the slots.
    void SetCollider(int index, scene::Component* collider);
    scene::Component* GetCollider(int index) const;
    std::vector<Ref<scene::Component>>& Slots() { return slots_; }
    const std::vector<Ref<scene::Component>>& Slots() const { return slots_; }

private:
    std::vector<Ref<scene::Component>> slots_;
};
ENGINE_DECLARE_TYPE(TriggerModule);

}  // namespace engine::render
