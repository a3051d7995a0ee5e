/*
 * Makes the builder world reachable from anywhere and finds its locations and item groups by id.
 * Waking stores the controller in a per-run slot, collects the child locations and logs where the
 * world and the builder data disagree. Lookups then walk the collected list through Locations(),
 * which leaves out references that have become null. The pointers they return are not owned by the
 * caller.
 */
#include "builder/World/BuilderController.h"

#include <algorithm>
#include <set>
#include "builder/Service/BuilderServiceAccess.h"
#include "builder/Settings/IBuilderSettings.h"

#include "builder/Data/BuilderData.h"
#include "builder/Decor/DecorItem.h"
#include "builder/ItemGroups/ItemGroup.h"
#include "builder/World/LocationController.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/core/text/Unicode.h"

namespace Modules::UiKit::Builder {

namespace {
// Per run, so a fresh test world starts without one.
struct InstanceSlot {
    // Reads null once the controller is destroyed, which is why no teardown code has to clear the
    // slot.
    engine::Ref<BuilderController> instance;
};
}  // namespace

BuilderController* BuilderController::Instance() {
    auto* slot = engine::Systems::TryGet<InstanceSlot>();
    // A run in which no controller has woken may have no slot at all; that reads as null too.
    return slot ? slot->instance.Get() : nullptr;
}

engine::scene::Transform* BuilderController::GameRoot() const {
    const auto settings = BuilderServiceAccess::Settings("BuilderController.GameRoot");
    return settings ? settings->Root().Get() : nullptr;
}

void BuilderController::OnWake() {
    // Written without a check for an earlier controller, so the last one to wake wins. It comes
    // first so that Instance() already answers during the rest of this method.
    engine::Systems::Get<InstanceSlot>().instance = this;
    // Cleared so that waking again rebuilds the list instead of adding each location twice.
    locationItemsControllers.clear();
    for (LocationController* location : GetComponentsInChildren<LocationController>(true))
        locationItemsControllers.emplace_back(location);
    // Problems are reported and nothing more; the world goes on waking with what it has.
    for (const std::string& problem : FindAuthoringProblems(*BuilderData::Instance()))
        engine::Log::Error("Builder world '" + Name() + "': " + problem);
}

// Searches the hierarchy afresh instead of using the list filled on waking, so it also works on a
// template that has not woken. For example, data items a and b against groups b and c give two
// problems: c is not an item of the data, and a has no group.
std::vector<std::string> BuilderController::FindAuthoringProblems(const BuilderData& data) const {
    std::vector<std::string> problems;
    const std::vector<std::string> itemIds = data.GetAllItemIds();
    const auto locations = GetComponentsInChildren<LocationController>(true);
    const auto groups = GetComponentsInChildren<ItemGroup>(true);
    // Ids are compared exactly, case included, unlike the decor names further down.
    const auto has = [](const std::vector<std::string>& ids, const std::string& id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    for (const ItemGroup* group : groups)
        if (!has(itemIds, group->ItemId()))
            problems.push_back("item group '" + group->ItemId() + "' is not an item of BuilderData");
    for (const std::string& id : itemIds)
        if (std::none_of(groups.begin(), groups.end(), [&](const ItemGroup* g) { return g->ItemId() == id; }))
            problems.push_back("item '" + id + "' of BuilderData has no item group in the world");
    for (const std::string& id : data.LocationIds())
        if (std::none_of(locations.begin(), locations.end(),
                         [&](const LocationController* l) { return l->LocationId() == id; }))
            problems.push_back("location '" + id + "' of BuilderData is not in the world");
    for (const LocationController* location : locations) {
        if (!location->decorRoot) continue;
        // A new set for each location, so the same decor name in two locations is no problem.
        std::set<std::string> names;
        for (const DecorItem* item : location->decorRoot->GetSceneObject().GetComponentsInChildren<DecorItem>(true))
            if (!names.insert(engine::ToLowerInvariant(item->GetName())).second)
                problems.push_back("location '" + location->LocationId() + "' holds two decor items named '" +
                                   item->Name() + "' (they would share one stored flag)");
    }
    return problems;
}

// Builds a new list on each call, in the order in which the locations were collected, so a caller
// may keep or change it freely.
std::vector<LocationController*> BuilderController::Locations() const {
    std::vector<LocationController*> out;
    for (const auto& location : locationItemsControllers)
        if (location) out.push_back(location.Get());
    return out;
}

std::optional<ItemQueryData> BuilderController::QueryItem(const std::string& itemId) const {
    for (LocationController* location : Locations())
        if (ItemGroup* group = location->FindItemGroup(itemId)) return ItemQueryData{itemId, location, group};
    // An empty result covers both an unknown id and an item whose group is in none of the
    // locations.
    return std::nullopt;
}

LocationController* BuilderController::FindLocationController(const std::string& locationId) const {
    for (LocationController* location : Locations())
        if (location->LocationId() == locationId) return location;
    return nullptr;
}

ENGINE_REGISTER_TYPE(BuilderController) {
    r.Name("Modules.UiKit.Builder.BuilderController").Base<engine::scene::Component>();
    r.Field("locationUnlockVfx", &BuilderController::locationUnlockVfx)
        .Field("fairCamera", &BuilderController::fairCamera);
    // Wakes before the rest of its world: the camera components and lock visuals read Instance().
    r.ExecutionOrder(-1000);
}

}  // namespace Modules::UiKit::Builder
