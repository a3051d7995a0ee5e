#pragma once
// Flames on marked parts: on the first frame each emitter listed for a part emits from the skinned mesh
// of that part's marker (the last marker found wins). A flame request starts every emitter, looping,
// once all components have updated, and is then cleared.
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/content/SerializedDictionary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "puzzle/Effects/MeshMarker.h"

namespace Sprocklet::Effects {

class FireController : public engine::content::SerializedComponent<FireController> {
public:
    using Emitters = std::vector<engine::scene::Ref<engine::render::ParticleSystem>>;

    engine::content::SerializedDictionary<MeshMarker::MeshPart, Emitters> dictionary;
    bool isFlameActivated = false;

    void SetEffectActive(bool value) { isFlameActivated = value; }

protected:
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    void FindSkinnedMesh();
};
ENGINE_DECLARE_TYPE(FireController);

}  // namespace Sprocklet::Effects
