#pragma once
// The drag sound of a hose end: the "hose" loop plays while the finger moves away from the pick-up
// point and pauses while it rests; at the hose's limit a medium haptic pulses every half second.
#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Vector2.h"
#include "services/Interfaces/ISoundsService.h"

namespace Sprocklet::Pipes {

class HoseSoundHandler : public engine::content::SerializedComponent<HoseSoundHandler> {
public:
    static constexpr float MaxLengthSignalPeriod = 0.5f;

    float sensitivity = 0.05f;
    engine::Vector2 currentTouchPosition;
    float delta = -1.f;
    bool isPaused = false;
    bool isSoundEnded = false;
    Vexo::Services::ISoundsService::AudioHandle audioSourceWrapper;
    float currentSignalTimer = -1.f;

    bool ShouldSignalHoseMaxLengthReached() const { return shouldSignalHoseMaxLengthReached; }
    void SetShouldSignalHoseMaxLengthReached(bool value) { shouldSignalHoseMaxLengthReached = value; }

    // Pick-up, each drag step and release; the points are world points of the finger.
    void OnFingerTouch(const engine::Vector2& touchPosition);
    void OnFingerDrag(const engine::Vector2& touchPosition);
    void OnFingerTouchEnd();

    HoseSoundHandler() = default;
    HoseSoundHandler(const HoseSoundHandler&) = delete;  // cloned from its registered fields

protected:
    void OnUpdate() override;
    // A hose destroyed mid-drag leaves no looping sound behind.
    void OnDestroy() override;

private:
    bool HasSound() const;

    bool shouldSignalHoseMaxLengthReached = false;
};
ENGINE_DECLARE_TYPE(HoseSoundHandler);

}  // namespace Sprocklet::Pipes
