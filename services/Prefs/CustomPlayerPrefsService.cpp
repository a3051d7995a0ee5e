#include "services/Prefs/CustomPlayerPrefsService.h"

#include <string>

#include "engine/core/base/Log.h"
#include "engine/core/text/NumberParse.h"
#include "foundation/Storage/CustomPlayerPrefs.h"

namespace Vexo::Services {

using Modules::General::HelperClasses::CustomPlayerPrefs;

ENGINE_REGISTER_TYPE(CustomPlayerPrefsService) {
    r.Name("Vexo.Services.CustomPlayerPrefsService").Interface<IPrefsService>();
}

int CustomPlayerPrefsService::GetInt(const std::string& key, int defaultValue) {
    return CustomPlayerPrefs::GetInt(key, defaultValue);
}

void CustomPlayerPrefsService::SetInt(const std::string& key, int value) {
    CustomPlayerPrefs::SetInt(key, value);
}

std::int64_t CustomPlayerPrefsService::GetLong(const std::string& key, std::int64_t defaultValue) {
    if (!HasKey(key)) return defaultValue;
    const std::string text = GetString(key, nullptr).value_or(std::string());
    std::int64_t value = 0;
    if (engine::TryParseInt64(text, value)) return value;
    engine::Log::Error("Preferences: the value under \"" + key + "\" is not a whole number (\"" + text +
                       "\"); using the default.");
    return defaultValue;
}

void CustomPlayerPrefsService::SetLong(const std::string& key, std::int64_t value) {
    CustomPlayerPrefs::SetString(key, std::to_string(value));
}

std::string CustomPlayerPrefsService::GetString(const std::string& key, const std::string& defaultValue) {
    return CustomPlayerPrefs::GetString(key, defaultValue);
}

std::optional<std::string> CustomPlayerPrefsService::GetString(const std::string& key, std::nullptr_t) {
    if (!CustomPlayerPrefs::HasKey(key)) return std::nullopt;
    std::string value = CustomPlayerPrefs::GetString(key, std::string());
    if (value.empty()) return std::nullopt;
    return value;
}

void CustomPlayerPrefsService::SetString(const std::string& key, const std::string& value) {
    CustomPlayerPrefs::SetString(key, value);
}

bool CustomPlayerPrefsService::GetBool(const std::string& key, bool defaultValue) {
    return CustomPlayerPrefs::GetBool(key, defaultValue);
}

void CustomPlayerPrefsService::SetBool(const std::string& key, bool value) {
    CustomPlayerPrefs::SetBool(key, value);
}

void CustomPlayerPrefsService::DeleteKey(const std::string& key) {
    CustomPlayerPrefs::DeleteKey(key);
}

void CustomPlayerPrefsService::DeleteAll() {
    CustomPlayerPrefs::DeleteAll();
}

bool CustomPlayerPrefsService::HasKey(const std::string& key) {
    return CustomPlayerPrefs::HasKey(key);
}

}  // namespace Vexo::Services
