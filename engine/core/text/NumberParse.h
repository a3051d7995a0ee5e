#pragma once
// Invariant number reading. Integers: optional white space, an optional sign, ASCII digits, optional white
// space. Floats and doubles add a decimal point, an exponent, ',' thousands separators in the integer part,
// "Infinity", "-Infinity" and "NaN"; a value beyond the type's range reads as an infinity.
// Try forms answer false and leave the output alone; the others throw engine::FormatException.
#include <concepts>
#include <cstdint>
#include <string_view>

namespace engine {

template <std::integral T>
bool TryParseInteger(std::string_view text, T& result);

bool TryParseInt(std::string_view text, int32_t& result);
bool TryParseInt64(std::string_view text, int64_t& result);
bool TryParseFloat(std::string_view text, float& result);
bool TryParseDouble(std::string_view text, double& result);

int32_t ParseInt(std::string_view text);
int64_t ParseInt64(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

// The white space number parsing skips at either end: tab, line feed, vertical tab, form feed, return, space.
constexpr bool IsNumberWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace engine
