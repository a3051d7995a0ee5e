#pragma once
// A particle system on an object in a test world: seeded, stopped and empty.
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
    ps.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);  // it played on wake
    return ps;
}

}  // namespace engine::render::testing
