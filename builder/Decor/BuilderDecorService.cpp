/*
 * Keeps the list of decor objects, the stored flags of opened items and the new-decor badge.
 * SetObjects fills the list and passes it on through the decor hub. The badge compares the number
 * of Incomplete objects now with the number stored at the last scroll request. It is worked out
 * again when a location's unlock has finished, when the builder is shown and on each scroll
 * request, and IsNewObjects just reads the stored result. The counts use the status each object
 * holds, so statuses must be refreshed before the badge.
 */
#include "builder/Decor/BuilderDecorService.h"

#include <algorithm>

#include "builder/Data/PrefsKeys.h"
#include "builder/Decor/BuilderDecorEvents.h"
#include "builder/Decor/DecorItem.h"
#include "builder/Decor/DecorObject.h"
#include "builder/Events/BuilderEvents.h"
#include "builder/Service/BuilderServiceAccess.h"
#include "engine/core/text/Unicode.h"
#include "foundation/Storage/CustomPlayerPrefs.h"
#include "util/Debug/CustomDebug.h"

namespace Modules::UiKit::Builder {

using General::HelperClasses::CustomPlayerPrefs;

BuilderDecorService::~BuilderDecorService() = default;

std::vector<DecorObject*> BuilderDecorService::DecorObjects() const {
    std::vector<DecorObject*> out;
    for (const auto& object : decorObjects)
        if (object) out.push_back(object.Get());
    return out;
}

// Reads the status each object last computed and does not refresh it. Locked, Complete and
// destroyed objects are left out.
int BuilderDecorService::GetQuantityUnlockedObjects() {
    return static_cast<int>(std::count_if(decorObjects.begin(), decorObjects.end(), [](const auto& object) {
        return object && object->Status() == DecorObjectStatus::Incomplete;
    }));
}

bool BuilderDecorService::HaveAvailableToUnlock() {
    return GetQuantityUnlockedObjects() > 0;
}

bool BuilderDecorService::IsNewObjects() const {
    return CustomPlayerPrefs::GetBool(std::string(PrefsKeys::Decor::IsNewObjects));
}

void BuilderDecorService::RemoveDestroyed() {
    std::erase_if(decorObjects, [](const auto& object) { return !object; });
}

void BuilderDecorService::SetObjects(const std::vector<DecorObject*>& objects) {
    RemoveDestroyed();
    for (DecorObject* object : objects) {
        if (!object) continue;
        // An object already listed keeps its place, so passing the same objects again neither
        // repeats nor reorders them.
        const engine::Ref<DecorObject> ref(object);
        if (std::find(decorObjects.begin(), decorObjects.end(), ref) == decorObjects.end()) decorObjects.push_back(ref);
    }
    // Raised even when nothing was added, with the full list rather than just the new objects.
    if (auto events = BuilderServiceAccess::DecorEvents("BuilderDecorService.SetObjects"))
        events->UpdateDecorObjects(DecorObjects());
}

// Location "Park" and an item object called "Bench" give "park_decor_bench", since GetName adds
// "decor_". Names that differ only in case share one flag, and a renamed object no longer finds
// the flag it stored before.
std::string BuilderDecorService::GetPrefKey(const std::string& locationId, const DecorItem& decorItem) {
    return engine::ToLowerInvariant(locationId) + "_" + engine::ToLowerInvariant(decorItem.GetName());
}

bool BuilderDecorService::IsItemCompleted(const std::string& locationId, const DecorItem& decorItem) {
    return CustomPlayerPrefs::GetBool(GetPrefKey(locationId, decorItem));
}

void BuilderDecorService::UnlockItem(const std::string& locationId, const DecorItem& decorItem) {
    CustomPlayerPrefs::SetBool(GetPrefKey(locationId, decorItem), true);
}

void BuilderDecorService::SetIsNewObjects() {
    const int seen = CustomPlayerPrefs::GetInt(std::string(PrefsKeys::Decor::QuantityUnlocked), 0);
    // The comparison is strict: with 2 seen, 3 workable objects turn the badge on and 2 turn it
    // off. With nothing stored, seen is 0 and a single workable object is enough.
    CustomPlayerPrefs::SetBool(std::string(PrefsKeys::Decor::IsNewObjects), seen < GetQuantityUnlockedObjects());
}

void BuilderDecorService::StartListeningSubscriptionRequests() {
    // Removing the handlers first keeps a second start from adding them twice.
    StopListeningSubscriptionRequests();
    const auto service = BuilderServiceAccess::Service();
    // Both hubs are checked before the first Add, so the service listens either to all three
    // events or to none.
    if (!service || !service->Events() || !service->DecorEvents()) return;
    const engine::Owner owner = lifetime.GetOwner();
    service->Events()->LocationVisualUnlockFinished.Add(owner,
                                                        {this, &BuilderDecorService::OnLocationVisualUnlockFinished});
    service->Events()->BuilderShowed.Add(owner, {this, &BuilderDecorService::OnBuilderShowed});
    service->DecorEvents()->DecorScrollRequest.Add(owner, {this, &BuilderDecorService::OnDecorScrollRequest});
}

void BuilderDecorService::StopListeningSubscriptionRequests() {
    const auto service = BuilderServiceAccess::Service();
    if (!service) {
        CustomDebug::LogWarning("Builder.Service is null");
        return;
    }
    const auto events = service->Events();
    if (!events) {
        CustomDebug::LogWarning("Builder.Service.Events is null");
        return;
    }
    const auto decorEvents = service->DecorEvents();
    if (!decorEvents) {
        CustomDebug::LogWarning("Builder.Service.DecorEvents is null");
        return;
    }
    events->LocationVisualUnlockFinished.Remove(this, &BuilderDecorService::OnLocationVisualUnlockFinished);
    events->BuilderShowed.Remove(this, &BuilderDecorService::OnBuilderShowed);
    decorEvents->DecorScrollRequest.Remove(this, &BuilderDecorService::OnDecorScrollRequest);
}

void BuilderDecorService::OnLocationVisualUnlockFinished(const std::string&) {
    RemoveDestroyed();
    // Statuses come first because the badge counts them: an object that was Locked becomes
    // Incomplete here once its location is open.
    for (DecorObject* object : DecorObjects()) object->UpdateStatus();
    SetIsNewObjects();
}

void BuilderDecorService::OnBuilderShowed() {
    SetIsNewObjects();
}

void BuilderDecorService::OnDecorScrollRequest() {
    // The count must be stored before the badge is worked out. With 3 workable objects, 3 is
    // stored, 3 < 3 is false and the badge goes off.
    CustomPlayerPrefs::SetInt(std::string(PrefsKeys::Decor::QuantityUnlocked), GetQuantityUnlockedObjects());
    SetIsNewObjects();
}

}  // namespace Modules::UiKit::Builder
