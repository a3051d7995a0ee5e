#pragma once
// The writer: compact JSON text (no white space) of plain values, registered classes (public instance
// fields that are not null, in the type's field order), lists, arrays, maps in their key order (number
// keys bare), enumerations as numbers (or names while SerializeEnumAsString is set), GUIDs as strings,
// floats in their shortest round-trip text and values with a converter as the converter's map.
// Strings escape every code unit outside 32..126 as \uxxxx (lower-case hex), so the text is ASCII.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Json/JsonCollections.h"

namespace Ondrel {

class JSONSerializer {
public:
    // Enumerations are written by name while set; every Serialize resets it to false when it ends.
    static std::atomic<bool> SerializeEnumAsString;

    static std::string Serialize(const engine::Any& value);
    static std::string Serialize(const char* value) { return Serialize(value ? engine::Any(std::string(value)) : engine::Any()); }
    static std::string Serialize(std::string_view value) { return Serialize(engine::Any(std::string(value))); }
    static std::string Serialize(const JsonObject& value);
    static std::string Serialize(const JsonArray& value);
    template <class T>
    static std::string Serialize(const T& value) {
        if constexpr (engine::detail::IsSharedPtr<T>::value) {
            return Serialize(engine::Any(engine::ObjectPtr::From(value)));
        } else {
            return Serialize(engine::Any(value));
        }
    }

    // Appends the shortest text that reads back to the same value, as the "R" format writes it
    // ("1E-05", "1E+15", "0.1", "-0"); exposed for the tests and the benchmark.
    static void AppendRoundTrip(std::string& out, float value);
    static void AppendRoundTrip(std::string& out, double value);

private:
    explicit JSONSerializer(bool enumsAsNames) : enumsAsNames_(enumsAsNames) {}
    static bool TakeEnumFlag();
    template <class F>
    static std::string Write(F&& write);

    void SerializeValue(const engine::Any& value);
    void SerializeTyped(const engine::Any& value, engine::TypeId declared);
    void SerializeInstance(const void* instance, const engine::TypeInfo& info);
    void SerializeObject(const JsonObject& map);
    void SerializeArray(const JsonArray& array);
    void SerializeString(std::string_view text);
    template <class I>
    void SerializeInteger(I value);

    bool enumsAsNames_;
    std::string builder;
};

}  // namespace Ondrel
