#pragma once
// The game's haptics: one short haptic of a kind, or a continuous vibration, unless the player
// switched vibration off. The audio and haptics subsystem implements it.
#include "engine/core/meta/TypeRegistry.h"

namespace Vexo::Services {

enum class HapticType {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7
};

ENGINE_REGISTER_TYPE_INLINE(HapticType) {
    using enum HapticType;
    r.Name("Vexo.Services.HapticType");
    r.Value("Selection", Selection).Value("Success", Success).Value("Warning", Warning).Value("Failure", Failure);
    r.Value("LightImpact", LightImpact).Value("MediumImpact", MediumImpact).Value("HeavyImpact", HeavyImpact);
    r.Value("None", None);
}

class IVibrationService {
public:
    virtual ~IVibrationService() = default;

    virtual bool IsVibrationDisabled() const = 0;
    virtual void SetIsVibrationDisabled(bool value) = 0;
    virtual void PlayVibration(HapticType type) = 0;
    // A continuous vibration of the kind's strength for `time` seconds.
    virtual void PlayVibration(HapticType type, float time) = 0;
    virtual void SetVibrationDelay(HapticType type, float delay) = 0;
    virtual void ResetVibrationDelay(HapticType type) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IVibrationService) {
    r.Name("Vexo.Services.IVibrationService").AsInterface();
}

}  // namespace Vexo::Services
