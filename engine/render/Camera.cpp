/*
 * Derives a camera's matrices, converts points through them and keeps the run's list of enabled
 * cameras. Screen conversions pass through viewport coordinates, and those pass through the view
 * and projection matrices. Matrices and rectangles are computed on each call from the transform,
 * target and settings, so no cached result needs refreshing after a change. OnEnable and OnDisable
 * maintain the list that Main and AllCameras read.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/base/FrameHooks.h"
#include "engine/core/math/Vector4.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"

namespace engine::render {

namespace {
// The live cameras of the run, in the order they became live.
struct CameraList {
    // An entry does not keep its camera alive and can become null, so readers test each one before
    // use.
    std::vector<Ref<Camera>> live;
    void Prune() {
        std::erase_if(live, [](const Ref<Camera>& c) { return !c; });
    }
};
}  // namespace

Camera* Camera::Main() {
    // TryGet may return null when no list exists yet, which simply means there is no camera to
    // find.
    CameraList* list = Systems::TryGet<CameraList>();
    if (!list) return nullptr;
    for (const auto& ref : list->live)
        if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled() && c->isMain_) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    if (CameraList* list = Systems::TryGet<CameraList>())
        for (const auto& ref : list->live)
            if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    // A stable sort is needed to keep the list order on equal depths: depths 1, 0, 1 come out as
    // second, first, third.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
    return out;
}

// Appends at the end, so a camera that is disabled and enabled again moves behind the others,
// which can change what Main() returns when several are marked.
void Camera::OnEnable() {
    auto& list = Systems::Get<CameraList>();
    list.Prune();
    list.live.emplace_back(this);
}

void Camera::OnDisable() {
    if (CameraList* list = Systems::TryGet<CameraList>())
        std::erase_if(list->live, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

// On a 1920 pixel wide target, a rectangle with x 0.5 and width 0.5 gives x 960 and width 960.
Rect Camera::PixelRect() const {
    const float w = targetTexture_ ? static_cast<float>(targetTexture_->Width()) : static_cast<float>(Screen::Width());
    const float h =
        targetTexture_ ? static_cast<float>(targetTexture_->Height()) : static_cast<float>(Screen::Height());
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

int Camera::PixelWidth() const {
    // Adding 0.5 before the cast rounds to the nearest pixel: 960.5 becomes 961, where a plain
    // cast would give 960.
    return static_cast<int>(PixelRect().width + 0.5f);
}
int Camera::PixelHeight() const {
    return static_cast<int>(PixelRect().height + 0.5f);
}

// An explicit aspect wins over the rectangle. A rectangle with no area gives 1, which avoids a
// division by zero and keeps the projection usable.
float Camera::Aspect() const {
    if (aspect_ > 0.f) return aspect_;
    const Rect r = PixelRect();
    return r.height > 0.f && r.width > 0.f ? r.width / r.height : 1.f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    return CameraToWorldMatrix().Inverse();
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    const auto& t = GetTransform();
    // Uses unit scale instead of the transform's own, so scaling the object does not distort the
    // view. The flip is on the right and so applies first: camera-space (0, 0, -5) becomes 5 units
    // along forward.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()) * Matrix4x4::Scale({1.f, 1.f, -1.f});
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (hasCustomProjection_) return customProjection_;
    const float aspect = Aspect();
    if (orthographic_) {
        // The size is half the height, so size 5 with aspect 2 shows 20 by 10 world units.
        const float h = orthographicSize_, w = orthographicSize_ * aspect;
        return Matrix4x4::Ortho(-w, w, -h, h, nearClip_, farClip_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect, nearClip_, farClip_);
}

// While the custom matrix is set, changes to the field of view, aspect or clip planes are stored
// but do not alter the projection; they count again after ResetProjectionMatrix().
void Camera::SetProjectionMatrix(const Matrix4x4& projection) {
    customProjection_ = projection;
    hasCustomProjection_ = true;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4(view.x, view.y, view.z, 1.f);
    // A point in the plane of a perspective camera has w 0; dividing by 1 instead keeps the result
    // finite.
    const float w = clip.w != 0.f ? clip.w : 1.f;
    // Maps clip range -1..1 to 0..1, so the centre 0 becomes 0.5. View z is negative in front of
    // the camera, hence the sign change; a point behind it yields a negative z.
    return {(clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Matrix4x4 inverse = ProjectionMatrix().Inverse();
    // Undoes the mapping of WorldToViewportPoint: 0..1 goes back to -1..1.
    const float nx = viewport.x * 2.f - 1.f, ny = viewport.y * 2.f - 1.f;
    // The view ray through this point, between its near and far plane points, then the point at the depth asked for.
    const Vector3 nearPoint = inverse.MultiplyPoint({nx, ny, -1.f});
    const Vector3 farPoint = inverse.MultiplyPoint({nx, ny, 1.f});
    const float span = nearPoint.z - farPoint.z;
    // Both plane points have negative view z, so with near 0.3 and far 1000 the span is 999.7, and
    // depth 500.15 gives t = (500.15 - 0.3) / 999.7 = 0.5. Depths outside the planes extrapolate
    // along the same line. A zero span falls back to the near point.
    const float t = span != 0.f ? (viewport.z + nearPoint.z) / span : 0.f;
    return CameraToWorldMatrix().MultiplyPoint3x4(nearPoint + (farPoint - nearPoint) * t);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

// Inverse of ViewportToScreenPoint; with x 960 and width 960, screen x 1440 gives 0.5. An axis of
// zero size yields 0 instead of dividing by it.
Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = PixelRect();
    return {r.width != 0.f ? (screen.x - r.x) / r.width : 0.f, r.height != 0.f ? (screen.y - r.y) / r.height : 0.f,
            screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Two unprojected points define the ray, so the same code serves both projections. The clip
// distances set the sampling depths even when a custom projection is in use.
engine::Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 from = ViewportToWorldPoint({viewport.x, viewport.y, nearClip_});
    const Vector3 to = ViewportToWorldPoint({viewport.x, viewport.y, farClip_});
    return {from, to - from};
}

engine::Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

// Fields are copied one by one, so a new setting must be added here as well. The target texture is
// shared with the other camera, not duplicated.
void Camera::CopyFrom(const Camera& other) {
    if (&other == this) return;
    isMain_ = other.isMain_;
    orthographic_ = other.orthographic_;
    orthographicSize_ = other.orthographicSize_;
    fieldOfView_ = other.fieldOfView_;
    nearClip_ = other.nearClip_;
    farClip_ = other.farClip_;
    aspect_ = other.aspect_;
    depth_ = other.depth_;
    cullingMask_ = other.cullingMask_;
    clearFlags_ = other.clearFlags_;
    background_ = other.background_;
    depthTextureMode_ = other.depthTextureMode_;
    targetTexture_ = other.targetTexture_;
    rect_ = other.rect_;
    hasCustomProjection_ = other.hasCustomProjection_;
    customProjection_ = other.customProjection_;
    GetTransform().SetPositionAndRotation(other.GetTransform().Position(), other.GetTransform().Rotation());
}

void Camera::AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer) {
    // A null buffer is ignored. The camera shares the buffer, so commands recorded into it later
    // are seen too.
    if (buffer) commandBuffers_[event].push_back(std::move(buffer));
}

void Camera::RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer) {
    auto it = commandBuffers_.find(event);
    if (it == commandBuffers_.end()) return;
    std::erase(it->second, buffer);
    // Drops the event's entry with its last buffer, so the map holds no empty lists after a
    // removal.
    if (it->second.empty()) commandBuffers_.erase(it);
}

void Camera::RemoveCommandBuffers(CameraEvent event) {
    commandBuffers_.erase(event);
}

// Returns a copy of the list, so the caller can add or remove buffers while looping over it; the
// buffers themselves are shared.
std::vector<std::shared_ptr<CommandBuffer>> Camera::GetCommandBuffers(CameraEvent event) const {
    auto it = commandBuffers_.find(event);
    return it == commandBuffers_.end() ? std::vector<std::shared_ptr<CommandBuffer>>{} : it->second;
}

int Camera::CommandBufferCount() const {
    size_t n = 0;
    for (const auto& [event, list] : commandBuffers_) n += list.size();
    return static_cast<int>(n);
}

}  // namespace engine::render
