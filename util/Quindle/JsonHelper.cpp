/*
 * Converts between JSON text and nested maps of std::any values, and renders such maps for logs.
 * Reading goes from text to JsonValue and then through FromValue, which recurses into arrays and
 * objects; writing goes back through ToValue and a dump. The log form has its own route: GetString
 * and Text call each other for nested maps and fall back on ToValue for numbers and lists.
 */
#include "util/Quindle/JsonHelper.h"

#include <cstdint>

#include "engine/core/base/Log.h"
#include "engine/core/text/NumberFormat.h"
#include "engine/platform/json/JsonValue.h"

namespace Quindle {
namespace {

using engine::platform::JsonValue;

std::any FromValue(const JsonValue& v) {
    switch (v.Type()) {
        case engine::platform::JsonType::Null:
            return {};
        case engine::platform::JsonType::Boolean:
            return v.AsBool();
        case engine::platform::JsonType::Integer:
            // Fixes the held type, because any_cast matches exact types: a parsed 5 is found by
            // any_cast<std::int64_t> and not by any_cast<int>.
            return std::int64_t{v.AsInt()};
        case engine::platform::JsonType::Float:
            return v.AsDouble();
        case engine::platform::JsonType::String:
            return v.AsString();
        case engine::platform::JsonType::Array: {
            std::vector<std::any> items;
            for (const JsonValue& item : v.Items()) items.push_back(FromValue(item));
            return items;
        }
        case engine::platform::JsonType::Object: {
            ObjectMap map;
            for (const auto& [key, member] : v.Members()) map[key] = FromValue(member);
            return map;
        }
    }
    return {};
}

// The pointer form of any_cast yields null on a mismatch, so the types are tried one by one. A
// held type that is not listed, such as const char*, falls through to the final null.
JsonValue ToValue(const std::any& value) {
    if (!value.has_value()) return nullptr;
    if (const auto* s = std::any_cast<std::string>(&value)) return *s;
    if (const auto* b = std::any_cast<bool>(&value)) return *b;
    if (const auto* i = std::any_cast<int>(&value)) return *i;
    if (const auto* l = std::any_cast<std::int64_t>(&value)) return *l;
    if (const auto* f = std::any_cast<float>(&value)) return static_cast<double>(*f);
    if (const auto* d = std::any_cast<double>(&value)) return *d;
    if (const auto* list = std::any_cast<std::vector<std::any>>(&value)) {
        JsonValue out = JsonValue::Array();
        for (const std::any& item : *list) out.Add(ToValue(item));
        return out;
    }
    if (const auto* map = std::any_cast<ObjectMap>(&value)) {
        JsonValue out = JsonValue::Object();
        for (const auto& [key, member] : *map) out.Set(key, ToValue(member));
        return out;
    }
    return nullptr;
}

std::string Text(const std::any& value) {
    if (!value.has_value()) return "NULL";
    // A directly nested map keeps the log form, so a map "a" holding "b" = 1 reads "a: b: 1; ; ",
    // with one separator from each level.
    if (const auto* map = std::any_cast<ObjectMap>(&value)) return JsonHelper::GetString(*map);
    if (const auto* s = std::any_cast<std::string>(&value)) return *s;
    if (const auto* b = std::any_cast<bool>(&value)) return *b ? "True" : "False";
    // Lists are dumped as JSON whole, so a map inside a list appears as JSON and not in the "key:
    // value; " form.
    return ToValue(value).Dump();
}

}  // namespace

// On a missing key the result is the deepest map reached, not null: for keys a, b with only a
// present, it returns the map under a and logs 'a -> b -> '. An entry that is not a map counts as
// missing, and an empty key list returns the starting map.
const ObjectMap* JsonHelper::GetByKeys(const ObjectMap* map, const std::vector<std::string>& keys) {
    std::string walked;
    for (const std::string& key : keys) {
        walked += key + " -> ";
        const ObjectMap* next = nullptr;
        if (map)
            if (auto it = map->find(key); it != map->end()) next = std::any_cast<ObjectMap>(&it->second);
        if (!next) {
            engine::Log::Error("Key not found: '" + walked + "'");
            return map;
        }
        map = next;
    }
    return map;
}

std::string JsonHelper::GetString(const ObjectMap& map) {
    std::string out;
    for (const auto& [key, value] : map) out += key + ": " + Text(value) + "; ";
    return out;
}

bool JsonHelper::TryParseObject(const std::string& text, ObjectMap& map, std::string& error) {
    try {
        const JsonValue root = JsonValue::Parse(text);
        if (!root.IsObject()) {
            error = "not an object";
            return false;
        }
        // The cast matches because FromValue builds an ObjectMap for an object root. Assigning
        // only after the whole conversion keeps the caller's map intact if something throws
        // earlier.
        map = std::any_cast<ObjectMap>(FromValue(root));
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

std::string JsonHelper::WriteObject(const ObjectMap& map) {
    // Passing the map as std::any copies it before the conversion.
    return ToValue(map).Dump();
}

}  // namespace Quindle
