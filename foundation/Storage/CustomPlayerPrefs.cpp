/*
 * Turns typed reads and writes into the int, float and string calls of Preferences. Booleans pass
 * through SetInt and GetInt, doubles and dates through SetString and GetString, so their encoding
 * sits in one place. Writes flush only when the caller asks, whereas both deletes flush at once.
 */
#include "foundation/Storage/CustomPlayerPrefs.h"

#include "engine/core/text/NumberFormat.h"
#include "engine/core/text/NumberParse.h"
#include "engine/platform/prefs/Preferences.h"

namespace Modules::General::HelperClasses {

using engine::platform::Preferences;

namespace {
// Lets a caller make several writes and pay for one flush, by passing true on the last or calling
// Save() afterwards.
void SaveIf(bool isSaveImmediately) {
    if (isSaveImmediately) Preferences::Save();
}

}  // namespace

void CustomPlayerPrefs::SetBool(const std::string& key, bool value, bool isSaveImmediately) {
    SetInt(key, value ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE, isSaveImmediately);
}

bool CustomPlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    // The default is encoded as 1 or 0 first, so a missing key and a stored value meet the same
    // test. Any stored int other than 1 reads as false.
    return GetInt(key, defaultValue ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE) == BOOL_TRUE_INT_VALUE;
}

void CustomPlayerPrefs::SetInt(const std::string& key, int value, bool isSaveImmediately) {
    Preferences::SetInt(key, value);
    SaveIf(isSaveImmediately);
}

int CustomPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Preferences::GetInt(key, defaultValue);
}

void CustomPlayerPrefs::SetFloat(const std::string& key, float value, bool isSaveImmediately) {
    Preferences::SetFloat(key, value);
    SaveIf(isSaveImmediately);
}

float CustomPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Preferences::GetFloat(key, defaultValue);
}

void CustomPlayerPrefs::SetString(const std::string& key, const std::string& value, bool isSaveImmediately) {
    Preferences::SetString(key, value);
    SaveIf(isSaveImmediately);
}

std::string CustomPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Preferences::GetString(key, defaultValue);
}

void CustomPlayerPrefs::SetDouble(const std::string& key, double value, bool isSaveImmediately) {
    // Seventeen significant digits are enough to read back the same double: 0.1 is stored as
    // 0.10000000000000001. A float entry would lose precision.
    SetString(key, engine::FormatNumber(value, DOUBLE_FORMAT_SPECIFIER), isSaveImmediately);
}

double CustomPlayerPrefs::GetDouble(const std::string& key, double defaultValue) {
    const std::string text = GetString(key);
    double value = 0.0;
    // Unparsable text is answered with the default silently, unlike in GetDateTime, which logs it.
    if (text.empty() || !engine::TryParseDouble(text, value)) return defaultValue;
    return value;
}

std::string CustomPlayerPrefs::EncodeDateTime(const engine::DateTime& value) {
    return engine::FormatNumber(value.ToBinary());
}

bool CustomPlayerPrefs::TryDecodeDateTime(const std::string& text, engine::DateTime& result) {
    int64_t packed = 0;
    // Decoding has two steps that can each fail: the text must be a 64-bit integer, and that
    // integer must then be a valid packed date.
    if (!engine::TryParseInt64(text, packed)) return false;
    return engine::DateTime::TryFromBinary(packed, result);
}

void CustomPlayerPrefs::SetDateTime(const std::string& key, const engine::DateTime& value, bool isSaveImmediately) {
    SetString(key, EncodeDateTime(value), isSaveImmediately);
}

engine::DateTime CustomPlayerPrefs::GetDateTime(const std::string& key, const engine::DateTime& defaultValue) {
    const std::string text = GetString(key);
    // Empty text returns before decoding, so a date that was never stored does not log an error.
    if (text.empty()) return defaultValue;
    engine::DateTime value;
    if (!TryDecodeDateTime(text, value)) {
        engine::Log::Error("CustomPlayerPrefs: the value under '" + key + "' is not a stored date: '" + text + "'");
        return defaultValue;
    }
    return value;
}

bool CustomPlayerPrefs::HasKey(const std::string& key) {
    return Preferences::HasKey(key);
}

void CustomPlayerPrefs::DeleteKey(const std::string& key) {
    Preferences::DeleteKey(key);
    // Each call flushes, so deleting many keys in a loop flushes once per key.
    Preferences::Save();
}

void CustomPlayerPrefs::DeleteAll() {
    // Clears the whole preferences store, including entries written directly through Preferences,
    // such as those of DataStateService.
    Preferences::DeleteAll();
    Preferences::Save();
}

void CustomPlayerPrefs::Save() {
    Preferences::Save();
}

}  // namespace Modules::General::HelperClasses
