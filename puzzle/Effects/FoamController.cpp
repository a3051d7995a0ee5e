/*
 * Attaches foam emitters to the marked meshes once, then rewrites their particles on each late
 * update while the shower flag is set. The flag is not cleared here, so the flow lasts until a
 * caller resets it.
 */
#include "puzzle/Effects/FoamController.h"

#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "puzzle/Effects/MeshMarker.h"
#include "puzzle/Effects/SkinnedEmission.h"

namespace Sprocklet::Effects {

using MeshPart = MeshMarker::MeshPart;

// Gives null, with a warning, both for an index past the end and for a reference that no longer
// resolves.
engine::render::ParticleSystem* FoamController::Entry(size_t index) const {
    if (index < foamArray.size())
        if (auto* emitter = foamArray[index].Get()) return emitter;
    engine::Log::Warning("FoamController '" + GetSceneObject().Name() + "': no foam emitter " + std::to_string(index));
    return nullptr;
}

void FoamController::OnFirstFrame() {
    FindSkinnedMesh();
}

void FoamController::FindSkinnedMesh() {
    for (MeshMarker* marker : engine::scene::FindObjectsOfType<MeshMarker>()) {
        switch (marker->myMeshPart) {
            case MeshPart::None:
                // Nothing here switches the head emitter on again, so it stays off even if a Head
                // marker is also found and bound.
                if (auto* head = Entry(1)) head->GetSceneObject().SetActive(false);
                break;
            case MeshPart::Head:
                if (auto* head = Entry(1)) BindToSkinnedMesh(*head, *marker);
                break;
            case MeshPart::Body:
                if (auto* body = Entry(0)) BindToSkinnedMesh(*body, *marker);
                break;
            default:
                break;
        }
    }
}

void FoamController::OnLateUpdate() {
    if (!isShowerActivated) return;
    for (const auto& ref : foamArray) {
        auto* emitter = ref.Get();
        if (!emitter) continue;
        // The buffer is a member so that its storage is reused between emitters and frames.
        buffer.resize(static_cast<size_t>(emitter->ParticleCount()));
        const int count = emitter->GetParticles(buffer);
        for (int i = 0; i < count; ++i) {
            auto& p = buffer[static_cast<size_t>(i)];
            // Share of life left, from 1 at birth to 0 at the end; a zero lifetime gives 0 instead
            // of a division by zero. At half life with flowSpeed -1.5 the vertical velocity is
            // -0.75, and sideways motion is dropped.
            const float left = p.startLifetime > 0.f ? p.remainingLifetime / p.startLifetime : 0.f;
            p.velocity = {0.f, left * flowSpeed, 0.f};
        }
        // Only the count entries that GetParticles filled are written back.
        emitter->SetParticles(std::span<const engine::render::Particle>(buffer.data(), static_cast<size_t>(count)));
        emitter->Main().loop = false;
    }
}

ENGINE_REGISTER_TYPE(FoamController) {
    r.Name("Sprocklet.Effects.FoamController").Base<engine::scene::Component>();
    r.Field("flowSpeed", &FoamController::flowSpeed).Field("foamArray", &FoamController::foamArray);
    r.Field("isShowerActivated", &FoamController::isShowerActivated);
}

}  // namespace Sprocklet::Effects
