/*
 * Loads, saves and removes strings in the preferences store under the caller's key unchanged, so
 * these entries share one key space with the settings and cached state values kept there.
 */
#include "foundation/Storage/PlayerPrefsStorage.h"

#include "engine/platform/prefs/Preferences.h"
#include "foundation/Storage/CustomPlayerPrefs.h"

namespace Modules::General::Utilities::StorageUtility {

using HelperClasses::CustomPlayerPrefs;

std::string PlayerPrefsStorage::Load(const std::string& key) {
    return CustomPlayerPrefs::GetString(key);
}

void PlayerPrefsStorage::Save(const std::string& key, const std::string& value) {
    engine::platform::Preferences::SetString(key, value);
}

void PlayerPrefsStorage::Remove(const std::string& key) {
    CustomPlayerPrefs::DeleteKey(key);
}

}  // namespace Modules::General::Utilities::StorageUtility
