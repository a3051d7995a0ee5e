/*
 * Sets layers and sorting across an object's subtree, and draws its meshes at another pose without
 * moving the object. Render computes a matrix for each mesh, DrawMesh turns it into buffered
 * commands, and the buffer is executed once at the end. The shared replaceShader, when set,
 * affects every mesh that Render draws.
 */
#include "util/Extensions/SceneNodeExtension.h"

#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"

void SceneNodeExtension::SetLayerRecursively(SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (SceneObject* child : object.Children()) SetLayerRecursively(*child, layer);
}

void SceneNodeExtension::SetSortingLayerRecursively(SceneObject& object, int sortingLayerId, std::optional<int> order) {
    object.VisitPreOrder(true, [&](const SceneObject& o) {
        for (engine::render::Renderer* renderer : o.GetComponents<engine::render::Renderer>()) {
            renderer->SetSortingLayerID(sortingLayerId);
            // Without an order the existing sorting orders survive, so parts keep their relative
            // order within the new layer; with one, all renderers and canvases get the same
            // number.
            if (order) renderer->SetSortingOrder(*order);
        }
        for (engine::ui::Canvas* canvas : o.GetComponents<engine::ui::Canvas>()) {
            // The canvas is given its layer by name, so the id is translated first.
            canvas->SetSortingLayerName(engine::render::SortingLayer::IDToName(sortingLayerId));
            if (order) canvas->SetSortingOrder(*order);
        }
        return false;
    });
}

namespace {
// Adds one command per material, using the slot number as the submesh index as well. A null
// material skips its slot without renumbering the later ones, and a null mesh adds nothing.
void DrawMesh(engine::render::CommandBuffer& buffer, const std::shared_ptr<engine::render::Mesh>& mesh,
              const std::vector<std::shared_ptr<engine::render::Material>>& materials,
              const engine::Matrix4x4& matrix) {
    if (!mesh) return;
    for (size_t slot = 0; slot < materials.size(); ++slot) {
        std::shared_ptr<engine::render::Material> material = materials[slot];
        if (!material) continue;
        if (SceneNodeExtension::replaceShader) {
            // The draw runs later, so it gets its own material with the shader replaced; the shared one
            // keeps its shader.
            material = std::make_shared<engine::render::Material>(*material);
            material->SetShader(SceneNodeExtension::replaceShader);
        }
        buffer.DrawMeshCommand(mesh, matrix, std::move(material), static_cast<int>(slot), 0);
    }
}
}  // namespace

void SceneNodeExtension::Render(const SceneObject& object, const engine::Vector3& position,
                                const engine::Quaternion& rotation, const engine::Vector3& scale) {
    const engine::Vector3 rootPosition = object.GetTransform().Position();
    const auto matrixOf = [&](const engine::scene::Transform& t) {
        // Each part keeps its world offset from the root. With the root at (10, 0, 0), a part at
        // (12, 0, 0) and a position of (0, 5, 0), the part is drawn at (2, 5, 0). Scales multiply
        // axis by axis.
        return engine::Matrix4x4::TRS(position + (t.Position() - rootPosition), rotation * t.Rotation(),
                                      engine::Vector3::Scale(scale, t.LossyScale()));
    };
    engine::render::CommandBuffer buffer("SceneNodeExtension.Render");
    for (auto* skinned : object.GetComponentsInChildren<engine::render::SkinnedMeshRenderer>())
        DrawMesh(buffer, skinned->SharedMesh(), skinned->SharedMaterials(), matrixOf(skinned->GetTransform()));
    for (auto* filter : object.GetComponentsInChildren<engine::render::MeshFilter>()) {
        // A filter supplies only the mesh; the materials come from the MeshRenderer on the same
        // object, and without one there is nothing to draw with.
        const auto* renderer = filter->GetSceneObject().GetComponent<engine::render::MeshRenderer>();
        if (!renderer) continue;
        DrawMesh(buffer, filter->SharedMesh(), renderer->SharedMaterials(), matrixOf(filter->GetTransform()));
    }
    if (buffer.SizeInCommands() > 0) engine::render::Graphics::ExecuteCommandBuffer(buffer);
}
