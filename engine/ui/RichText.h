#pragma once
// The rich-text tags labels understand: <color=#rrggbb[aa]> or <color=name>, <size=n>, <b>, <i>,
// <u>, <s>, <alpha=#aa> and their closing forms, and <br>. Text keeps its tags; drawing reads them.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math/Color.h"

namespace engine::ui {

class RichText {
public:
    // The text without the tags it knows (<br> becomes a line break); anything else stays as written.
    static std::string Strip(std::string_view text);
    // A colour as the tags write it: "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a plain name.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine::ui
