#pragma once
// The power-meter screen over a 3D meter room made from its template under the settings' root; the
// room goes when the screen is disabled.
#include <memory>

#include "meta/PowerMeter/PowerMeter3DController.h"
#include "meta/PowerMeter/PowerMeter3DSettings.h"
#include "meta/PowerMeter/PowerMeterScreenBase.h"

namespace Modules::UiKit::PowerMeter {

class PowerMeter3DScreen : public engine::content::SerializedComponent<PowerMeter3DScreen, PowerMeterScreenBase> {
public:
    PowerMeter3DScreen() = default;
    PowerMeter3DScreen(const PowerMeter3DScreen&) = delete;  // cloned from its registered fields

    // Throws InvalidCastException for settings that are not IPowerMeter3DSettings.
    void Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                    std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) override;
    RewardPtr GetRewardItem(int rewardIndex) override;
    PowerMeter3DController* Controller() const { return powerMeterController.Get(); }

    std::shared_ptr<engine::scene::SceneObject> powerMeterRoomBlueprint;

protected:
    void OnDisable() override;

private:
    engine::Ref<engine::scene::SceneObject> powerMeterRoom;
    std::shared_ptr<IPowerMeter3DSettings> powerMeter3DSettings;
    engine::Ref<PowerMeter3DController> powerMeterController;
};

ENGINE_DECLARE_TYPE(PowerMeter3DScreen);

}  // namespace Modules::UiKit::PowerMeter
