#pragma once
// Field lookups through the class chain and the differences between two objects' marked fields,
// as SerializedField entries that can be stored and applied later.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Serialization/SerializedField.h"

namespace Serialization {

// Which fields a lookup sees. The registry records no access levels, so every registered field counts
// as both Public and NonPublic; Instance and Static choose between instance and class-level fields.
enum class BindingFlags : int32_t {
    Default = 0,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
};
constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(BindingFlags flags, BindingFlags flag) {
    return (static_cast<int32_t>(flags) & static_cast<int32_t>(flag)) != 0;
}
inline constexpr BindingFlags kInstanceFields = BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic;

class SerializeUtility {
public:
    // Field name to current value, in field order.
    using FieldTable = std::vector<std::pair<std::string, engine::Any>>;

    // The first field of that name on the type, then on its base types in turn; null when none.
    static const engine::FieldInfo* GetDeepField(engine::TypeId type, std::string_view name,
                                                 BindingFlags flags = kInstanceFields);
    // The fields of the type and of each base in turn (the type's own first), without those marked
    // NonSerializedAttribute.
    static std::vector<const engine::FieldInfo*> GetDeepFields(engine::TypeId type,
                                                               BindingFlags flags = kInstanceFields);

    // Every instance field carrying `attribute` (or a derived attribute) with its current value; each
    // name once, the most derived class's field first. No attribute gives an empty table.
    static FieldTable FindFields(const engine::ObjectPtr& engineObject, engine::TypeId attribute = {});
    static FieldTable FindFields(const void* object, engine::TypeId type, engine::TypeId attribute = {});

    // The marked fields whose JSON text differs between the two objects (names found in both), with
    // the instance's value, in the instance table's order. Each difference is logged as "name : value".
    static std::vector<SerializedField> DiffFields(const engine::ObjectPtr& original, const engine::ObjectPtr& instance,
                                                   engine::TypeId attribute = {});
};

}  // namespace Serialization
