#pragma once
// A plain JSON document read into one store: every string, object and array of the tree lives in the
// document's blocks (no allocation per value), strings unescaped once, members in text order. It reads
// by the same rules as the plain reading to engine::Any (ints and floats by the same words, a
// repeated name replaces the first value, malformed structure gives null for the enclosing value,
// the same parse errors), but keeps "__type" objects as objects: ToAny applies their converters.
// A value shares ownership of its document's store, so it stays valid when the document goes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/meta/TypeRegistry.h"

namespace Ondrel {

enum class JsonKind : std::uint8_t { Null, Bool, Int, Float, String, Object, Array };

namespace detail {

struct JsonMember;

// 16 bytes: the payload, a length (string bytes, elements or members) and the kind. Strings of up
// to kShortText bytes (most names) are held in the node itself.
struct JsonNode {
    static constexpr std::size_t kShortText = 8;
    union {
        const char* text;
        char shortText[kShortText];
        const JsonNode* elements;
        const JsonMember* members;
        int integer;
        float number;
        bool boolean;
    };
    std::uint32_t size = 0;
    JsonKind kind = JsonKind::Null;

    JsonNode() : text(nullptr) {}
    std::string_view Text() const { return std::string_view(size <= kShortText ? shortText : text, size); }
};

struct JsonMember {
    JsonNode name;  // always a string
    JsonNode value;
};

// The blocks a document's values live in, freed together when the last value goes.
class JsonStore {
public:
    // The first block takes `expected` bytes; the next ones double.
    explicit JsonStore(std::size_t expected) : nextBlock_(expected < 1024 ? 1024 : expected) {}
    ~JsonStore();
    JsonStore(const JsonStore&) = delete;
    JsonStore& operator=(const JsonStore&) = delete;

    // `align` is a power of two up to 8 (new blocks start 8-aligned).
    void* Allocate(std::size_t bytes, std::size_t align) {
        std::size_t pad = (align - (reinterpret_cast<std::uintptr_t>(cursor_) & (align - 1))) & (align - 1);
        if (static_cast<std::size_t>(end_ - cursor_) < pad + bytes) {
            NewBlock(bytes);
            pad = 0;
        }
        char* p = cursor_ + pad;
        cursor_ = p + bytes;
        return p;
    }
    const char* CopyText(std::string_view text) {
        char* p = static_cast<char*>(Allocate(text.size(), 1));
        if (!text.empty()) std::memcpy(p, text.data(), text.size());
        return p;
    }
    // The same for a short text (at most 16 bytes) with 16 readable bytes at its start: one
    // fixed-size copy.
    const char* CopyShortText(const char* text, std::size_t n) {
        if (static_cast<std::size_t>(end_ - cursor_) < 16) return CopyText(std::string_view(text, n));
        char* p = cursor_;
        std::memcpy(p, text, 16);
        cursor_ += n;
        return p;
    }

    JsonNode root;

private:
    void NewBlock(std::size_t bytes);

    struct Block {
        Block* previous;
        std::size_t size;
    };
    Block* blocks_ = nullptr;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
    std::size_t nextBlock_;
};

}  // namespace detail

class JsonValue {
public:
    // Null.
    JsonValue() = default;

    JsonKind Kind() const { return node_ ? node_->kind : JsonKind::Null; }
    bool IsNull() const { return Kind() == JsonKind::Null; }
    bool IsObject() const { return Kind() == JsonKind::Object; }
    bool IsArray() const { return Kind() == JsonKind::Array; }
    bool IsString() const { return Kind() == JsonKind::String; }

    // The value as that kind; a value of another kind gives false, 0 or empty.
    bool AsBool() const { return Kind() == JsonKind::Bool && node_->boolean; }
    int AsInt() const { return Kind() == JsonKind::Int ? node_->integer : 0; }
    float AsFloat() const { return Kind() == JsonKind::Float ? node_->number : 0.f; }
    std::string_view AsString() const { return Kind() == JsonKind::String ? node_->Text() : std::string_view(); }

    // Elements of an array or members of an object (0 for the other kinds).
    std::size_t Size() const { return IsObject() || IsArray() ? node_->size : 0; }
    // The element at i of an array (null past the end).
    JsonValue operator[](std::size_t i) const;
    // A member's name and value by position (names are unique, in text order).
    std::string_view NameAt(std::size_t i) const;
    JsonValue ValueAt(std::size_t i) const;
    // The member's value by name; nullopt when the object has no such member.
    std::optional<JsonValue> Find(std::string_view name) const;

    // The plain value tree the reader gives for the same text (converters applied).
    engine::Any ToAny() const;

    const detail::JsonNode* Node() const { return node_; }

private:
    friend class JSONParser;
    JsonValue(std::shared_ptr<const detail::JsonStore> store, const detail::JsonNode* node)
        : store_(std::move(store)), node_(node) {}

    std::shared_ptr<const detail::JsonStore> store_;
    const detail::JsonNode* node_ = nullptr;
};

}  // namespace Ondrel
