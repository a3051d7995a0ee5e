#pragma once
// What the backend's source files share: a camera pass's projection and colour helpers.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/backend/RenderBackend.h"

namespace engine::render::backend {

inline const Color kMagenta(1.f, 0.f, 1.f, 1.f);

inline SDL_Color ToSdl(const Color& c) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

inline Color Mul(const Color& a, const Color& b) {
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// One camera's pass: the projection into the pass's viewport.
struct RenderBackend::View {
    Camera* camera = nullptr;
    Matrix4x4 worldToCamera;
    Matrix4x4 worldToClip;
    float width = 0.f, height = 0.f;

    // Viewport pixels, top left origin; z is the distance in front of the camera.
    Vector3 Project(const Vector3& world) const {
        const Vector4 c = worldToClip * Vector4(world.x, world.y, world.z, 1.f);
        const float w = std::abs(c.w) > 1e-6f ? c.w : 1e-6f;
        const float nx = c.x / w, ny = c.y / w;
        const Vector3 eye = worldToCamera.MultiplyPoint3x4(world);
        return Vector3((nx + 1.f) * 0.5f * width, (1.f - ny) * 0.5f * height, -eye.z);
    }
};
}  // namespace engine::render::backend
