#pragma once
// The authored look and rate of one hose particle system (all set in the hose template).
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace Sprocklet::Pipes {

struct HoseParticleSystemInfo {
    std::shared_ptr<engine::render::Sprite> sprite;
    // Particles per second.
    float rate = 0.f;
    // Particle size, and line width of a trail.
    float scale = 0.f;
    float opacity = 0.f;
    // Sideways spread.
    float spawnRadius = 0.f;
    // Line trails instead of sprites.
    bool haveTrail = false;
    std::shared_ptr<engine::render::Material> trailMaterial;
    // This system serves liquid entering through the hose's free end.
    bool reverse = false;
};
ENGINE_DECLARE_TYPE(HoseParticleSystemInfo);

}  // namespace Sprocklet::Pipes
