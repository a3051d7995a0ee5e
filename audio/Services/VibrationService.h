#pragma once
// The game's haptics service: drops every request while the player's vibration switch is off and
// hands the rest to its VibrationPlayer, made on a new scene object "VibrationPlayer" with the service.
#include <memory>

#include "engine/core/meta/TypeRegistry.h"

#include "audio/Services/VibrationPlayer.h"
#include "engine/scene/Ref.h"
#include "foundation/Statistics/IStatisticsManager.h"
#include "services/Interfaces/IVibrationService.h"
#include "services/Prefs/IPrefsService.h"

namespace Vexo::Services {

class VibrationService : public IVibrationService {
public:
    explicit VibrationService(std::shared_ptr<IPrefsService> prefsService);

    // Not the statistics' vibration switch; false (vibration on) without a statistics service.
    bool IsVibrationDisabled() const override;
    void SetIsVibrationDisabled(bool value) override;
    void PlayVibration(HapticType type) override;
    void PlayVibration(HapticType type, float time) override;
    // Whatever the switch.
    void SetVibrationDelay(HapticType type, float delay) override;
    void ResetVibrationDelay(HapticType type) override;

    VibrationPlayer* Player() const { return player.Get(); }

private:
    std::shared_ptr<Modules::General::IStatisticsManager> StatsManager() const;

    engine::Ref<VibrationPlayer> player;
    std::shared_ptr<IPrefsService> prefsService;
    mutable std::shared_ptr<Modules::General::IStatisticsManager> statsManager;
};

ENGINE_DECLARE_TYPE(VibrationService);

}  // namespace Vexo::Services
