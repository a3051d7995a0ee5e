/*
 * Turns Arabic text in reading order into a string that a plain left-to-right label can draw.
 * Shape decodes the UTF-8, ShapeLetters chooses the form of each letter from its neighbours, and
 * Visual reverses the result. The order of these steps matters, because joins are worked out from
 * base letters in reading order, which are gone once the text is shaped and reversed. The only
 * state is a constant table built on first use.
 */
#include "consent/ArabicShaping.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/text/Strings.h"
#include "engine/core/text/Utf.h"

namespace {

using Text = std::u32string;

// Presentation forms of a letter: isolated, final, initial, medial. A right-joining letter (it joins
// only the letter before it) has no initial or medial form.
struct Forms {
    // 0 means the letter lacks that form. Hamza (0x0621) has only the isolated one, so it joins on
    // neither side.
    char32_t isolated, final, initial, medial;
    bool JoinsNext() const { return initial != 0; }
};

const std::map<char32_t, Forms>& FormsTable() {
    // Never changed after it is built, so the pointers FormsOf returns stay valid. The keys are
    // base letters, so look a letter up before it is shaped.
    static const std::map<char32_t, Forms> table = {
        {0x0621, {0xFE80, 0, 0, 0}},
        {0x0622, {0xFE81, 0xFE82, 0, 0}},
        {0x0623, {0xFE83, 0xFE84, 0, 0}},
        {0x0624, {0xFE85, 0xFE86, 0, 0}},
        {0x0625, {0xFE87, 0xFE88, 0, 0}},
        {0x0626, {0xFE89, 0xFE8A, 0xFE8B, 0xFE8C}},
        {0x0627, {0xFE8D, 0xFE8E, 0, 0}},
        {0x0628, {0xFE8F, 0xFE90, 0xFE91, 0xFE92}},
        {0x0629, {0xFE93, 0xFE94, 0, 0}},
        {0x062A, {0xFE95, 0xFE96, 0xFE97, 0xFE98}},
        {0x062B, {0xFE99, 0xFE9A, 0xFE9B, 0xFE9C}},
        {0x062C, {0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0}},
        {0x062D, {0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4}},
        {0x062E, {0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8}},
        {0x062F, {0xFEA9, 0xFEAA, 0, 0}},
        {0x0630, {0xFEAB, 0xFEAC, 0, 0}},
        {0x0631, {0xFEAD, 0xFEAE, 0, 0}},
        {0x0632, {0xFEAF, 0xFEB0, 0, 0}},
        {0x0633, {0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4}},
        {0x0634, {0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8}},
        {0x0635, {0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC}},
        {0x0636, {0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0}},
        {0x0637, {0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4}},
        {0x0638, {0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8}},
        {0x0639, {0xFEC9, 0xFECA, 0xFECB, 0xFECC}},
        {0x063A, {0xFECD, 0xFECE, 0xFECF, 0xFED0}},
        {0x0640, {0x0640, 0x0640, 0x0640, 0x0640}},  // tatweel joins both sides and keeps its shape
        {0x0641, {0xFED1, 0xFED2, 0xFED3, 0xFED4}},
        {0x0642, {0xFED5, 0xFED6, 0xFED7, 0xFED8}},
        {0x0643, {0xFED9, 0xFEDA, 0xFEDB, 0xFEDC}},
        {0x0644, {0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0}},
        {0x0645, {0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4}},
        {0x0646, {0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8}},
        {0x0647, {0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC}},
        {0x0648, {0xFEED, 0xFEEE, 0, 0}},
        {0x0649, {0xFEEF, 0xFEF0, 0, 0}},
        {0x064A, {0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4}},
        {0x067E, {0xFB56, 0xFB57, 0xFB58, 0xFB59}},
        {0x0686, {0xFB7A, 0xFB7B, 0xFB7C, 0xFB7D}},
        {0x0698, {0xFB8A, 0xFB8B, 0, 0}},
        {0x06A9, {0xFB8E, 0xFB8F, 0xFB90, 0xFB91}},
        {0x06AF, {0xFB92, 0xFB93, 0xFB94, 0xFB95}},
        {0x06CC, {0xFBFC, 0xFBFD, 0xFBFE, 0xFBFF}},
    };
    return table;
}

// Null for a character that takes no part in joining, such as a space, a digit or a Latin letter.
const Forms* FormsOf(char32_t c) {
    const auto& table = FormsTable();
    auto it = table.find(c);
    return it == table.end() ? nullptr : &it->second;
}

// Lam followed by one of the alefs: the isolated and final forms of their ligature.
bool LamAlef(char32_t alef, char32_t& isolated, char32_t& final) {
    // When the answer is false, both outputs keep the caller's values.
    switch (alef) {
        case 0x0622:
            isolated = 0xFEF5, final = 0xFEF6;
            return true;
        case 0x0623:
            isolated = 0xFEF7, final = 0xFEF8;
            return true;
        case 0x0625:
            isolated = 0xFEF9, final = 0xFEFA;
            return true;
        case 0x0627:
            isolated = 0xFEFB, final = 0xFEFC;
            return true;
        default:
            return false;
    }
}

bool IsTashkeel(char32_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED);
}

