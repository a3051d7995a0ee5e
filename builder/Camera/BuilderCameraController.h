#pragma once
// The controllers that answer the builder's camera-move events by moving the camera root: a 1 s glide
// to an anchor's pose that ends with FinishCameraMove, or a snap there at once. The game's form also
// zooms: the overview size for an overview anchor, the close-up size otherwise. The kit's form is the
// same without any size change.
#include <memory>
#include <vector>

#include "builder/Events/BuilderEvents.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "ui/Gradient/GradientBackground.h"

namespace Modules::UiKit::Builder {

// The moves shared by both controllers.
struct CameraRootMoves {
    // Stops the root's tweens (a running glide and its finish with them), then glides the root to the
    // target over 1 s; `owner` binds the glide, which calls FinishCameraMove on `events` at its end.
    static void Glide(engine::scene::Transform& root, const BuilderEvents::CameraAnchorInfo& target,
                      const engine::Owner& owner, const std::shared_ptr<BuilderEvents>& events);
    // Stops the root's tweens and puts it at the anchor at once.
    static void Snap(engine::scene::Transform& root, const BuilderEvents::CameraAnchorInfo& anchor);
    // The camera's size tween: every zoom of the builder camera kills the running one first.
    static void TweenSize(engine::render::Camera& camera, float size, float duration);
    static void SetSize(engine::render::Camera& camera, float size);
};

class CustomBuilderCameraController : public engine::content::SerializedComponent<CustomBuilderCameraController> {
public:
    static constexpr float SizeNormal = 1.6f;

    // The camera root of the world's builder camera; null (with an error) when the world has no camera.
    engine::scene::Transform* CameraTransform() const;

    float zoomSize = 1.f;
    std::vector<engine::Ref<engine::scene::Transform>> listAnchorsBase;
    engine::Ref<Tevik::GradientBackground> gradientBackground;
    engine::Ref<engine::render::Camera> gameCamera;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuilderEvents_OnCameraMoveStarted(const BuilderEvents::CameraMoveStartInfo& info);
    void BuilderEvents_OnCameraMovedImmediately(const BuilderEvents::CameraAnchorInfo& info);
    bool IsOverviewPosition(engine::Vector3 position) const;

    std::shared_ptr<BuilderEvents> events;
};
ENGINE_DECLARE_TYPE(CustomBuilderCameraController);

class BuilderCameraController : public engine::content::SerializedComponent<BuilderCameraController> {
public:
    engine::scene::Transform* CameraTransform() const;

    engine::Ref<Tevik::GradientBackground> gradientBackground;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuilderEvents_OnCameraMoveStarted(const BuilderEvents::CameraMoveStartInfo& info);
    void BuilderEvents_OnCameraMovedImmediately(const BuilderEvents::CameraAnchorInfo& info);

    std::shared_ptr<BuilderEvents> events;
};
ENGINE_DECLARE_TYPE(BuilderCameraController);

}  // namespace Modules::UiKit::Builder
