#pragma once
// Helpers of the static-service framework: service lookups and forwarding by kind, rich-text
// wrapping, the short language codes of the localization data, Unix-time conversions, and
// typed reads from parameter arrays and string-keyed maps.
#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/base/Log.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/meta/AnyCast.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/core/text/DateTime.h"
#include "engine/platform/device/SystemLanguage.h"
#include "util/Quindle/StaticContainer.h"

namespace engine::scene {
class Transform;
}

namespace Quindle {

class ExtensionsBase {
public:
    using SystemLanguage = engine::platform::SystemLanguage;

    template <class T>
    static T* Instance(Quindle::StaticType kind) {
        return StaticContainer::Get<T>(kind);
    }
    static IStatic* Instance(Quindle::StaticType kind) { return StaticContainer::Get(kind); }
    // A service is registered and not destroyed.
    static bool Exists(Quindle::StaticType kind);
    static void AddSubscriber(Quindle::StaticType kind, ISubscriber* subscriber);
    static void RemoveSubscriber(Quindle::StaticType kind, ISubscriber* subscriber);
    static void Reaction(Quindle::StaticType kind, Message message, const Parameters& parameters = {});
    static void Event(Quindle::StaticType kind, Message message, const Parameters& parameters = {});

    static bool IsNullOrEmpty(const std::string* text) { return !text || text->empty(); }
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
    // "color:red;size:20;style:b,i": colour innermost, then size, then each style, the last outermost.
    static std::string FormatString(std::string_view text, std::string_view format);
    static std::string Color(std::string_view text, const engine::Color& color);
    static std::string Color(std::string_view text, std::string_view color);

    // The code the localization data stores a language under ("EN", "PT-EU", ...).
    static std::string ToSmall(SystemLanguage language);
    // The language of a code (case-sensitive) or of a language name (any case); else Afrikaans.
    static SystemLanguage ToLanguage(const std::string* code);
    static SystemLanguage ToLanguage(const std::string& code) { return ToLanguage(&code); }

    // 1970-01-01 UTC plus the seconds, as local time.
    static engine::DateTime ToDateTime(double seconds);
    static engine::DateTime ToDateTime(std::int64_t seconds);
    // Seconds from 1970-01-01 UTC to the date; computed once per frame for the same date.
    static double GetTimestamp(const engine::DateTime& date);
    // Seconds from 1970-01-01 UTC to now; computed once per frame.
    static double CurrentTime();
    // "HH:mm:ss".
    static std::string GetTimeString(const engine::DateTime& date);
    static engine::Vector2 XZ(const engine::Vector3& v) { return {v.x, v.z}; }
    static void SetGlobalScale(engine::scene::Transform& transform, const engine::Vector3& scale);
    static void SetGlobalScale(engine::scene::Transform& transform, const engine::Vector3& scale,
                               const engine::Vector3& globalScale);

    // The key's value as T; the default with a warning for a missing map or key or another type.
    template <class T>
    static T Extract(const ObjectMap* map, const std::string& key, T defaultValue) {
        const std::any* value = Find(map, key, false);
        if (!value) return defaultValue;
        if constexpr (std::is_enum_v<T>) {
            if (const std::string* text = std::any_cast<std::string>(value)) {
                const engine::EnumInfo* info = engine::TypeOf<T>().Info().Enum();
                std::int64_t parsed = 0;
                if (info && info->TryParse(*text, true, parsed)) return static_cast<T>(parsed);
            }
            if (const T* typed = std::any_cast<T>(value)) return *typed;
        } else {
            if (const T* typed = std::any_cast<T>(value)) return *typed;
        }
        engine::Log::Warning("Can't convert '" + key + "' to format '" + engine::TypeOf<T>().DisplayName() + "', it '" +
                             TypeNameOf(*value) + "'");
        return defaultValue;
    }
    static double ExtractNumber(const ObjectMap* map, const std::string& key);

    // The index-th (from 0) non-empty parameter whose type is related to T; T{} when there is none.
    template <class T>
    static T Get(const Parameters& parameters, int index) {
        int count = -1;
        for (const std::any& p : parameters) {
            if (!p.has_value() || (p.type() != typeid(T) && !IsRelated(p, engine::TypeOf<T>()))) continue;
            if (++count == index) {
                try {
                    return engine::AnyCast<T>(p);
                } catch (const std::exception&) {
                    return T{};
                }
            }
        }
        return T{};
    }

private:
    static const std::any* Find(const ObjectMap* map, const std::string& key, bool missingMapIsError);
    static std::string TypeNameOf(const std::any& value);
    static bool IsRelated(const std::any& value, engine::TypeId type);
};

}  // namespace Quindle
