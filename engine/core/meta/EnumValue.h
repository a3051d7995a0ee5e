#pragma once
// An enumeration value with its type, compared by both: values of different enumerations never match
// even when their numbers do.
#include <cstdint>
#include <string>

#include "engine/core/meta/TypeId.h"

namespace engine {

struct EnumValue {
    TypeId type;
    std::int64_t value = 0;

    template <class E>
    static EnumValue Of(E e) {
        static_assert(std::is_enum_v<E>);
        return EnumValue{TypeOf<E>(), static_cast<std::int64_t>(e)};
    }
    template <class E>
    bool Is() const {
        return type == TypeOf<E>();
    }
    template <class E>
    E As() const {
        return static_cast<E>(value);
    }
    // The member's name (flags: names joined by ", "), else the number.
    std::string ToString() const;

    friend bool operator==(const EnumValue& a, const EnumValue& b) { return a.type == b.type && a.value == b.value; }
    std::size_t Hash() const { return type.Hash() * 31 + std::hash<std::int64_t>()(value); }
};

}  // namespace engine

template <>
struct std::hash<engine::EnumValue> {
    std::size_t operator()(const engine::EnumValue& v) const { return v.Hash(); }
};
