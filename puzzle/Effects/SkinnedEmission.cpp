/*
 * Points an emitter's shape at the skinned mesh renderer found beside a marker, for the fire and
 * foam effects alike.
 */
#include "puzzle/Effects/SkinnedEmission.h"

#include "engine/core/base/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Sprocklet::Effects {

bool BindToSkinnedMesh(engine::render::ParticleSystem& emitter, const MeshMarker& marker) {
    auto* skinned = marker.GetComponent<engine::render::SkinnedMeshRenderer>();
    // Returns before the shape is touched, so a failed bind leaves the emitter emitting as it did
    // before.
    if (!skinned) {
        engine::Log::Warning("MeshMarker '" + marker.GetSceneObject().Name() + "' has no skinned mesh to emit from");
        return false;
    }
    auto& shape = emitter.Shape();
    shape.shapeType = engine::render::ParticleSystemShapeType::SkinnedMeshRenderer;
    shape.skinnedMeshRenderer = skinned;
    return true;
}

}  // namespace Sprocklet::Effects
