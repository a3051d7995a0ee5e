#pragma once
// An enumeration's values from the type registry, in the platform's order (by unsigned value), and
// the platform's version number read from text.
#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "util/Extensions/Version.h"

struct BaseExtension {
    // Empty for an enumeration that was never registered.
    template <class T>
    requires std::is_enum_v<T>
    static std::vector<T> GetEnumValues() {
        std::vector<T> values;
        if (const engine::EnumInfo* info = engine::TypeOf<T>().Info().Enum())
            for (const auto& entry : info->Entries()) values.push_back(static_cast<T>(entry.value));
        // The platform orders by the value's unsigned bits, so negative members come last.
        using Bits = std::make_unsigned_t<std::underlying_type_t<T>>;
        std::stable_sort(values.begin(), values.end(),
                         [](T a, T b) { return static_cast<Bits>(a) < static_cast<Bits>(b); });
        return values;
    }

    // Two to four dotted numbers; malformed text throws as Version::Parse does.
    static Version ToVersion(std::string_view text) { return Version::Parse(text); }
};
