#include "engine/platform/json/JsonValue.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine::platform {
namespace {

using Ordered = nlohmann::ordered_json;

JsonValue FromLibrary(const Ordered& j) {
    switch (j.type()) {
        case Ordered::value_t::null:
        case Ordered::value_t::discarded:
            return {};
        case Ordered::value_t::boolean:
            return JsonValue(j.get<bool>());
        case Ordered::value_t::number_integer:
            return JsonValue(j.get<int64_t>());
        case Ordered::value_t::number_unsigned: {
            const auto u = j.get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                return JsonValue(static_cast<int64_t>(u));
            return JsonValue(static_cast<double>(u));  // beyond 64-bit signed: kept as the nearest double
        }
        case Ordered::value_t::number_float:
            return JsonValue(j.get<double>());
        case Ordered::value_t::string:
            return JsonValue(j.get<std::string>());
        case Ordered::value_t::array: {
            JsonValue::ArrayItems items;
            items.reserve(j.size());
            for (const auto& e : j) items.push_back(FromLibrary(e));
            return JsonValue(std::move(items));
        }
        case Ordered::value_t::object:
        case Ordered::value_t::binary: {
            JsonValue::ObjectItems members;
            members.reserve(j.size());
            for (const auto& [k, v] : j.items()) members.emplace_back(k, FromLibrary(v));
            return JsonValue(std::move(members));
        }
    }
    return {};
}

Ordered ToLibrary(const JsonValue& v) {
    switch (v.Type()) {
        case JsonType::Null:
            return nullptr;
        case JsonType::Boolean:
            return v.AsBool();
        case JsonType::Integer:
            return v.AsInt();
        case JsonType::Float:
            return v.AsDouble();
        case JsonType::String:
            return v.AsString();
        case JsonType::Array: {
            Ordered out = Ordered::array();
            for (const auto& e : v.Items()) out.push_back(ToLibrary(e));
            return out;
        }
        case JsonType::Object: {
            Ordered out = Ordered::object();
            for (const auto& [k, e] : v.Members()) out[k] = ToLibrary(e);
            return out;
        }
    }
    return nullptr;
}

[[noreturn]] void WrongType(const char* wanted) {
    throw InvalidCastException(std::string("The JSON value is not ") + wanted + ".");
}

}  // namespace

JsonValue JsonValue::Parse(std::string_view text) {
    // The library stops at a NUL byte as at the end of the input, so "123" and a NUL would pass;
    // JSON has no raw NUL anywhere (inside a string it must be escaped).
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw JsonParseError("a NUL byte at offset " + std::to_string(nul) + " is not JSON", nul);
    try {
        // The depth check keeps hostile nesting from exhausting the stack while converting.
        const Ordered::parser_callback_t limit = [](int depth, Ordered::parse_event_t event, Ordered&) {
            if ((event == Ordered::parse_event_t::object_start || event == Ordered::parse_event_t::array_start) &&
                depth >= kMaxDepth)
                throw JsonParseError("JSON nesting is deeper than " + std::to_string(kMaxDepth) + " levels", 0);
            return true;
        };
        return FromLibrary(Ordered::parse(text.begin(), text.end(), limit));
    } catch (const Ordered::parse_error& e) {
        throw JsonParseError(e.what(), e.byte);
    } catch (const JsonParseError&) {
        throw;
    } catch (const Ordered::exception& e) {
        throw JsonParseError(e.what(), 0);
    }
}

std::string JsonValue::Dump() const {
    return ToLibrary(*this).dump(-1, ' ', false, Ordered::error_handler_t::replace);
}

std::string JsonValue::DumpPretty(int indent) const {
    return ToLibrary(*this).dump(indent, ' ', false, Ordered::error_handler_t::replace);
}

bool JsonValue::AsBool() const {
    if (const bool* b = std::get_if<bool>(&value_)) return *b;
    WrongType("a boolean");
}

int64_t JsonValue::AsInt() const {
    if (const int64_t* i = std::get_if<int64_t>(&value_)) return *i;
    if (const double* d = std::get_if<double>(&value_); d && std::trunc(*d) == *d && std::fabs(*d) < 9.2e18)
        return static_cast<int64_t>(*d);
    WrongType("an integer");
}

double JsonValue::AsDouble() const {
    if (const double* d = std::get_if<double>(&value_)) return *d;
    if (const int64_t* i = std::get_if<int64_t>(&value_)) return static_cast<double>(*i);
    WrongType("a number");
}

const std::string& JsonValue::AsString() const {
    if (const auto* s = std::get_if<std::string>(&value_)) return *s;
    WrongType("a string");
}

const JsonValue::ArrayItems& JsonValue::Items() const {
    if (const auto* a = std::get_if<ArrayItems>(&value_)) return *a;
    WrongType("an array");
}

JsonValue::ArrayItems& JsonValue::Items() {
    if (auto* a = std::get_if<ArrayItems>(&value_)) return *a;
    WrongType("an array");
}

const JsonValue::ObjectItems& JsonValue::Members() const {
    if (const auto* o = std::get_if<ObjectItems>(&value_)) return *o;
    WrongType("an object");
}

JsonValue::ObjectItems& JsonValue::Members() {
    if (auto* o = std::get_if<ObjectItems>(&value_)) return *o;
    WrongType("an object");
}

size_t JsonValue::Size() const {
    if (const auto* a = std::get_if<ArrayItems>(&value_)) return a->size();
    if (const auto* o = std::get_if<ObjectItems>(&value_)) return o->size();
    return 0;
}

const JsonValue& JsonValue::operator[](size_t index) const {
    const auto& items = Items();
    if (index >= items.size()) throw ArgumentOutOfRangeException("index");
    return items[index];
}

void JsonValue::Add(JsonValue item) {
    if (IsNull()) value_ = ArrayItems{};
    Items().push_back(std::move(item));
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    const auto* members = std::get_if<ObjectItems>(&value_);
    if (!members) return nullptr;
    for (const auto& [k, v] : *members)
        if (k == key) return &v;
    return nullptr;
}

JsonValue& JsonValue::operator[](std::string_view key) {
    if (IsNull()) value_ = ObjectItems{};
    auto& members = Members();
    for (auto& [k, v] : members)
        if (k == key) return v;
    members.emplace_back(std::string(key), JsonValue());
    return members.back().second;
}

bool JsonValue::Remove(std::string_view key) {
    auto* members = std::get_if<ObjectItems>(&value_);
    if (!members) return false;
    for (auto it = members->begin(); it != members->end(); ++it)
        if (it->first == key) {
            members->erase(it);
            return true;
        }
    return false;
}

}  // namespace engine::platform
