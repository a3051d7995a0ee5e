/*
 * Parsing, text form and grid distance of an integer pair.
 */
#include "util/Extensions/Vector2i.h"

#include <cstdlib>

#include "engine/core/text/NumberParse.h"
#include "engine/core/text/Strings.h"

Vector2i::Vector2i(std::string_view text) {
    const auto pieces = engine::Split(text, ' ', engine::SplitOptions::RemoveEmptyEntries);
    // Empty pieces are dropped, so the two spaces written by ToString still give two pieces; on
    // any other count the members keep their initial zeros.
    if (pieces.size() != 2) return;
    if (!engine::TryParseInt(pieces[0], x)) x = 0;
    if (!engine::TryParseInt(pieces[1], y)) y = 0;
}

int Vector2i::Distance(const Vector2i& a, const Vector2i& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

std::string Vector2i::ToString() const {
    return std::to_string(x) + "  " + std::to_string(y);
}
