#pragma once
// Camera: a scene component that looks down its transform's forward axis and maps between the
// world, its viewport (0..1 over its rectangle) and screen pixels (origin bottom left, as pointer
// events). Orthographic or perspective; draws into the screen or a render texture; keeps the
// command buffers attached at its events. Live cameras are listed for the drawing backend.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/CommandBuffer.h"
#include "engine/scene/Component.h"

namespace engine::render {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2 };
ENGINE_DECLARE_TYPE(CameraClearFlags);
ENGINE_DECLARE_TYPE(DepthTextureMode);

class Camera : public scene::Cloneable<Camera> {
    ENGINE_TYPE_FRIEND(Camera);

public:
    Camera() = default;
    Camera(const Camera& other) = default;

    // The first live camera marked as the main one (in the order they became live); null if none.
    static Camera* Main();
    // Live cameras ordered by depth (ties: the order they became live).
    static std::vector<Camera*> AllCameras();

    bool IsMainCamera() const { return isMain_; }
    void SetMainCamera(bool isMain) { isMain_ = isMain; }

    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the view's height in world units (orthographic).
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Vertical field of view in degrees (perspective).
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float NearClipPlane() const { return nearClip_; }
    void SetNearClipPlane(float distance) { nearClip_ = distance; }
    float FarClipPlane() const { return farClip_; }
    void SetFarClipPlane(float distance) { farClip_ = distance; }
    // Width over height: set explicitly, or the pixel rectangle's until ResetAspect.
    float Aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.f; }

    // Drawing order among cameras: lower first.
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    int CullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    const Color& BackgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& color) { background_ = color; }
    DepthTextureMode DepthTexture() const { return depthTextureMode_; }
    void SetDepthTexture(DepthTextureMode mode) { depthTextureMode_ = mode; }

    // Null: the screen.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }
    // The part of the target drawn into, normalised (0, 0, 1, 1 by default).
    const Rect& ViewportRect() const { return rect_; }
    void SetViewportRect(const Rect& rect) { rect_ = rect; }
    // The same rectangle in pixels of the target (the screen or the target texture).
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    // Camera space looks down -z (forward is -z), so these include a z flip.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    // From the camera's settings, unless a custom projection was set.
    Matrix4x4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& projection);
    void ResetProjectionMatrix() { hasCustomProjection_ = false; }

    // Points carry as z the distance in front of the camera's plane, in world units.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // From the near plane through the screen point (along forward when orthographic).
    engine::Ray ScreenPointToRay(const Vector3& screen) const;
    engine::Ray ViewportPointToRay(const Vector3& viewport) const;

    // Takes every setting of `other` (not its command buffers); the transform's pose too.
    void CopyFrom(const Camera& other);

    void AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer);
    // Removes the buffer from that event (every time it was added).
    void RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer);
    void RemoveCommandBuffers(CameraEvent event);
    void RemoveAllCommandBuffers() { commandBuffers_.clear(); }
    std::vector<std::shared_ptr<CommandBuffer>> GetCommandBuffers(CameraEvent event) const;
    int CommandBufferCount() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool isMain_ = false;
    bool orthographic_ = false;
    float orthographicSize_ = 5.f;
    float fieldOfView_ = 60.f;
    float nearClip_ = 0.3f;
    float farClip_ = 1000.f;
    float aspect_ = 0.f;  // 0: from the pixel rectangle
    float depth_ = 0.f;
    int cullingMask_ = -1;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color background_{0.19215687f, 0.3019608f, 0.4745098f, 0.f};
    DepthTextureMode depthTextureMode_ = DepthTextureMode::None;
    std::shared_ptr<RenderTexture> targetTexture_;
    Rect rect_{0.f, 0.f, 1.f, 1.f};
    bool hasCustomProjection_ = false;
    Matrix4x4 customProjection_ = Matrix4x4::Identity();
    std::map<CameraEvent, std::vector<std::shared_ptr<CommandBuffer>>> commandBuffers_;
};
ENGINE_DECLARE_TYPE(Camera);

}  // namespace engine::render
