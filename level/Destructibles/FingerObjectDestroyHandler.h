#pragma once
// On mud templates: rubbing with the finger breaks every mud clod under a small circle around it.
// A drag end the input closes by itself carries no real touch and rubs nothing.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "engine/core/base/Lifetime.h"
#include "engine/scene/Ref.h"
#include "services/Interfaces/IInputService.h"

namespace engine::render {
class Camera;
}

class FingerObjectDestroyHandler : public engine::content::SerializedComponent<FingerObjectDestroyHandler> {
public:
    float Radius() const { return radius; }
    // Breaks the mud under a screen point.
    void RubAt(const engine::Vector2& screenPoint);

protected:
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    void OnPointer(const Sprocklet::Input::PointerEventData& data);

    std::shared_ptr<Sprocklet::Input::IInputService> inputService;
    engine::scene::Ref<engine::render::Camera> gameCamera;
    float radius = 0.f;
    std::shared_ptr<engine::LifetimeAnchor> subscriptions;  // made on the first frame, dropped on disable
};
ENGINE_DECLARE_TYPE(FingerObjectDestroyHandler);
