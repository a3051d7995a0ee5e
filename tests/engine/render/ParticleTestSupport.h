#pragma once
// A particle system on its own object in a test world, seeded, not playing on wake.
#include "RenderTestSupport.h"
#include "engine/render/ParticleSystem.h"

namespace engine::render::testing {

inline ParticleSystem& MakeSystem(scene::SceneObject& object, float rate = 10.f, float lifetime = 100.f) {
    auto& ps = object.AddComponent<ParticleSystem>();
    ps.SetRandomSeed(7);
    ps.Main().playOnAwake = false;
    ps.Main().startLifetime = lifetime;
    ps.Main().startSpeed = 0.f;
    ps.Emission().rateOverTime = rate;
    return ps;
}

}  // namespace engine::render::testing
