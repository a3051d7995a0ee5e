#pragma once
// Enumeration values as stored text: the member's registered name, and parsing back from a name or
// a decimal number (the forms the player state is written in).
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/meta/TypeRegistry.h"

namespace Vexo::Services {

// The member's name; the number when the value has no name.
template <class E>
std::string EnumName(E value) {
    static_assert(std::is_enum_v<E>);
    const auto number = static_cast<std::int64_t>(value);
    if (const engine::EnumInfo* info = engine::TypeOf<E>().Info().Enum()) {
        if (const std::string* name = info->NameOf(number)) return *name;
    }
    return std::to_string(number);
}

// A member's name (exact case) or a decimal number; false and `result` untouched otherwise.
template <class E>
bool TryParseEnum(std::string_view text, E& result) {
    static_assert(std::is_enum_v<E>);
    const engine::EnumInfo* info = engine::TypeOf<E>().Info().Enum();
    std::int64_t value = 0;
    if (!info || !info->TryParse(text, false, value)) return false;
    result = static_cast<E>(value);
    return true;
}

// Whether the value is one of the enumeration's named members.
template <class E>
bool IsNamedEnumValue(E value) {
    static_assert(std::is_enum_v<E>);
    const engine::EnumInfo* info = engine::TypeOf<E>().Info().Enum();
    return info && info->NameOf(static_cast<std::int64_t>(value)) != nullptr;
}

}  // namespace Vexo::Services
