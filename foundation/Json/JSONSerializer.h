#pragma once
// The writer: compact JSON text (no white space) of plain values, registered classes (public instance
// fields that are not null, in the type's field order), lists, arrays, maps in their key order (number
// keys bare), enumerations as numbers (or names while SerializeEnumAsString is set), GUIDs as strings,
// floats in their shortest round-trip text and values with a converter as the converter's map.
// Strings escape every code unit outside 32..126 as \uxxxx (lower-case hex), so the text is ASCII.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Json/JsonCollections.h"
#include "foundation/Json/JsonDocument.h"

namespace Ondrel {

class JSONSerializer {
public:
    // Enumerations are written by name while set; every Serialize resets it to false when it ends.
    static std::atomic<bool> SerializeEnumAsString;

    static std::string Serialize(const engine::Any& value);
    static std::string Serialize(const char* value) {
        return Serialize(value ? engine::Any(std::string(value)) : engine::Any());
    }
    static std::string Serialize(std::string_view value) { return Serialize(engine::Any(std::string(value))); }
    static std::string Serialize(const JsonObject& value);
    static std::string Serialize(const JsonArray& value);
    // A document value, as the plain value it reads as would be written ("__type" objects as maps).
    static std::string Serialize(const JsonValue& value);
    template <class T>
    static std::string Serialize(const T& value) {
        if constexpr (engine::detail::IsSharedPtr<T>::value) {
            return Serialize(engine::Any(engine::ObjectPtr::From(value)));
        } else {
            // The writer finds a held value's type by its native identity: make sure the registry has
            // seen it, or a list nobody named before would be written as null.
            if constexpr (std::is_class_v<T> && !std::is_same_v<T, engine::Any>) (void)engine::TypeOf<T>();
            return Serialize(engine::Any(value));
        }
    }

    // Appends the shortest text that reads back to the same value, as the "R" format writes it
    // ("1E-05", "1E+15", "0.1", "-0"); exposed for the tests and the benchmark.
    static void AppendRoundTrip(std::string& out, float value);
    static void AppendRoundTrip(std::string& out, double value);

private:
    // The output text: grown in large steps and written through a length, so that appending a
    // character is a compare and a store.
    class TextBuffer {
    public:
        void reserve(std::size_t n) {
            if (text_.size() < n) text_.resize(n);
        }
        [[gnu::always_inline]] void operator+=(char c) {
            if (used_ == text_.size()) Grow(1);
            text_[used_++] = c;
        }
        [[gnu::always_inline]] void append(const char* p, std::size_t n) {
            if (used_ + n > text_.size()) Grow(n);
            std::memcpy(text_.data() + used_, p, n);
            used_ += n;
        }
        // Room for n more characters written through the returned cursor, then Commit(cursor).
        [[gnu::always_inline]] char* Open(std::size_t n) {
            if (used_ + n > text_.size()) Grow(n);
            return text_.data() + used_;
        }
        void Commit(const char* cursor) { used_ = static_cast<std::size_t>(cursor - text_.data()); }
        void append(const char* begin, const char* end) { append(begin, static_cast<std::size_t>(end - begin)); }
        // A literal: a fixed-size copy the compiler writes inline.
        template <std::size_t N>
        [[gnu::always_inline]] void operator+=(const char (&literal)[N]) {
            char* out = Open(N - 1);
            std::memcpy(out, literal, N - 1);
            used_ += N - 1;
        }
        std::size_t size() const { return used_; }
        std::string_view View() const { return std::string_view(text_.data(), used_); }
        // Writes into `storage` (keeping its capacity) until Release hands it back.
        void Adopt(std::string&& storage) {
            text_ = std::move(storage);
            used_ = 0;
        }
        std::string Release() { return std::move(text_); }
        // The text itself, cut to its length (the buffer goes with it).
        std::string TakeText() {
            text_.resize(used_);
            used_ = 0;
            return std::move(text_);
        }

    private:
        // Out of line, so that the appends stay a compare and a store where they are inlined.
        [[gnu::noinline]] void Grow(std::size_t n) { text_.resize(std::max(text_.size() * 2, used_ + n)); }
        std::string text_;
        std::size_t used_ = 0;
    };

    explicit JSONSerializer(bool enumsAsNames) : enumsAsNames_(enumsAsNames) {}
    static bool TakeEnumFlag();
    template <class F>
    static std::string Write(F&& write);

    void SerializeValue(const engine::Any& value) { SerializeHeld(value, value.type()); }
    void SerializeHeld(const engine::Any& value, const std::type_info& held);
    // A member of an object or array: the scalar kinds written in place, the rest by SerializeHeld.
    inline void SerializeMember(const engine::Any& value);
    void SerializeTyped(const engine::Any& value, engine::TypeId declared);
    void SerializeInstance(const void* instance, const engine::TypeInfo& info);
    void SerializeObject(const JsonObject& map);
    void SerializeArray(const JsonArray& array);
    void SerializeNode(const detail::JsonNode& node);
    void SerializeString(std::string_view text);
    using DirectWriter = void (*)(JSONSerializer&, const void*);
    static DirectWriter FindDirectWriter(engine::TypeId type);
    template <class C>
    void SerializeDirect(const void* container);
    void SerializeBool(bool value);
    template <class I>
    void SerializeInteger(I value);
    template <class F>
    void SerializeRoundTrip(F value);

    bool enumsAsNames_;
    TextBuffer builder;
};

}  // namespace Ondrel
