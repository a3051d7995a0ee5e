#pragma once
// "Missing" for the list helpers: a null pointer or smart pointer, or a Ref whose object has
// been destroyed. Values that cannot be null are never missing.
#include <cstddef>

namespace ExtensionDetail {

template <class T>
bool IsMissing(const T& value) {
    if constexpr (requires { value == nullptr; })
        return value == nullptr;
    else
        return false;
}

}  // namespace ExtensionDetail
