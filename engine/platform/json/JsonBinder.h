#pragma once
// Binding of registered types to the platform JSON through the type registry: records (their
// fields in declaration order, base fields first), lists, arrays, sets, string-keyed maps,
// enumerations (as numbers; names are read too), strings, booleans and numbers. Reading builds
// records with their parameterless constructor, so a member missing from the JSON keeps its
// default and an unknown member is ignored. Mismatches throw FormatException naming the path.
#include <string>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/platform/json/JsonValue.h"

namespace engine::platform {

class JsonBinder {
public:
    // Object graphs deeper than this (or cyclic ones) are refused.
    static constexpr int kMaxDepth = 64;

    static JsonValue ToJson(const Any& value, TypeId type);
    static Any FromJson(const JsonValue& json, TypeId type);

    template <class T>
    static JsonValue ToJson(const T& value) {
        return ToJson(Any(value), TypeOf<T>());
    }
    template <class T>
    static T FromJson(const JsonValue& json) {
        return AnyCast<T>(FromJson(json, TypeOf<T>()));
    }
    // Compact JSON text of a value.
    template <class T>
    static std::string Serialize(const T& value) {
        return ToJson(value).Dump();
    }
    // Throws JsonParseError for text that is not JSON and FormatException for JSON of the wrong shape.
    template <class T>
    static T Deserialize(std::string_view text) {
        return FromJson<T>(JsonValue::Parse(text));
    }
};

}  // namespace engine::platform
