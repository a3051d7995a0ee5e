/*
 * Turns a string into measured, positioned lines of styled runs. Tags are first parsed away into
 * spans of one style, and the remaining text decides the script and so the font file. Layout then
 * cuts the spans into words, spaces and newlines and feeds them in text order to a LineBuilder,
 * which wraps them using widths from a Measurer. A last pass applies line spacing, aligns the
 * lines in the box and reports what fits. Without a font for the base style the result carries an
 * error and no lines.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <tuple>

#include "engine/core/text/Utf.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

namespace {

// Size, bold and italic choose the face to measure with; the color is just carried along to the
// runs.
struct Style {
    float size = 14.f;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
};

struct Span {
    std::string text;
    Style style;
};

// Setting bit 0x20 turns an ASCII capital into its small letter: 'B' 0x42 becomes 'b' 0x62. It
// would also equate pairs such as '[' and '{', so it suits the letter-only tag names compared
// here.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

// The whole string has to be a number: an empty one or "40x" gives nothing. from_chars takes no
// leading plus sign and ignores the locale.
std::optional<float> ParseNumber(std::string_view s) {
    float v = 0.f;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The size a <size=...> tag asks for: "40", "40px", "150%", "+10", "-10".
std::optional<float> ParseSize(std::string_view value, float base) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
    if (value.ends_with("px")) value.remove_suffix(2);
    // With a base of 20, "150%" gives 30, "+10" gives 30 and "-5" gives 15.
    if (value.ends_with('%')) {
        const auto n = ParseNumber(value.substr(0, value.size() - 1));
        return n ? std::optional<float>(base * *n / 100.f) : std::nullopt;
    }
    // A sign means a change from the base, so "-5" is not read as a negative size.
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        const auto n = ParseNumber(value.substr(1));
        if (!n) return std::nullopt;
        return value.front() == '+' ? base + *n : base - *n;
    }
    return ParseNumber(value);
}

// Splits text into spans of one style, applying the tags it knows and keeping the rest as text.
std::vector<Span> ParseSpans(std::string_view text, const TextSettings& settings) {
    Style base{settings.fontSize, settings.bold, settings.italic, std::nullopt};
    std::vector<Span> spans;
    if (!settings.richText) {
        // With rich text off, tags stay in the text as written and are measured with it.
        spans.push_back({std::string(text), base});
        return spans;
    }
    // Sizes and colors are stacks, so a closing tag returns to the enclosing value. Bold and
    // italic are depth counters: after one closing tag inside two nested bold tags the text is
    // still bold.
    std::vector<float> sizes;
    std::vector<std::optional<Color>> colors;
    int bold = 0, italic = 0;
    Style current = base;
    std::string pending;
    // Must run before the style changes, as the pending text belongs to the old one. The clear
    // puts the moved-from string back into a known state.
    auto flush = [&] {
        if (!pending.empty()) spans.push_back({std::move(pending), current});
        pending.clear();
    };
    auto restyle = [&] {
        current.size = sizes.empty() ? base.size : sizes.back();
        current.color = colors.empty() ? base.color : colors.back();
        current.bold = base.bold || bold > 0;
        current.italic = base.italic || italic > 0;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // A '<' with no '>' after it falls through and is kept as a character.
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                const bool closing = !tag.empty() && tag.front() == '/';
                if (closing) tag.remove_prefix(1);
                const size_t eq = tag.find('=');
                const std::string_view name = tag.substr(0, eq);
                const std::string_view value = eq == std::string_view::npos ? std::string_view() : tag.substr(eq + 1);
                bool known = true;
                if (EqualsIgnoreCase(name, "b")) {
                    flush();
                    // Held at zero so that a stray closing tag does not cancel the next opening
                    // one.
                    bold = std::max(0, bold + (closing ? -1 : 1));
                } else if (EqualsIgnoreCase(name, "i")) {
                    flush();
                    italic = std::max(0, italic + (closing ? -1 : 1));
                } else if (EqualsIgnoreCase(name, "size")) {
                    flush();
                    if (closing) {
                        if (!sizes.empty()) sizes.pop_back();
                    } else {
                        // Relative sizes build on the enclosing tag's size. A value that cannot be
                        // parsed pushes that same size again, so the closing tag still has its own
                        // entry to remove.
                        const float from = sizes.empty() ? base.size : sizes.back();
                        sizes.push_back(std::max(0.f, ParseSize(value, from).value_or(from)));
                    }
                } else if (EqualsIgnoreCase(name, "color")) {
                    flush();
                    if (closing) {
                        if (!colors.empty()) colors.pop_back();
                    } else {
                        colors.push_back(RichText::ParseColor(value));
                    }
                } else if (EqualsIgnoreCase(name, "br")) {
                    // No flush is needed as the style stays the same; Layout later splits at the
                    // newline.
                    pending += '\n';
                } else if (EqualsIgnoreCase(name, "u") || EqualsIgnoreCase(name, "s") ||
                           EqualsIgnoreCase(name, "alpha")) {
                    // Drawing only: no change to the measure.
                } else {
                    known = false;
                }
                if (known) {
                    restyle();
                    i = close + 1;
                    continue;
                }
            }
        }
        // For an unknown tag just the '<' is copied and scanning goes on behind it. In "a < b
        // <b>x</b>" the first '<' pairs with the first '>' and is not a known tag, yet the bold
        // tag inside is still found.
        pending += text[i++];
    }
    flush();
    return spans;
}

// Keeps the faces one text uses, all from the one file resolved for its script.
class Measurer {
public:
    Measurer(const TextSettings& s, Script script)
        : file_(FontLibrary::ResolveFile(s.fontName, script)), script_(script) {}

    std::shared_ptr<const FontFace> Face(const Style& style) {
        // Quarter-pixel key: 14.0 and 14.1 both give 56 and share a face. A null face is stored as
        // well, so a style without a font is looked up once per text.
        const auto key = std::make_tuple(static_cast<int>(style.size * 4.f + 0.5f), style.bold, style.italic);
        if (auto it = faces_.find(key); it != faces_.end()) return it->second;
        auto face = FontLibrary::Get(file_, style.size, style.bold, style.italic, script_);
        faces_.emplace(key, face);
        return face;
    }
    float Width(const Style& style, std::string_view text) {
        auto face = Face(style);
        return face ? face->MeasureWidth(text) : 0.f;
    }
    const std::string& File() const { return file_; }

private:
    std::string file_;
    Script script_;
    std::map<std::tuple<int, bool, bool>, std::shared_ptr<const FontFace>> faces_;
};

// Marks that attach to the letter before them (Latin accents, Thai vowels and tones, Devanagari
// signs, Arabic vowel marks).
bool IsCombiningMark(char32_t c) {
    // U+200D, the zero width joiner, is included so that it stays with the letter before it.
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x0900 && c <= 0x0903) || (c >= 0x093A && c <= 0x094F) ||
           (c >= 0x0951 && c <= 0x0957) || (c >= 0x0962 && c <= 0x0963) || (c >= 0x064B && c <= 0x065F) ||
           c == 0x0670 || c == 0x200D;
}

// The part of a word inside one span. A word whose second half is bold has two pieces, and
// wrapping moves them together.
struct Piece {
    size_t span;
    std::string text;
};

// Builds lines from calls made in text order, ending with SetEndsWithNewline and one call to Done,
// which moves the lines out. It refers to the caller's spans and measurer, so both must outlive
// it. A maximum width of 0 means no wrapping.
class LineBuilder {
public:
    LineBuilder(const std::vector<Span>& spans, Measurer& measurer, const TextSettings& settings)
        : spans_(spans),
          m_(measurer),
          maxWidth_(settings.wrap && settings.extents.x > 0.f ? settings.extents.x : 0.f) {}

    // Spaces wait here until the next word shows whether they are written or vanish at a wrap.
    void Space(size_t span) { spaces_.push_back(span); }
    void Newline() {
        Finish();
        atTextLineStart_ = true;
    }
    void Word(std::vector<Piece> word) {
        float wordWidth = 0.f;
        // Each piece is measured in its own style, as a word may change size or weight midway.
        for (const Piece& p : word) wordWidth += m_.Width(spans_[p.span].style, p.text);
        float spaceWidth = 0.f;
        for (size_t s : spaces_) spaceWidth += m_.Width(spans_[s].style, " ");
        // With a maximum of 100, a line at 70, a space of 5 and a word of 30 make 105, so the word
        // moves to the next line. An empty line is not ended here, or a word wider than the box
        // would leave a blank line above it.
        if (maxWidth_ > 0.f && !line_.runs.empty() && line_.width + spaceWidth + wordWidth > maxWidth_) {
            Finish();
            spaces_.clear();  // the spaces at a wrap go with it
            spaceWidth = 0.f;
        }
        if (line_.runs.empty() && !atTextLineStart_) spaces_.clear();
        for (size_t s : spaces_) Append(s, " ");
        spaces_.clear();
        // Tested again because the word may be too wide even for a fresh line.
        if (maxWidth_ > 0.f && line_.width + wordWidth > maxWidth_) {
            BreakWord(word);
        } else {
            for (const Piece& p : word) Append(p.span, p.text);
        }
        atTextLineStart_ = false;
    }
    std::vector<TextLine> Done(size_t lastSpan) {
        for (size_t s : spaces_) Append(s, " ");
        spaces_.clear();
        // Empty text still yields one line, and "a\n" yields two, the second empty but with a
        // height.
        if (!line_.runs.empty() || lines_.empty() || endsWithNewline_) Finish(lastSpan);
        return std::move(lines_);
    }
    void SetEndsWithNewline(bool v) { endsWithNewline_ = v; }

private:
    void Append(size_t span, std::string_view text) {
        const Style& style = spans_[span].style;
        const float w = m_.Width(style, text);
        // Text of the same span joins the last run, which is then measured whole: kerning and
        // shaping can make the joined width differ from the sum of its parts. Another span, or an
        // empty line, starts a new run at the current line width.
        if (!line_.runs.empty() && lastSpan_ == span) {
            TextRun& run = line_.runs.back();
            run.text += text;
            run.width = m_.Width(style, run.text);
            line_.width = run.x + run.width;
        } else {
            TextRun run;
            run.text = std::string(text);
            run.size = style.size;
            run.bold = style.bold;
            run.italic = style.italic;
            run.color = style.color;
            run.x = line_.width;
            run.width = w;
            line_.width += w;
            line_.runs.push_back(std::move(run));
        }
        lastSpan_ = span;
        Measure(span);
    }
    // A line is as tall as the tallest face on it, so one large word raises the whole line.
    void Measure(size_t span) {
        if (auto face = m_.Face(spans_[span].style)) {
            line_.height = std::max(line_.height, face->LineSkip());
            line_.ascent = std::max(line_.ascent, face->Ascent());
        }
    }
    // Puts a word that does not fit on a line of its own between characters.
    void BreakWord(const std::vector<Piece>& word) {
        for (const Piece& p : word) {
            const Style& style = spans_[p.span].style;
            size_t pos = 0;
            while (pos < p.text.size()) {
                size_t next = pos;
                DecodeUtf8(p.text, next);
                // A letter keeps its combining marks: never break between them.
                while (next < p.text.size()) {
                    // Looks ahead with a copy of the position and moves on only when the next
                    // character is a mark.
                    size_t after = next;
                    if (!IsCombiningMark(DecodeUtf8(p.text, after))) break;
                    next = after;
                }
                const std::string_view glyph = std::string_view(p.text).substr(pos, next - pos);  // a cluster
                // With a maximum of 50 and clusters 20 wide, a line takes two and the third starts
                // the next. The test for runs puts at least one cluster on a line, even one wider
                // than the box.
                if (!line_.runs.empty() && line_.width + m_.Width(style, glyph) > maxWidth_) Finish();
                Append(p.span, glyph);
                pos = next;
            }
        }
    }
    void Finish(std::optional<size_t> spanForEmpty = std::nullopt) {
        // An empty line has no text to take its height from, so it uses the given span's face or
        // that of the last text written.
        if (line_.runs.empty()) Measure(spanForEmpty.value_or(lastSpan_));
        lines_.push_back(std::move(line_));
        line_ = TextLine{};
    }

    const std::vector<Span>& spans_;
    Measurer& m_;
    float maxWidth_;
    TextLine line_;
    std::vector<TextLine> lines_;
    std::vector<size_t> spaces_;
    size_t lastSpan_ = 0;
    bool atTextLineStart_ = true;
    bool endsWithNewline_ = false;
};

}  // namespace

// Spaces dropped at a wrap and the newlines themselves are in no run, so joining the lines does
// not restore the source text.
std::string TextLine::Text() const {
    std::string out;
    for (const TextRun& r : runs) out += r.text;
    return out;
}

TextLayoutResult TextLayout::Layout(std::string_view text, const TextSettings& settings) {
    TextLayoutResult result;
    result.fontSize = settings.fontSize;
    const std::vector<Span> parsed = ParseSpans(text, settings);
    // The script is detected without the tags, once for the whole text: mixed text is measured
    // with the font of its first script outside Latin.
    std::string plain;
    for (const Span& s : parsed) plain += s.text;
    result.script = FontLibrary::DetectScript(plain);
    result.rightToLeft = FontLibrary::IsRightToLeft(result.script);
    Measurer measurer(settings, result.script);
    Style baseStyle{settings.fontSize, settings.bold, settings.italic, std::nullopt};
    // Returns before `ok` is set; FitsLabel in LabelLayout relies on that.
    if (!measurer.Face(baseStyle)) {
        result.error = "no font to measure with ('" + measurer.File() + "' cannot be opened)";
        return result;
    }
    std::vector<Span> spans = parsed;
    // Gives the builder a span to take an empty line's height from, as it looks up spans by index.
    if (spans.empty()) spans.push_back({"", baseStyle});

    LineBuilder builder(spans, measurer, settings);
    std::vector<Piece> word;
    auto endWord = [&] {
        if (!word.empty()) builder.Word(std::move(word));
        word.clear();
    };
    for (size_t si = 0; si < spans.size(); ++si) {
        const std::string& t = spans[si].text;
        size_t start = 0;
        // Runs one step past the end to store the span's last piece. The word is not ended there,
        // so it can go on in the next span.
        for (size_t i = 0; i <= t.size(); ++i) {
            const bool end = i == t.size();
            const char c = end ? '\0' : t[i];
            if (!end && c != ' ' && c != '\n' && c != '\r') continue;
            if (i > start) {
                // A carriage return ends a piece but adds neither space nor newline, so "a\r\nb"
                // breaks once and "a\rb" is joined back into "ab" here.
                if (!word.empty() && word.back().span == si)
                    word.back().text += t.substr(start, i - start);
                else
                    word.push_back({si, t.substr(start, i - start)});
            }
            start = i + 1;
            if (end) break;
            if (c == ' ') {
                endWord();
                builder.Space(si);
            } else if (c == '\n') {
                endWord();
                builder.Newline();
            }
        }
    }
    endWord();
    builder.SetEndsWithNewline(!plain.empty() && plain.back() == '\n');
    result.lines = builder.Done(spans.size() - 1);

    const float boxW = settings.extents.x, boxH = settings.extents.y;
    const int anchor = static_cast<int>(settings.alignment);
    // Counts on the anchors being numbered row by row, three to a row: value 5 gives column 2 and
    // row 1, so ax = 1 (right) and ay = 0.5 (middle).
    const float ax = static_cast<float>(anchor % 3) * 0.5f, ay = static_cast<float>(anchor / 3) * 0.5f;
    for (TextLine& line : result.lines) {
        // Spacing scales the height before it is summed, so it affects the fit and the vertical
        // alignment too.
        line.height *= settings.lineSpacing;
        result.width = std::max(result.width, line.width);
        result.height += line.height;
    }
    // Negative when the text is taller than the box: 80 in a box of 50, centered, starts at -15
    // and sticks out equally at both ends.
    const float top = boxH > 0.f ? (boxH - result.height) * ay : 0.f;
    float y = top;
    for (TextLine& line : result.lines) {
        line.x = boxW > 0.f ? (boxW - line.width) * ax : 0.f;
        line.y = y;
        y += line.height;
        // Counted from the top of the text block, so the alignment does not change it: lines of 20
        // in a box of 50 end at 20, 40 and 60, and two are visible.
        if (boxH <= 0.f || line.y - top + line.height <= boxH + 0.01f) ++result.visibleLineCount;
    }
    // Absorbs float rounding, so that a box just as wide as its text still counts as fitting.
    constexpr float kSlack = 0.01f;
    result.fitsWidth = boxW <= 0.f || result.width <= boxW + kSlack;
    result.fitsHeight = boxH <= 0.f || result.height <= boxH + kSlack;
    result.ok = true;
    return result;
}

}  // namespace engine::ui
