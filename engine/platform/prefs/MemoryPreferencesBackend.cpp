/*
 * Keeps values in an ordered map for the life of the object; no write is refused, so Set answers
 * true.
 */
#include "engine/platform/prefs/MemoryPreferencesBackend.h"

namespace engine::platform {

std::optional<PreferenceValue> MemoryPreferencesBackend::Get(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemoryPreferencesBackend::Set(const std::string& key, const PreferenceValue& value) {
    values_[key] = value;
    return true;
}

}  // namespace engine::platform
