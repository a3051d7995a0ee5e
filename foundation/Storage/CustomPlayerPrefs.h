#pragma once
// Typed static front of the preferences store, which itself keeps only ints, floats and strings.
// Fixes the stored encodings (booleans as 1/0, doubles as "G17" text, dates as the decimal text of
// their packed 64-bit form, other values as JSON text) and what a missing or unreadable key reads as.
// Numbers are always written and read culture-invariant, so a device's locale cannot change them.
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/base/Log.h"
#include "engine/core/text/DateTime.h"
#include "engine/platform/json/JsonBinder.h"
#include "foundation/Json/Json.h"

namespace Modules::General::HelperClasses {

class CustomPlayerPrefs {
public:
    static constexpr const char* DOUBLE_FORMAT_SPECIFIER = "G17";
    static inline const std::string DEFAULT_STRING;
    static constexpr engine::DateTime DEFAULT_DATE_TIME = engine::DateTime::MinValue();
    static constexpr int DEFAULT_INT_VALUE = 0;
    static constexpr int BOOL_TRUE_INT_VALUE = 1;
    static constexpr int BOOL_FALSE_INT_VALUE = 0;
    static constexpr float DEFAULT_FLOAT_VALUE = 0.0f;
    static constexpr double DEFAULT_DOUBLE_VALUE = 0.0;

    static void SetBool(const std::string& key, bool value, bool isSaveImmediately = false);
    static bool GetBool(const std::string& key, bool defaultValue = false);

    static void SetInt(const std::string& key, int value, bool isSaveImmediately = false);
    static int GetInt(const std::string& key, int defaultValue = DEFAULT_INT_VALUE);

    static void SetFloat(const std::string& key, float value, bool isSaveImmediately = false);
    static float GetFloat(const std::string& key, float defaultValue = DEFAULT_FLOAT_VALUE);

    static void SetString(const std::string& key, const std::string& value, bool isSaveImmediately = false);
    static std::string GetString(const std::string& key, const std::string& defaultValue = DEFAULT_STRING);

    static void SetDouble(const std::string& key, double value, bool isSaveImmediately = false);
    // Empty, missing or unparsable text answers the default.
    static double GetDouble(const std::string& key, double defaultValue = DEFAULT_DOUBLE_VALUE);

    static void SetDateTime(const std::string& key, const engine::DateTime& value, bool isSaveImmediately = false);
    // Text that is not a packed date answers the default, with an error log.
    static engine::DateTime GetDateTime(const std::string& key,
                                        const engine::DateTime& defaultValue = DEFAULT_DATE_TIME);

    // JSON text of the platform writer; a null object is stored as the empty string.
    template <class T>
    static void SetObjectValue(const std::string& key, const T& value, bool saveImmediately = false) {
        SetString(key, ToJsonText(value), saveImmediately);
    }
    // Empty text answers the default without parsing. Text the platform reader refuses goes to the
    // game's own reader; when that fails too the default is answered with an error log.
    template <class T>
    static T GetObjectValue(const std::string& key, const T& defaultValue = T{}) {
        const std::string text = GetString(key);
        if (text.empty()) return defaultValue;
        try {
            return engine::platform::JsonBinder::Deserialize<T>(text);
        } catch (const std::exception&) {
        }
        try {
            return Ondrel::Json::Deserialize<T>(std::optional<std::string_view>(text));
        } catch (const std::exception& e) {
            engine::Log::Error("CustomPlayerPrefs: the value under '" + key + "' is not readable JSON: " + e.what());
        }
        return defaultValue;
    }

    static bool HasKey(const std::string& key);
    // Both flush the store at once.
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    // The packed-date and JSON encodings, shared with the data-state service.
    static std::string EncodeDateTime(const engine::DateTime& value);
    // False (and `result` untouched) for text that is not a decimal 64-bit packed date.
    static bool TryDecodeDateTime(const std::string& text, engine::DateTime& result);

    template <class T>
    static std::string ToJsonText(const T& value) {
        if constexpr (IsNullable<T>::value) {
            if (!value) return DEFAULT_STRING;
        }
        return engine::platform::JsonBinder::Serialize(value);
    }

private:
    template <class T>
    struct IsNullable : std::false_type {};
    template <class T>
    struct IsNullable<std::shared_ptr<T>> : std::true_type {};
    template <class T>
    struct IsNullable<std::optional<T>> : std::true_type {};
};

}  // namespace Modules::General::HelperClasses
