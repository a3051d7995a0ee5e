#pragma once
// Throttles haptics: one global gate that closes for 0.05 s of scaled time after each haptic (or for
// the whole of a sustained vibration), and a per-type minimum interval on real time since start-up.
// Dropped requests vanish silently. Drives the haptics platform's per-frame update.
#include <map>

#include "engine/content/SerializedComponent.h"
#include "services/Interfaces/IVibrationService.h"

namespace Vexo::Services {

class VibrationPlayer : public engine::content::SerializedComponent<VibrationPlayer> {
public:
    static constexpr float MinVibrationDelay = 0.05f;

    void PlayVibration(HapticType type);
    // The type's haptic, then a continuous vibration of its strength for `time` seconds of unscaled time.
    void PlayVibration(HapticType type, float time);
    void SetVibrationTypeDelay(HapticType type, float delay) { vibrationDelays[type] = delay; }
    void ResetVibrationTypeDelay(HapticType type) { vibrationDelays.erase(type); }
    bool CanPlayVibrationType(HapticType type) const;

    bool CanPlayVibration() const { return canPlayVibration; }

protected:
    void OnUpdate() override;

private:
    bool ShouldDrop(HapticType type) const { return !canPlayVibration || !CanPlayVibrationType(type); }

    std::map<HapticType, float> vibrationDelays;
    std::map<HapticType, double> lastVibrationTime;
    bool canPlayVibration = true;
};

ENGINE_DECLARE_TYPE(VibrationPlayer);

}  // namespace Vexo::Services
