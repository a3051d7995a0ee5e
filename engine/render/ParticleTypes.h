#pragma once
// Values of particle systems: curves and colours that may be constant, follow a curve over the
// particle's life or pick at random between two (MinMaxCurve, MinMaxGradient), the particle
// record read and written through caller buffers, bursts, and collision events.
#include <cstdint>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"

namespace engine::scene {
class Component;
}

namespace engine::render {

enum class ParticleSystemCurveMode { Constant, Curve, TwoCurves, TwoConstants };
ENGINE_DECLARE_TYPE(ParticleSystemCurveMode);

// A number over a normalised time t in [0, 1]; `lerp` in [0, 1] picks between the two bounds of
// the random modes (each particle keeps its own).
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constantMin = 0.f;
    float constantMax = 0.f;  // the constant of Constant mode
    anim::AnimationCurve curveMin;
    anim::AnimationCurve curveMax;  // the curve of Curve mode
    float curveMultiplier = 1.f;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMax(constant) {}  // NOLINT: implicit, as authored values read
    MinMaxCurve(float min, float max)
        : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, anim::AnimationCurve curve)
        : mode(ParticleSystemCurveMode::Curve), curveMax(std::move(curve)), curveMultiplier(multiplier) {}
    MinMaxCurve(float multiplier, anim::AnimationCurve min, anim::AnimationCurve max)
        : mode(ParticleSystemCurveMode::TwoCurves),
          curveMin(std::move(min)),
          curveMax(std::move(max)),
          curveMultiplier(multiplier) {}

    float Constant() const { return constantMax; }
    float Evaluate(float t, float lerp = 0.f) const;
};
ENGINE_DECLARE_TYPE(MinMaxCurve);

enum class ParticleSystemGradientMode { Color, Gradient, TwoColors, TwoGradients };
ENGINE_DECLARE_TYPE(ParticleSystemGradientMode);

struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color colorMin = Color::White();
    Color colorMax = Color::White();  // the colour of Color mode
    anim::Gradient gradientMin;
    anim::Gradient gradientMax;  // the gradient of Gradient mode

    MinMaxGradient() = default;
    MinMaxGradient(const Color& color) : colorMax(color) {}  // NOLINT: implicit, as authored values read
    MinMaxGradient(const Color& min, const Color& max)
        : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}
    MinMaxGradient(anim::Gradient gradient)
        : mode(ParticleSystemGradientMode::Gradient), gradientMax(std::move(gradient)) {}  // NOLINT
    MinMaxGradient(anim::Gradient min, anim::Gradient max)
        : mode(ParticleSystemGradientMode::TwoGradients), gradientMin(std::move(min)), gradientMax(std::move(max)) {}

    Color Evaluate(float t, float lerp = 0.f) const;
};
ENGINE_DECLARE_TYPE(MinMaxGradient);

// One particle as a caller buffer holds it. Positions and velocities are in the system's
// simulation space (its own space when Local, the world when World).
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float remainingLifetime = 0.f;
    float startLifetime = 0.f;
    float startSize = 1.f;
    Color startColor = Color::White();
    float rotation = 0.f;         // degrees about the view axis
    float angularVelocity = 0.f;  // degrees per second
    uint32_t randomSeed = 0;      // picks this particle's value between random bounds

    // How far through its life, 0 at birth and 1 at the end.
    float NormalizedAge() const { return startLifetime > 0.f ? 1.f - remainingLifetime / startLifetime : 1.f; }
};

struct Burst {
    float time = 0.f;  // seconds into each cycle of the system
    MinMaxCurve count = 30.f;
    int cycleCount = 1;  // 0: repeats for ever
    float repeatInterval = 0.01f;
    float probability = 1.f;

    Burst() = default;
    Burst(float time, MinMaxCurve count, int cycles = 1, float interval = 0.01f)
        : time(time), count(std::move(count)), cycleCount(cycles), repeatInterval(interval) {}
};
ENGINE_DECLARE_TYPE(Burst);

// A particle that hit something this frame: where, the surface normal, the particle's velocity
// as it arrived, and the collider (or plane transform) it hit.
struct ParticleCollisionEvent {
    Vector3 intersection;
    Vector3 normal;
    Vector3 velocity;
    Ref<scene::Component> colliderComponent;
};

}  // namespace engine::render
