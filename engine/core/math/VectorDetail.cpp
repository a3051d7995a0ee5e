#include "engine/core/math/VectorDetail.h"

#include <charconv>
#include <cmath>

#include "engine/core/base/Exceptions.h"

namespace engine::detail {

std::string FormatComponents(std::initializer_list<float> components, int decimals) {
    std::string out = "(";
    bool first = true;
    for (const float c : components) {
        if (!first) out += ", ";
        first = false;
        if (std::isnan(c)) {
            out += "NaN";
            continue;
        }
        if (std::isinf(c)) {
            out += c > 0 ? "Infinity" : "-Infinity";
            continue;
        }
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof(buf), c, std::chars_format::fixed, decimals);
        out.append(buf, res.ptr);
    }
    out += ")";
    return out;
}

void CheckComponentIndex(int index, int count, const char* typeName) {
    if (index < 0 || index >= count)
        throw ArgumentOutOfRangeException("index", std::string("Invalid ") + typeName + " index!");
}

}  // namespace engine::detail
