#pragma once
// A single-pass reader of the "guids" text (one JSON object of GUID -> path) straight into the
// table: no value tree is built, so a large table reads in n log n. The text must be strict JSON;
// members whose value is not a string are skipped and counted. Anything malformed, a NUL byte
// included, leaves the table empty and names what was wrong.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace Modules::General::HelperClasses {

class GuidTableReader {
public:
    struct Result {
        std::map<std::string, std::string> table;
        std::size_t skipped = 0;  // members whose value was not a string
        std::string error;        // empty when the text was read
        bool IsRead() const { return error.empty(); }
    };

    static Result Read(std::string_view text);

    // Nesting deeper than this inside a skipped value is refused.
    static constexpr int MaxDepth = 512;
};

}  // namespace Modules::General::HelperClasses
