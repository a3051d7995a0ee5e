/*
 * Puts a type check in front of the typed preference reads. The value getters first look at the
 * raw stored variant through Holds, so a value of another type yields the caller's default, or
 * nothing, instead of reaching CustomPlayerPrefs. Mismatches go to ReportOnce, whose set of keys
 * is shared by the getters, so a key is logged once whichever getter meets it. Writes, deletions
 * and HasKey pass straight through.
 */
#include "services/Prefs/CustomPlayerPrefsService.h"

#include <string>

#include "engine/core/base/Log.h"
#include "engine/core/text/NumberParse.h"
#include "engine/platform/prefs/Preferences.h"
#include "foundation/Storage/CustomPlayerPrefs.h"

namespace Vexo::Services {

using Modules::General::HelperClasses::CustomPlayerPrefs;

ENGINE_REGISTER_TYPE(CustomPlayerPrefsService) {
    r.Name("Vexo.Services.CustomPlayerPrefsService").Interface<IPrefsService>();
}

namespace {
using engine::platform::PreferenceValue;

// The last return covers whatever is neither int nor float, so an alternative added to
// PreferenceValue would be called text until it gets its own test.
const char* KindName(const PreferenceValue& value) {
    if (std::holds_alternative<int32_t>(value)) return "a whole number";
    if (std::holds_alternative<float>(value)) return "a decimal number";
    return "text";
}
}  // namespace

bool CustomPlayerPrefsService::Holds(const std::string& key, Kind kind) {
    const auto backend = engine::platform::Preferences::Backend();
    // With no backend the value counts as absent, so the check passes and the typed read goes
    // ahead.
    const std::optional<PreferenceValue> value = backend ? backend->Get(key) : std::nullopt;
    if (!value) return true;  // absent: the default is the answer, nothing is wrong
    // Kind has no decimal member, so a stored float matches neither kind and is reported by either
    // check.
    const bool matches =
        kind == Kind::Int ? std::holds_alternative<int32_t>(*value) : std::holds_alternative<std::string>(*value);
    if (!matches)
        ReportOnce(key, std::string("holds ") + KindName(*value) + " where " +
                            (kind == Kind::Int ? "a whole number" : "text") + " is read; the default is used");
    return matches;
}

void CustomPlayerPrefsService::ReportOnce(const std::string& key, const std::string& problem) {
    // insert().second is false for a key already in the set, so only the first problem met is
    // logged. DeleteAll does not empty the set.
    if (!reportedKeys.insert(key).second) return;
    engine::Log::Error("Preferences: the value under \"" + key + "\" " + problem + " (it is kept as stored).");
}

int CustomPlayerPrefsService::GetInt(const std::string& key, int defaultValue) {
    if (!Holds(key, Kind::Int)) return defaultValue;
    return CustomPlayerPrefs::GetInt(key, defaultValue);
}

void CustomPlayerPrefsService::SetInt(const std::string& key, int value) {
    CustomPlayerPrefs::SetInt(key, value);
}

std::int64_t CustomPlayerPrefsService::GetLong(const std::string& key, std::int64_t defaultValue) {
    if (!HasKey(key)) return defaultValue;
    // A key holding an int comes back as nothing here and has already been reported by Holds, so
    // the ReportOnce below adds no second line for it.
    const std::string text = GetString(key, nullptr).value_or(std::string());
    std::int64_t value = 0;
    if (engine::TryParseInt64(text, value)) return value;
    ReportOnce(key, "is not a whole number (\"" + text + "\"); the default is used");
    return defaultValue;
}

void CustomPlayerPrefsService::SetLong(const std::string& key, std::int64_t value) {
    // Stored as text: -5 becomes "-5", and GetInt on the same key would find a mismatch and return
    // its default.
    CustomPlayerPrefs::SetString(key, std::to_string(value));
}

std::string CustomPlayerPrefsService::GetString(const std::string& key, const std::string& defaultValue) {
    if (!Holds(key, Kind::Text)) return defaultValue;
    return CustomPlayerPrefs::GetString(key, defaultValue);
}

std::optional<std::string> CustomPlayerPrefsService::GetString(const std::string& key, std::nullptr_t) {
    // HasKey is tested as well because Holds is also true for an absent key.
    if (!CustomPlayerPrefs::HasKey(key) || !Holds(key, Kind::Text)) return std::nullopt;
    std::string value = CustomPlayerPrefs::GetString(key, std::string());
    if (value.empty()) return std::nullopt;
    return value;
}

void CustomPlayerPrefsService::SetString(const std::string& key, const std::string& value) {
    CustomPlayerPrefs::SetString(key, value);
}

bool CustomPlayerPrefsService::GetBool(const std::string& key, bool defaultValue) {
    // Booleans share the int kind, so stored text such as "true" is a mismatch and gives the
    // default.
    if (!Holds(key, Kind::Int)) return defaultValue;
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
