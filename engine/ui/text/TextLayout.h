#pragma once
// Measured text layout: splits text (with rich-text tags when asked) into styled runs, breaks it
// into lines at spaces and line breaks (a word wider than the box breaks between characters),
// measures every run with the font of its script and places the lines in a box by the alignment.
// The drawing backend draws what this measures; best fit and auto-size search sizes with it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/text/FontLibrary.h"

namespace engine::ui {

struct TextSettings {
    std::string fontName;  // empty: the script's default font
    float fontSize = 14.f;
    bool bold = false;
    bool italic = false;
    bool richText = false;
    bool wrap = true;
    float lineSpacing = 1.f;
    Vector2 extents;  // the box; a width or height of 0 or less does not bound
    render::TextAnchor alignment = render::TextAnchor::UpperLeft;
};

// A piece of one line in one style; x from the line's start.
struct TextRun {
    std::string text;
    float size = 0.f;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    float x = 0.f;
    float width = 0.f;
};

// x, y: the line's top-left corner from the box's top-left corner (y grows downwards).
struct TextLine {
    std::vector<TextRun> runs;
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
    float ascent = 0.f;
    std::string Text() const;
};

struct TextLayoutResult {
    bool ok = false;
    std::string error;  // why nothing was measured (no font)
    Script script = Script::Latin;
    bool rightToLeft = false;
    float fontSize = 0.f;
    std::vector<TextLine> lines;
    float width = 0.f;   // the widest line
    float height = 0.f;  // all lines
    bool fitsWidth = true;
    bool fitsHeight = true;
    // Lines that end inside the box's height (all when the height does not bound).
    size_t visibleLineCount = 0;
    bool Fits() const { return ok && fitsWidth && fitsHeight; }
};

class TextLayout {
public:
    static TextLayoutResult Layout(std::string_view text, const TextSettings& settings);
};

}  // namespace engine::ui
