#pragma once
// Binds a particle emitter's emission shape to the skinned mesh on a marked part's object.
#include "engine/render/ParticleSystem.h"
#include "puzzle/Effects/MeshMarker.h"

namespace Sprocklet::Effects {

// False (with a warning) when the marker's object has no skinned mesh renderer.
bool BindToSkinnedMesh(engine::render::ParticleSystem& emitter, const MeshMarker& marker);

}  // namespace Sprocklet::Effects