// Letters that read left to right keep their order inside the reversed line.
bool IsLeftToRight(char32_t c) {
    // The Arabic-Indic digits 0x0660 to 0x0669 count here because numbers read left to right in
    // Arabic too. Without them a converted 15 would be drawn as 51.
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= 0x00C0 && c <= 0x024F) || (c >= 0x0660 && c <= 0x0669);
}

Text ShapeLetters(const Text& in, const ArabicShapingOptions& options) {
    Text letters;
    for (char32_t c : in) {
        if (!options.showTashkeel && IsTashkeel(c)) continue;
        // Digits keep their offset from zero: '5' becomes 0x0665.
        if (options.useHinduNumbers && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        letters.push_back(c);
    }
    // Diacritics (when kept) do not break a join: look past them for the neighbours.
    auto neighbour = [&](size_t i, int step) -> const Forms* {
        // The index is signed so that stepping back from 0 gives -1 and ends the loop instead of
        // wrapping round.
        for (long j = static_cast<long>(i) + step; j >= 0 && j < static_cast<long>(letters.size()); j += step) {
            if (IsTashkeel(letters[static_cast<size_t>(j)])) continue;
            return FormsOf(letters[static_cast<size_t>(j)]);
        }
        return nullptr;
    };
    Text out;
    for (size_t i = 0; i < letters.size(); ++i) {
        const char32_t c = letters[i];
        const Forms* forms = FormsOf(c);
        if (!forms) {
            out.push_back(c);
            continue;
        }
        const Forms* before = neighbour(i, -1);
        // A join needs both sides to allow it. In beh, alef, beh the first beh is initial (0xFE91)
        // and the alef final (0xFE8E), but an alef has no initial form, so the last beh stays
        // isolated (0xFE8F).
        const bool joinsPrevious = forms->final != 0 && before && before->JoinsNext();
        char32_t isolated = 0, final = 0;
        // Only an alef directly after the lam makes the ligature; with a kept diacritic between
        // them the two are shaped as separate letters. The ligature can join only the letter
        // before it, hence just two forms.
        if (c == 0x0644 && i + 1 < letters.size() && LamAlef(letters[i + 1], isolated, final)) {
            out.push_back(joinsPrevious ? final : isolated);
            // Skips the alef, which the ligature already draws. The next letter still finds that
            // alef in letters as its neighbour and so does not join to it.
            ++i;
            continue;
        }
        const Forms* after = neighbour(i, +1);
        const bool joinsNext = forms->JoinsNext() && after && after->final != 0;
        if (joinsPrevious && joinsNext)
            out.push_back(forms->medial);
        else if (joinsPrevious)
            out.push_back(forms->final);
        else if (joinsNext)
            out.push_back(forms->initial);
        else
            out.push_back(forms->isolated);
    }
    return out;
}

// Right-to-left visual order: the line reversed, except that each run of left-to-right letters and
// digits (with the spaces and marks between them) keeps its own order.
Text Visual(const Text& line) {
    Text reversed(line.rbegin(), line.rend());
    Text out;
    size_t i = 0;
    while (i < reversed.size()) {
        if (!IsLeftToRight(reversed[i])) {
            out.push_back(reversed[i++]);
            continue;
        }
        size_t end = i;
        size_t lastStrong = i;
        // end runs ahead while lastStrong marks the last letter or digit seen, so a space or mark
        // trailing the run is left to the outer loop.
        while (end < reversed.size() && (IsLeftToRight(reversed[end]) || !FormsOf(reversed[end]))) {
            if (IsLeftToRight(reversed[end])) lastStrong = end;
            // Keeps a run from crossing a line break when the whole text is reversed at once:
            // "ab\ncd" gives "cd\nab".
            if (reversed[end] == U'\n') break;
            ++end;
        }
        // Copies reversed[lastStrong] back down to reversed[i], which restores the run's first
        // order. For "ab 12", reversed to "21 ba", i is 0 and lastStrong 4, so the offsets are 0
        // and 5 and "ab 12" comes out.
        out.append(reversed.rbegin() + static_cast<long>(reversed.size() - lastStrong - 1),
                   reversed.rbegin() + static_cast<long>(reversed.size() - i));
        i = lastStrong + 1;
    }
    return out;
}

}  // namespace

std::string ArabicShaping::Shape(const std::string& text, const ArabicShapingOptions& options) {
    const Text shaped = ShapeLetters(engine::Utf8ToCodePoints(text), options);
    if (!options.multiLine) return engine::CodePointsToUtf8(Visual(shaped));
    Text out;
    size_t start = 0;
    while (true) {
        // Shaping before the split is harmless, since a line break has no forms and so stops any
        // join across it. After a trailing break start equals the size, substr gives an empty
        // line, and the break is kept.
        const size_t end = shaped.find(U'\n', start);
        out += Visual(shaped.substr(start, end == Text::npos ? Text::npos : end - start));
        if (end == Text::npos) break;
        out.push_back(U'\n');
        start = end + 1;
    }
    return engine::CodePointsToUtf8(out);
}
