#include "builder/World/BuilderController.h"

#include "builder/Service/BuilderServiceAccess.h"
#include "builder/Settings/IBuilderSettings.h"
#include "builder/ItemGroups/ItemGroup.h"
#include "builder/World/LocationController.h"
#include "engine/core/base/FrameHooks.h"

namespace Modules::UiKit::Builder {

namespace {
// Per run, so a fresh test world starts without one.
struct InstanceSlot {
    engine::Ref<BuilderController> instance;
};
}  // namespace

BuilderController* BuilderController::Instance() {
    auto* slot = engine::Systems::TryGet<InstanceSlot>();
    return slot ? slot->instance.Get() : nullptr;
}

engine::scene::Transform* BuilderController::GameRoot() const {
    const auto settings = BuilderServiceAccess::Settings("BuilderController.GameRoot");
    return settings ? settings->Root().Get() : nullptr;
}

void BuilderController::OnWake() {
    engine::Systems::Get<InstanceSlot>().instance = this;
    locationItemsControllers.clear();
    for (LocationController* location : GetComponentsInChildren<LocationController>(true))
        locationItemsControllers.emplace_back(location);
}

std::vector<LocationController*> BuilderController::Locations() const {
    std::vector<LocationController*> out;
    for (const auto& location : locationItemsControllers)
        if (location) out.push_back(location.Get());
    return out;
}

std::optional<ItemQueryData> BuilderController::QueryItem(const std::string& itemId) const {
    for (LocationController* location : Locations())
        if (ItemGroup* group = location->FindItemGroup(itemId)) return ItemQueryData{itemId, location, group};
    return std::nullopt;
}

LocationController* BuilderController::FindLocationController(const std::string& locationId) const {
    for (LocationController* location : Locations())
        if (location->LocationId() == locationId) return location;
    return nullptr;
}

ENGINE_REGISTER_TYPE(BuilderController) {
    r.Name("Modules.UiKit.Builder.BuilderController").Base<engine::scene::Component>();
    r.Field("locationUnlockVfx", &BuilderController::locationUnlockVfx).Field("fairCamera", &BuilderController::fairCamera);
    // Wakes before the rest of its world: the camera components and lock visuals read Instance().
    r.ExecutionOrder(-1000);
}

}  // namespace Modules::UiKit::Builder
