#pragma once
// Mesh drawing: MeshFilter holds the mesh of an object, MeshRenderer draws it with its
// materials (one per sub-mesh), SkinnedMeshRenderer draws a mesh deformed by bones and serves as
// a particle emission surface.
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine::render {

// The holder of an object's mesh. SharedMesh is the asset; GetMesh gives this filter's own copy,
// made on first access (as materials are).
class MeshFilter : public scene::Cloneable<MeshFilter> {
    ENGINE_TYPE_FRIEND(MeshFilter);

public:
    MeshFilter() = default;
    // The copy shares the mesh; a copy the original owned is shared until the new one asks for its own.
    MeshFilter(const MeshFilter&) = delete;  // cloned from its registered fields

    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    std::shared_ptr<Mesh> GetMesh();
    // Takes `mesh` as this filter's own.
    void SetMesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};
ENGINE_DECLARE_TYPE(MeshFilter);

class MeshRenderer : public scene::Cloneable<MeshRenderer, Renderer> {
public:
    // The mesh of the MeshFilter on the same object.
    engine::Bounds LocalBounds() const override;
};
ENGINE_DECLARE_TYPE(MeshRenderer);

class SkinnedMeshRenderer : public scene::Cloneable<SkinnedMeshRenderer, Renderer> {
    ENGINE_TYPE_FRIEND(SkinnedMeshRenderer);

public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::vector<Ref<scene::Transform>>& Bones() const { return bones_; }
    void SetBones(std::vector<Ref<scene::Transform>> bones) { bones_ = std::move(bones); }
    Ref<scene::Transform> RootBone() const { return rootBone_; }
    void SetRootBone(Ref<scene::Transform> bone) { rootBone_ = std::move(bone); }
    bool UpdateWhenOffscreen() const { return updateWhenOffscreen_; }
    void SetUpdateWhenOffscreen(bool update) { updateWhenOffscreen_ = update; }
    // The set local bounds, else the mesh's.
    engine::Bounds LocalBounds() const override;
    void SetLocalBounds(const engine::Bounds& bounds) {
        localBounds_ = bounds;
        hasLocalBounds_ = true;
    }
    // The mesh as posed now, in the renderer's local space. Meshes carry no bone weights yet,
    // so the pose is the bind pose.
    void BakeMesh(Mesh& out) const;

    void RemapReferences(scene::Remapper& remapper) override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<Ref<scene::Transform>> bones_;
    Ref<scene::Transform> rootBone_;
    engine::Bounds localBounds_;
    bool hasLocalBounds_ = false;
    bool updateWhenOffscreen_ = false;
};
ENGINE_DECLARE_TYPE(SkinnedMeshRenderer);

}  // namespace engine::render
