#pragma once
// A balloon prop that drifts for ever: a climb of up to 3 units, a short wobble, a descent of up to 3
// units and another wobble, each leg with fresh random lengths, around the world height it woke at.
// Its parent is expected at world height 0 (the saved height is a world one, the moves are local).
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/tween/Tween.h"

namespace Modules::UiKit::Builder {

class HotAirBalloon : public engine::content::SerializedComponent<HotAirBalloon> {
public:
    // A linear move of the local height to positionY + r, r uniform in [rangeMin, rangeMax], over 3 to 5 s.
    engine::tween::Tween GetMoveTweener(float rangeMin, float rangeMax);
    // A fading vertical wobble of 0 to 5 s.
    engine::tween::Tween GetIdle();

    float positionY = 0.f;

protected:
    void OnWake() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void StartFlight();
};
ENGINE_DECLARE_TYPE(HotAirBalloon);

}  // namespace Modules::UiKit::Builder
