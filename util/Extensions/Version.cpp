/*
 * Turns dotted text into a version and back. Parse splits first, checks the number of parts, then
 * converts them from left to right, so the first bad part decides which exception is thrown.
 */
#include "util/Extensions/Version.h"

#include <cstdint>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "engine/core/text/NumberParse.h"

Version Version::Parse(std::string_view input) {
    std::vector<std::string_view> parts;
    // Adjacent, leading or trailing dots yield empty parts that still count: "1." has two parts
    // and passes the count check.
    for (size_t start = 0;;) {
        const size_t dot = input.find('.', start);
        parts.push_back(input.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4)
        throw engine::ArgumentException("Version string portion was too short or too long.", "input");
    // Parts not given keep -1, so "1.2" ends as 1, 2, -1, -1.
    int values[4] = {0, 0, -1, -1};
    for (size_t i = 0; i < parts.size(); ++i) {
        int32_t value = 0;
        if (!engine::TryParseInt(parts[i], value))
            throw engine::FormatException("Input string was not in a correct format.");
        if (value < 0)
            throw engine::ArgumentOutOfRangeException("version",
                                                      "Version's parameters must be greater than or equal to zero.");
        values[i] = value;
    }
    return Version{values[0], values[1], values[2], values[3]};
}

std::string Version::ToString() const {
    std::string text = std::to_string(Major) + "." + std::to_string(Minor);
    if (Build >= 0) text += "." + std::to_string(Build);
    // Revision needs a Build before it, since written alone it would read back as the build.
    if (Build >= 0 && Revision >= 0) text += "." + std::to_string(Revision);
    return text;
}
