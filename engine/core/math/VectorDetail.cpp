/*
 * Turns floats into locale-independent text and guards component indices for the vector types;
 * FormatComponents formats each value through FormatFloat.
 */
#include "engine/core/math/VectorDetail.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/base/Exceptions.h"

namespace engine::detail {

std::string FormatFloat(float value, int decimals) {
    // Handled first because to_chars would write its own spellings, such as "nan" and "inf".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The largest float has 39 integer digits, so sign and point leave room for 23 decimals;
    // beyond that the result is "?".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::fixed, decimals);
    return res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("?");
}

std::string FormatComponents(std::initializer_list<float> components, int decimals) {
    std::string out = "(";
    bool first = true;
    for (const float c : components) {
        if (!first) out += ", ";
        first = false;
        out += FormatFloat(c, decimals);
    }
    out += ")";
    return out;
}

void CheckComponentIndex(int index, int count, const char* typeName) {
    if (index < 0 || index >= count)
        throw ArgumentOutOfRangeException("index", std::string("Invalid ") + typeName + " index!");
}

}  // namespace engine::detail
