#pragma once
// The value behaviour shared by the screen and popup id keys: ordinal, case-sensitive equality of the
// id string, a hash of it (0 without one), and conversion to and from the string.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/meta/ObjectPtr.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit {

template <class Self>
class ItemDefinition {
public:
    const std::string& Id() const { return static_cast<const Self&>(*this).IdString(); }
    operator const std::string&() const { return Id(); }

    // Typed form: an empty other key is unequal, the same key is equal, else the ids decide.
    bool Equals(const Self* other) const {
        if (!other) return false;
        if (other == static_cast<const Self*>(this)) return true;
        return Id() == other->Id();
    }
    // General form: only a key of exactly this class with the same id is equal.
    bool Equals(const engine::ObjectPtr& other) const {
        if (!other) return false;
        if (other.Get() == static_cast<const void*>(static_cast<const Self*>(this))) return true;
        if (other.Type() != engine::TypeOf<Self>()) return false;
        return Id() == static_cast<const Self*>(other.Get())->Id();
    }
    size_t GetHashCode() const { return Id().empty() ? 0 : std::hash<std::string>{}(Id()); }

    friend bool operator==(const Self& a, const Self& b) { return a.Id() == b.Id(); }
    // Ordinal order, so the keys can index the authored tables.
    friend bool operator<(const Self& a, const Self& b) { return a.Id() < b.Id(); }
};

}  // namespace Modules::UiKit
