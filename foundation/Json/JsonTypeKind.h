#pragma once
// How the JSON reader and writer treat a requested type, worked out once per type from the registry,
// and the general conversion the reader applies to map keys and converter entries.
#include <cstdint>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"

namespace Ondrel {

class JSONCustomConverter;

enum class JsonTypeKind : std::uint8_t {
    Object,  // the universal object type
    Bool,
    Char,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    LongLong,
    ULongLong,
    Float,
    Double,
    String,
    Enum,
    Guid,
    Map,
    Sequence,
    Class,
    Other,  // nothing the reader can build (void, interfaces, types without a parameterless constructor)
};

struct JsonTypeTraits {
    JsonTypeKind kind = JsonTypeKind::Other;
    const engine::TypeInfo* info = nullptr;
    const JSONCustomConverter* converter = nullptr;
    // Public instance fields, the base class's first, as the writer lists them.
    std::vector<const engine::FieldInfo*> instanceFields;
};

// The traits of a type (cached; safe from any thread).
const JsonTypeTraits& TraitsOf(engine::TypeId type);

// The platform's general conversion between strings, booleans and numbers, as map keys need it.
// InvalidCastException for an impossible conversion, FormatException for text that does not read.
engine::Any ChangeType(const engine::Any& value, engine::TypeId target);

}  // namespace Ondrel
