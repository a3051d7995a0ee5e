#pragma once
// The platform JSON: a small DOM whose objects keep their keys in insertion order, a compact
// writer and a strict parser (RFC 8259) over nlohmann-json. Parse errors throw JsonParseError.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/base/Exceptions.h"

namespace engine::platform {

// A text that is not JSON; Position() is the byte offset where reading stopped.
class JsonParseError : public FormatException {
public:
    JsonParseError(const std::string& message, size_t position) : FormatException(message), position_(position) {}
    size_t Position() const { return position_; }
    const char* KindName() const override { return "JsonParseError"; }

private:
    size_t position_;
};

enum class JsonType { Null, Boolean, Integer, Float, String, Array, Object };

class JsonValue {
public:
    using ArrayItems = std::vector<JsonValue>;
    using ObjectItems = std::vector<std::pair<std::string, JsonValue>>;

    JsonValue() = default;
    JsonValue(const JsonValue& other);
    JsonValue& operator=(const JsonValue& other);
    JsonValue(JsonValue&&) noexcept = default;
    JsonValue& operator=(JsonValue&&) noexcept = default;
    ~JsonValue();
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : value_(value) {}
    JsonValue(int value) : value_(int64_t{value}) {}
    JsonValue(int64_t value) : value_(value) {}
    JsonValue(double value) : value_(value) {}
    JsonValue(const char* value) : value_(std::string(value)) {}
    JsonValue(std::string value) : value_(std::move(value)) {}
    JsonValue(ArrayItems items) : value_(std::move(items)) {}
    JsonValue(ObjectItems items);
    static JsonValue Array() { return JsonValue(ArrayItems{}); }
    static JsonValue Object() { return JsonValue(ObjectItems{}); }

    // Nesting deeper than this is refused by the parser.
    static constexpr int kMaxDepth = 512;
    static JsonValue Parse(std::string_view text);
    // Compact: no whitespace. Invalid UTF-8 in strings is written as U+FFFD; NaN and infinities as null.
    std::string Dump() const;
    // Indented by `indent` spaces per level, for people.
    std::string DumpPretty(int indent = 2) const;

    JsonType Type() const { return static_cast<JsonType>(value_.index()); }
    bool IsNull() const { return Type() == JsonType::Null; }
    bool IsBool() const { return Type() == JsonType::Boolean; }
    bool IsNumber() const { return Type() == JsonType::Integer || Type() == JsonType::Float; }
    bool IsInteger() const { return Type() == JsonType::Integer; }
    bool IsString() const { return Type() == JsonType::String; }
    bool IsArray() const { return Type() == JsonType::Array; }
    bool IsObject() const { return Type() == JsonType::Object; }

    // Typed reads; a value of another type throws InvalidCastException.
    bool AsBool() const;
    int64_t AsInt() const;    // a float with no fraction reads too
    double AsDouble() const;  // integers read too
    const std::string& AsString() const;
    const ArrayItems& Items() const;
    ArrayItems& Items();
    const ObjectItems& Members() const;
    ObjectItems& Members();

    // Arrays and objects: the number of entries; 0 for anything else.
    size_t Size() const;
    // Array element; ArgumentOutOfRangeException past the end.
    const JsonValue& operator[](size_t index) const;
    void Add(JsonValue item);

    // Object member, or null when absent (or when this is no object).
    const JsonValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // The member, appended as null when absent; a null value turns into an object first.
    JsonValue& operator[](std::string_view key);
    // Replaces an existing member in place or appends it.
    void Set(std::string_view key, JsonValue value) { (*this)[key] = std::move(value); }
    bool Remove(std::string_view key);

    friend bool operator==(const JsonValue& a, const JsonValue& b) { return a.value_ == b.value_; }

private:
    // Objects from this many members on keep a key index, so lookups and parsing large objects
    // do not walk every member. Handing out the mutable members drops it.
    static constexpr size_t kIndexFrom = 16;
    // Open addressing over member positions: one flat array, probed linearly, never deleted from
    // (a removal rebuilds it). Equal keys keep their order along a probe run, so the first wins.
    struct KeyIndex {
        struct Slot {
            uint32_t hash = 0;
            uint32_t at = 0;  // member position + 1; 0 is empty
        };
        size_t size = 0;  // the member count it was built for
        std::vector<Slot> slots;
    };
    friend class JsonBuilder;

    ObjectItems* MembersOrNull() { return std::get_if<ObjectItems>(&value_); }
    // Position of the first member named `key`, or npos.
    size_t FindAt(std::string_view key) const;
    void Reindex();
    static void IndexInsert(KeyIndex& index, uint32_t hash, size_t at);

    std::variant<std::nullptr_t, bool, int64_t, double, std::string, ArrayItems, ObjectItems> value_;
    std::unique_ptr<KeyIndex> index_;
};

}  // namespace engine::platform
