#pragma once
// A list of drawing commands recorded as data: attached to a camera at one of its events, or
// executed once through Graphics::ExecuteCommandBuffer. A drawing backend plays it back.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"

namespace engine::render {

class Mesh;
class Material;
class RenderTexture;

// Where in a camera's frame an attached buffer runs.
enum class CameraEvent {
    BeforeDepthTexture,
    AfterDepthTexture,
    BeforeForwardOpaque,
    AfterForwardOpaque,
    BeforeImageEffectsOpaque,
    AfterImageEffectsOpaque,
    BeforeSkybox,
    AfterSkybox,
    BeforeForwardAlpha,
    AfterForwardAlpha,
    BeforeImageEffects,
    AfterImageEffects,
    AfterEverything,
};

class CommandBuffer {
public:
    struct DrawMesh {
        std::shared_ptr<Mesh> mesh;
        Matrix4x4 matrix;
        std::shared_ptr<Material> material;
        int submeshIndex = 0;
        int shaderPass = -1;  // -1: every pass
    };
    // A null texture targets the camera's own target.
    struct SetRenderTarget {
        std::shared_ptr<RenderTexture> texture;
    };
    struct ClearRenderTarget {
        bool clearDepth = true;
        bool clearColor = true;
        Color backgroundColor;
        float depth = 1.f;
    };
    using Command = std::variant<DrawMesh, SetRenderTarget, ClearRenderTarget>;

    CommandBuffer() = default;
    explicit CommandBuffer(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void DrawMeshCommand(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                         int submeshIndex = 0, int shaderPass = -1);
    void SetRenderTargetCommand(std::shared_ptr<RenderTexture> texture);
    void ClearRenderTargetCommand(bool clearDepth, bool clearColor, const Color& backgroundColor, float depth = 1.f);
    // Removes every recorded command.
    void Clear() { commands_.clear(); }

    const std::vector<Command>& Commands() const { return commands_; }
    size_t SizeInCommands() const { return commands_.size(); }

private:
    std::string name_;
    std::vector<Command> commands_;
};

}  // namespace engine::render
