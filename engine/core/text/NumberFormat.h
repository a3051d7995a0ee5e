#pragma once
// Culture-aware number writing with the usual composite-format specifiers.
// Standard forms: "D2" (integers), "X2"/"x" (integers, two's complement of the value's own width), "F2"/"f10",
// "N0" (grouped), "E3", "P1", "G"/"G17", "R" (shortest text that reads back to the same float or double).
// Anything else is a custom pattern: "0", "#.#", "0.0", "#,##0", "0%", sections "0;(0);zero", 'literals'.
// An empty format is the default text: decimal for integers, the "R" form for floats and doubles.
//
// Rounding rule, pinned: fixed, percent, exponential and custom forms round the value's decimal digits half
// away from zero, and a double is first taken to 15 significant digits (a float to 7), so 2.5 gives "3"
// with "0" and 1.949f gives "1.9" with "#.#". "G<n>" and "R" use the correctly rounded digits instead.
// A negative value that rounds to zero prints without its sign in fixed and custom forms; "R" keeps "-0".
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/text/NumberCulture.h"

namespace engine {

namespace detail {
std::string FormatSignedInteger(int64_t value, int bitWidth, std::string_view format, const NumberCulture& culture);
std::string FormatUnsignedInteger(uint64_t value, int bitWidth, std::string_view format, const NumberCulture& culture);
}  // namespace detail

// Throws engine::FormatException on an invalid specifier (e.g. "D2" on a double, "R" on an integer).
std::string FormatNumber(double value, std::string_view format = {},
                         const NumberCulture& culture = NumberCulture::Invariant());
std::string FormatNumber(float value, std::string_view format = {},
                         const NumberCulture& culture = NumberCulture::Invariant());

template <class T>
concept NumberIntegral = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <NumberIntegral T>
std::string FormatNumber(T value, std::string_view format = {},
                         const NumberCulture& culture = NumberCulture::Invariant()) {
    constexpr int bits = static_cast<int>(sizeof(T) * 8);
    if constexpr (std::is_signed_v<T>) {
        return detail::FormatSignedInteger(static_cast<int64_t>(value), bits, format, culture);
    } else {
        return detail::FormatUnsignedInteger(static_cast<uint64_t>(value), bits, format, culture);
    }
}

}  // namespace engine
