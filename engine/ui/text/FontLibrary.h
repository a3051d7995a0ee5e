#pragma once
// Fonts for measuring text, through SDL2_ttf (FreeType, shaped by HarfBuzz). A font per script:
// Latin (and Arabic, shaped right to left) from DejaVu Sans, Thai from Garuda, Devanagari from
// Lohit Devanagari, at the paths the setup command installs. A label's font name picks a
// registered font, a content font ("Fonts/X" is content/Fonts/X.ttf) or a file path; an unknown
// name falls back to its script's font with a warning. A font that cannot be opened is logged
// once and measures nothing (layout reports the error).
#include <memory>
#include <string>
#include <string_view>

namespace engine::ui {

enum class Script { Latin, Thai, Devanagari, Arabic };

// One opened font at one size and style. Sizes are pixels, in quarter-pixel steps.
class FontFace {
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    float Size() const { return size_; }
    // Distance between baselines of consecutive lines.
    float LineSkip() const;
    float Ascent() const;
    float Descent() const;
    // The advance width of a run of UTF-8 text, shaped.
    float MeasureWidth(std::string_view text) const;
    // The SDL2_ttf font (TTF_Font*), for the drawing backend.
    void* NativeHandle() const { return font_; }

private:
    friend class FontLibrary;
    FontFace(void* font, float size) : font_(font), size_(size) {}
    void* font_;
    float size_;
};

class FontLibrary {
public:
    // The dominant script of a text: the first letter outside Latin that one of the fonts covers.
    static Script DetectScript(std::string_view utf8);
    static bool IsRightToLeft(Script script) { return script == Script::Arabic; }
    // The file for a font name and script (see the header comment).
    static std::string ResolveFile(std::string_view fontName, Script script);
    // Registers (or replaces) a named font file, or the default file of a script ("Latin", "Thai",
    // "Devanagari", "Arabic").
    static void SetFontFile(std::string name, std::string path);
    // The font, cached; null (logged once per file) when the file cannot be opened.
    static std::shared_ptr<const FontFace> Get(const std::string& file, float pixelSize, bool bold, bool italic,
                                               Script script);
    // Drops the cached fonts.
    static void Clear();
};

}  // namespace engine::ui
