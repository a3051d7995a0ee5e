#pragma once
// A burst of coins that scatter around a start point and fly into a target root, then call back.
// Every tween of a burst targets the controller, so disabling it completes every running burst at
// once: the coins are removed and the callbacks run.
#include <functional>
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/content/SerializedComponent.h"

namespace Modules::UiKit {

class CoinsFlightController : public engine::content::SerializedComponent<CoinsFlightController> {
public:
    float AnimationTime() const { return flightOutTime + flightTime; }
    void ProcessCoinsAnimation(engine::scene::Transform& startTransform, std::function<void()> onFinished);

    engine::Ref<engine::scene::Transform> targetRoot;
    std::shared_ptr<engine::scene::SceneObject> coinBlueprint;
    engine::anim::AnimationCurve flightOutCure;
    float flightOutTime = 0.f;
    engine::anim::AnimationCurve flightCurve;
    float flightTime = 0.f;
    float scaleTime = 0.f;
    int flyingCoinsCount = 5;
    float movementRandomSide = 0.f;

protected:
    void OnDisable() override;
};

ENGINE_DECLARE_TYPE(CoinsFlightController);

}  // namespace Modules::UiKit
