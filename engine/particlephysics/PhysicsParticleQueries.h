#pragma once
// Answers the particle systems' collider questions from the 3D and 2D physics worlds. Particles
// in World collision mode stop at solid colliders of either world (the nearest along their path;
// a 2D collider stands in the x-y plane at every depth); trigger colliders let them through. The
// trigger module's slots may hold 3D or 2D colliders of any kind, triggers or solid.
#include <set>

#include "engine/render/ParticleQueries.h"

namespace engine::particlephysics {

class PhysicsParticleQueries final : public render::IParticleColliderQueries {
public:
    bool Linecast(const Vector3& from, const Vector3& to, float radius, int layerMask,
                  render::ParticleRaycastHit& hit) const override;
    bool Overlaps(const scene::Component& collider, const Vector3& point, float radius) const override;

    // Installs the physics answers for the current run (ParticleSystem::SetQueries); a run that
    // has them keeps its instance. A fresh run (a new test world) needs it again.
    static void Install();
    // Installs them in every run from now on, at its first scene load (the program's start-up).
    static void InstallEveryRun();

private:
    // Slot components that are no physics collider, already reported.
    mutable std::set<int> reported_;
};

}  // namespace engine::particlephysics
