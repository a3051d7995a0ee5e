#pragma once
// The power-meter screen over the 2D meter of its template: the meter builds and shows the three
// rewards and animates each hit.
#include "meta/PowerMeter/PowerMeterController.h"
#include "meta/PowerMeter/PowerMeterScreenBase.h"

namespace Modules::UiKit::PowerMeter {

class PowerMeterScreen : public engine::content::SerializedComponent<PowerMeterScreen, PowerMeterScreenBase> {
public:
    PowerMeterScreen() = default;
    PowerMeterScreen(const PowerMeterScreen&) = delete;  // cloned from its registered fields

    void Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                    std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) override;
    // Entry `rewardIndex` of the meter's rewards; null outside them.
    RewardPtr GetRewardItem(int rewardIndex) override;

    engine::Ref<PowerMeterController> powerMeterController;
};

ENGINE_DECLARE_TYPE(PowerMeterScreen);

}  // namespace Modules::UiKit::PowerMeter
