/*
 * Links emitters to markers once, then acts on flame requests late in the frame. Markers that
 * appear after the first frame are not bound, because the search is not repeated.
 */
#include "puzzle/Effects/FireController.h"

#include "engine/scene/Scene.h"
#include "puzzle/Effects/SkinnedEmission.h"

namespace Sprocklet::Effects {

void FireController::OnFirstFrame() {
    FindSkinnedMesh();
}

void FireController::FindSkinnedMesh() {
    for (MeshMarker* marker : engine::scene::FindObjectsOfType<MeshMarker>()) {
        Emitters emitters;
        // Parts without an entry in the dictionary are skipped silently.
        if (!dictionary.TryGetValue(marker->myMeshPart, emitters)) continue;
        for (const auto& ref : emitters)
            if (auto* emitter = ref.Get()) BindToSkinnedMesh(*emitter, *marker);
    }
}

void FireController::OnLateUpdate() {
    if (!isFlameActivated) return;
    for (const auto& [part, emitters] : dictionary)
        for (const auto& ref : emitters)
            if (auto* emitter = ref.Get()) {
                emitter->Main().loop = true;
                emitter->Play();
            }
    // Clearing the flag makes the request one-shot; otherwise Play would be called again on every
    // late update.
    isFlameActivated = false;
}

ENGINE_REGISTER_TYPE(FireController) {
    r.Name("Sprocklet.Effects.FireController").Base<engine::scene::Component>();
    r.Field("dictionary", &FireController::dictionary).Field("isFlameActivated", &FireController::isFlameActivated);
}

}  // namespace Sprocklet::Effects
