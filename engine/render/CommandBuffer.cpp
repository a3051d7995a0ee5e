/*
 * Appends each command to one list, so playback order is recording order. Nothing is drawn or
 * checked here.
 */
#include "engine/render/CommandBuffer.h"

namespace engine::render {

void CommandBuffer::DrawMeshCommand(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix,
                                    std::shared_ptr<Material> material, int submeshIndex, int shaderPass) {
    // The shared pointers keep the mesh and material alive while the command stays recorded, even
    // if the caller drops its own.
    commands_.emplace_back(DrawMesh{std::move(mesh), matrix, std::move(material), submeshIndex, shaderPass});
}

void CommandBuffer::SetRenderTargetCommand(std::shared_ptr<RenderTexture> texture) {
    commands_.emplace_back(SetRenderTarget{std::move(texture)});
}

void CommandBuffer::ClearRenderTargetCommand(bool clearDepth, bool clearColor, const Color& backgroundColor,
                                             float depth) {
    commands_.emplace_back(ClearRenderTarget{clearDepth, clearColor, backgroundColor, depth});
}

}  // namespace engine::render
