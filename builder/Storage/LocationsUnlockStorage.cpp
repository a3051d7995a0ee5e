/*
 * Keeps two independent marks per location in the player prefs, unlocked and queued. Writing one
 * never changes the other, so a caller that shows a queued location has to update both.
 */
#include "builder/Storage/LocationsUnlockStorage.h"

#include "builder/Data/BuilderData.h"
#include "builder/Data/PrefsKeys.h"
#include "foundation/Storage/CustomPlayerPrefs.h"

namespace Modules::UiKit::Builder {

using General::HelperClasses::CustomPlayerPrefs;

std::string LocationsUnlockStorage::GetUnlockedKey(const std::string& locationId) {
    return std::string(PrefsKeys::Builder::LocationUnlockedPrefix) + "_" + locationId;
}

std::string LocationsUnlockStorage::GetQueuedKey(const std::string& locationId) {
    return std::string(PrefsKeys::Builder::LocationQueuedPrefix) + "_" + locationId;
}

// Walks the data, not the store, so a flag for an id no longer in BuilderData is ignored.
std::vector<std::string> LocationsUnlockStorage::GetUnlockedLocationIds() const {
    std::vector<std::string> unlocked;
    for (const std::string& id : BuilderData::Instance()->LocationIds())
        if (CustomPlayerPrefs::GetBool(GetUnlockedKey(id))) unlocked.push_back(id);
    return unlocked;
}

void LocationsUnlockStorage::UnlockLocation(const std::string& locationId) {
    CustomPlayerPrefs::SetBool(GetUnlockedKey(locationId), true);
}

void LocationsUnlockStorage::QueueLocationUnlock(const std::string& locationId) {
    CustomPlayerPrefs::SetBool(GetQueuedKey(locationId), true);
}

// Despite the name, this removes from the queue. The key is deleted because IsLocationQueued tests
// only for its presence; a stored false would still count as queued.
void LocationsUnlockStorage::EnqueueLocationUnlock(const std::string& locationId) {
    CustomPlayerPrefs::DeleteKey(GetQueuedKey(locationId));
}

bool LocationsUnlockStorage::IsLocationQueued(const std::string& locationId) const {
    return CustomPlayerPrefs::HasKey(GetQueuedKey(locationId));
}

}  // namespace Modules::UiKit::Builder
