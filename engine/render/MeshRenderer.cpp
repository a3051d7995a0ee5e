/*
 * Supplies renderers with their mesh and local bounds, copying a shared mesh only when a caller
 * asks the filter for its own. In MeshFilter, owned_ tells whether mesh_ is that own mesh, and
 * both setters update it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Remapper.h"

namespace engine::render {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    owned_ = false;
}

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
    // Later calls return the same copy, until SetSharedMesh clears owned_ and the next call copies
    // again.
    if (mesh_ && !owned_) {
        auto copy = std::make_shared<Mesh>(*mesh_);
        copy->SetName(mesh_->Name() + " Instance");
        mesh_ = std::move(copy);
        owned_ = true;
    }
    return mesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    owned_ = mesh_ != nullptr;
}

engine::Bounds MeshRenderer::LocalBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter && filter->SharedMesh() ? filter->SharedMesh()->Bounds() : engine::Bounds();
}

engine::Bounds SkinnedMeshRenderer::LocalBounds() const {
    if (hasLocalBounds_) return localBounds_;
    return mesh_ ? mesh_->Bounds() : engine::Bounds();
}

// Without a mesh, out is cleared, so no geometry from an earlier bake stays in it.
void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    if (mesh_)
        out = *mesh_;
    else
        out.Clear();
}

void SkinnedMeshRenderer::RemapReferences(scene::Remapper& remapper) {
    remapper.Remap(bones_);
    remapper.Remap(rootBone_);
}

}  // namespace engine::render
