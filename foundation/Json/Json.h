#pragma once
// The entry to the game's own JSON reader and writer. Reading always names a target type: the
// universal object type (engine::Any) gives plain values (JsonObject, JsonArray, std::string, int,
// float, bool, empty for null); a registered type gives that type. Null text gives null.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Json/JSONCustomConverter.h"
#include "foundation/Json/JSONParser.h"
#include "foundation/Json/JSONSerializer.h"
#include "foundation/Json/JsonCollections.h"
#include "foundation/Json/JsonDocument.h"

namespace Ondrel {

class Json {
public:
    // Null text (nullopt or a null pointer) gives null (an empty value); empty text is a parse error.
    static engine::Any Deserialize(std::optional<std::string_view> text, engine::TypeId type);
    static engine::Any Deserialize(const char* text, engine::TypeId type);
    // The text as a plain document (JsonDocument.h): the plain reading without a value per node.
    // Null text gives a null value; errors as for Deserialize.
    static JsonValue Parse(std::optional<std::string_view> text);

    // The value read as T; null gives T's default (a null pointer for shared classes). A value of
    // another type is an InvalidCastException.
    template <class T>
    static T Deserialize(std::optional<std::string_view> text) {
        engine::Any value = Deserialize(text, engine::TypeOf<T>());
        if constexpr (std::is_same_v<T, engine::Any>) {
            return value;
        } else {
            if (!value.has_value()) return T{};
            if (T* exact = std::any_cast<T>(&value)) return std::move(*exact);
            if constexpr (!engine::detail::IsSharedPtr<T>::value && std::is_move_constructible_v<T>) {
                // An instance the reader just made is held by nothing else: move it out.
                if (const engine::ObjectPtr* object = std::any_cast<engine::ObjectPtr>(&value)) {
                    if (const std::shared_ptr<T> typed = object->template As<T>()) return std::move(*typed);
                }
            }
            return engine::AnyCast<T>(value);
        }
    }
    template <class T>
    static T Deserialize(const char* text) {
        return text ? Deserialize<T>(std::optional<std::string_view>(text)) : T{};
    }

    // The asset links' "guids" table: one object of GUID -> path read as a string-to-string map.
    // Text that gives no such map (malformed structure, another value) is a FormatException; a
    // member whose value is not a string raises as the reader does.
    static std::map<std::string, std::string> ReadGuidTable(const std::string& text);

    template <class T>
    static std::string Serialize(const T& value) {
        return JSONSerializer::Serialize(value);
    }

    // Writes the value, reads the text back as T and writes that again; answers the three lines a
    // developer compares (the facade that once printed them prints nothing).
    template <class T>
    static std::vector<std::string> SerializeTest(const T& value) {
        const std::string text = Serialize(value);
        const T read = Deserialize<T>(text);
        return {text, engine::TypeOf<T>().DisplayName(), Serialize(read)};
    }

    // The converters by value type and by "__type" marker, filled once.
    static const std::vector<std::pair<engine::TypeId, const JSONCustomConverter*>>& JsonConverters();
    static const std::vector<std::pair<std::string, const JSONCustomConverter*>>& JsonConvertersString();
};

// A second facade with the same reader and writer.
class JsonConvert {
public:
    template <class T>
    static std::string SerializeObject(const T& value) {
        return Json::Serialize(value);
    }
    static engine::Any DeserializeObject(std::optional<std::string_view> text, engine::TypeId type) {
        return Json::Deserialize(text, type);
    }
    static engine::Any DeserializeObject(const char* text, engine::TypeId type) {
        return Json::Deserialize(text, type);
    }
    template <class T>
    static T DeserializeObject(std::optional<std::string_view> text) {
        return Json::Deserialize<T>(text);
    }
    template <class T>
    static T DeserializeObject(const char* text) {
        return Json::Deserialize<T>(text);
    }
};

}  // namespace Ondrel
