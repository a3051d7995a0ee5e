#pragma once
// Moves the game camera vertically in the sand segments: an intro pan from cameraMin up to cameraMax
// (liquid sound muted and digging off meanwhile), then a smooth follow of the container's droplets by
// one of four measures, clamped to the bounds. The pan's wait and move are bound to this component's
// owner, so a segment destroyed during the pan leaves the next segment's camera alone.
#include <functional>
#include <limits>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "puzzle/Sand/IDigSwitch.h"
#include "services/Data/Pipes/PipeTypes.h"

namespace Sprocklet::Pipes {

class LiquidContainer;

class LiquidCameraController : public engine::content::SerializedComponent<LiquidCameraController> {
public:
    template <class T>
    using Ref = engine::scene::Ref<T>;
    using LiquidCameraType = Sprocklet::Pipes::LiquidCameraType;

    // True while some controller's pan delay is running; cleared when a controller wakes.
    static bool starting;

    float cameraMin = -std::numeric_limits<float>::infinity();
    float cameraMax = std::numeric_limits<float>::infinity();
    std::vector<Ref<engine::scene::Transform>> particles;
    Ref<engine::scene::Transform> cameraTransform;
    engine::Vector3 initialPosition;
    bool isInRoom = false;
    Ref<Sprocklet::Sand::IDigSwitch> levelSandHandler;
    LiquidCameraType cameraType = LiquidCameraType::FollowFirstN;
    float followOffset = -5.f;
    float followSpeed = 0.05f;
    int particlesToFollow = 10;
    float roomCameraDelay = 1.f;
    float roomCameraSpeed = 30.f;
    std::function<void()> startMovementCompleteAction;

    // Called by the level right after the segment is made: the action runs when the pan ends; the pan
    // waits roomCameraDelay of the data with the announcer already shown, roomCameraDelayAnnouncer without.
    void SetCameraStartMovementSettings(bool withAnnouncer, std::function<void()> finishAction);
    // Moves the camera's height the fraction `factor` of the way to the measured target.
    void Follow(float factor);

protected:
    void OnWake() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartPan();
    void EndPan();
    void OnSegmentComplete();
    bool Measure(float& height);
    void SetMuted(bool muted);
    void SetCanDig(bool canDig);
    void KillCameraTweens();

    Ref<LiquidContainer> container;
    engine::tween::Tween panDelay;
    engine::tween::Tween pan;
    bool subscribed = false;
    bool waitingToPan = false;
};
ENGINE_DECLARE_TYPE(LiquidCameraController);

}  // namespace Sprocklet::Pipes
