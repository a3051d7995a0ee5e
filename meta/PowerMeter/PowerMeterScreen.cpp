/*
 * Connects the screen to its 2D meter: the meter receives the screen's settings and service, and
 * the screen reads its rewards back from the meter.
 */
#include "meta/PowerMeter/PowerMeterScreen.h"

#include "engine/core/base/Log.h"

namespace Modules::UiKit::PowerMeter {

ENGINE_REGISTER_TYPE(PowerMeterScreen) {
    r.Name("Modules.UiKit.PowerMeterScreen").Base<PowerMeterScreenBase>();
    r.Field("powerMeterController", &PowerMeterScreen::powerMeterController);
}

void PowerMeterScreen::Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                                  std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) {
    // The base call comes first because it sets powerMeterSettings and powerMeterService, used
    // below. It throws on unsuitable settings, so the dereference has a target.
    PowerMeterScreenBase::Initialize(std::move(settings), std::move(stateEvents));
    if (auto* controller = powerMeterController.Get())
        controller->Initialize(*powerMeterSettings, powerMeterService);
    else
        engine::Log::Error("The power meter screen has no meter; its hits never finish.");
}

RewardPtr PowerMeterScreen::GetRewardItem(int rewardIndex) {
    auto* controller = powerMeterController.Get();
    // The base class passes the hit number minus 1, so index -1 is possible before the first hit.
    if (!controller || rewardIndex < 0 || rewardIndex >= static_cast<int>(controller->Rewards.size())) {
        engine::Log::Error("The power meter has no reward " + std::to_string(rewardIndex) + ".");
        return nullptr;
    }
    return controller->Rewards[static_cast<size_t>(rewardIndex)];
}

}  // namespace Modules::UiKit::PowerMeter
