/*
 * Creates the meter room, hands its controller the settings and the service, and answers reward
 * queries from that controller's list. Initialize may run again: it destroys the earlier room
 * before making the next, so one screen keeps at most one room. The room and controller references
 * are set and cleared together, and after a failed setup reward lookups log an error and give
 * null.
 */
#include "meta/PowerMeter/PowerMeter3DScreen.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"

namespace Modules::UiKit::PowerMeter {

ENGINE_REGISTER_TYPE(PowerMeter3DScreen) {
    r.Name("Modules.UiKit.PowerMeter3DScreen").Base<PowerMeterScreenBase>();
    r.Field("powerMeterRoomBlueprint", &PowerMeter3DScreen::powerMeterRoomBlueprint);
}

void PowerMeter3DScreen::Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                                    std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) {
    // Checked before the base class is initialized, so unsuitable settings throw while the screen
    // is still unchanged. A null pointer fails the cast and throws as well.
    auto settings3D = std::dynamic_pointer_cast<IPowerMeter3DSettings>(settings);
    if (!settings3D) throw engine::InvalidCastException("The 3D power meter needs IPowerMeter3DSettings");
    PowerMeterScreenBase::Initialize(settings, std::move(stateEvents));
    powerMeter3DSettings = settings3D;
    if (auto* old = powerMeterRoom.Get()) engine::scene::Destroy(old);
    // Cleared at once, so the early return below cannot leave references to the destroyed room.
    powerMeterRoom = {};
    powerMeterController = {};
    if (!powerMeterRoomBlueprint) {
        engine::Log::Error("The 3D power meter has no room template; its hits never finish.");
        return;
    }
    auto& room = engine::scene::Instantiate(powerMeterRoomBlueprint.get(), settings3D->PowerMeterRoot());
    powerMeterRoom = engine::Ref<engine::scene::SceneObject>(&room);
    powerMeterController =
        engine::Ref<PowerMeter3DController>(room.GetComponentInChildren<PowerMeter3DController>(true));
    if (auto* controller = powerMeterController.Get())
        controller->Initialize(*settings3D, powerMeterService, settings3D->GetPowerMeterType());
    else
        engine::Log::Error("The 3D power meter's room has no meter controller.");
}

RewardPtr PowerMeter3DScreen::GetRewardItem(int rewardIndex) {
    auto* controller = powerMeterController.Get();
    // The size is cast to int to keep the comparison signed. With two rewards, indexes 0 and 1
    // pass, while -1 and 2 log an error and return null.
    if (!controller || rewardIndex < 0 || rewardIndex >= static_cast<int>(controller->Rewards.size())) {
        engine::Log::Error("The 3D power meter has no reward " + std::to_string(rewardIndex) + ".");
        return nullptr;
    }
    return controller->Rewards[static_cast<size_t>(rewardIndex)];
}

void PowerMeter3DScreen::OnDisable() {
    PowerMeterScreenBase::OnDisable();
    if (auto* room = powerMeterRoom.Get()) engine::scene::Destroy(room);
    powerMeterRoom = {};
    powerMeterController = {};
}

}  // namespace Modules::UiKit::PowerMeter
