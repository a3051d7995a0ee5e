/*
 * Rewrites Unicode Hindi as the character codes of a Kruti Dev font, which stores signs in the
 * order they are drawn. ConvertOrThrow works on code points: it settles quotes and nukta letters,
 * moves the short i and the reph while the text is still Unicode, and only then applies the table
 * row by row. The moves must come first because they look for Devanagari characters that the table
 * replaces. Convert wraps this and falls back to the input on failure.
 */
#include "consent/UnicodeToKruti.h"

#include <utility>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/core/text/Strings.h"
#include "engine/core/text/Utf.h"

namespace {

using Text = std::u32string;

constexpr char32_t ShortI = U'\u093F';
// Joins the consonant before it to the one after; MoveShortI walks back over such pairs.
constexpr char32_t Halant = U'\u094D';
constexpr char32_t Nukta = U'\u093C';

// Rows in the order they are applied. Precomposed nukta letters are written as escapes.
const std::vector<std::pair<Text, Text>>& Table() {
    // Order matters because one row's output can be another row's input. "-" becomes "&" before
    // "." becomes "-"; the other way round, full stops would end as "&". Likewise the longer त्त्
    // stands before त्त, or it would come out as "Ùk~" instead of "Ù". Add a row that yields "(",
    // "x", "," or the like only after the row that replaces that character.
    static const std::vector<std::pair<Text, Text>> rows = {
        {U"‘", U"^"},
        {U"’", U"*"},
        {U"“", U"Þ"},
        {U"”", U"ß"},
        {U"(", U"¼"},
        {U")", U"½"},
        {U"{", U"¿"},
        {U"}", U"À"},
        {U"=", U"¾"},
        {U"।", U"A"},
        {U"?", U"\\"},
        {U"-", U"&"},
        {U"µ", U"&"},
        {U"॰", U"Œ"},
        {U",", U"]"},
        {U".", U"-"},
        {U"् ", U"~ "},
        {U"०", U"å"},
        {U"१", U"ƒ"},
        {U"२", U"„"},
        {U"३", U"…"},
        {U"४", U"†"},
        {U"५", U"‡"},
        {U"६", U"ˆ"},
        {U"७", U"‰"},
        {U"८", U"Š"},
        {U"९", U"‹"},
        {U"x", U"Û"},
        {U"\u095E\u094D", U"¶"},
        {U"\u0958", U"d"},
        {U"\u0959", U"[k"},
        {U"\u095A", U"x"},
        {U"\u095B\u094D", U"T"},
        {U"\u095B", U"t"},
        {U"\u095C", U"M+"},
        {U"\u095D", U"<+"},
        {U"\u095E", U"Q"},
        {U"\u095F", U";"},
        {U"\u0931", U"j"},
        {U"\u0929", U"u"},
        {U"त्त्", U"Ù"},
        {U"त्त", U"Ùk"},
        {U"क्त", U"Dr"},
        {U"दृ", U"–"},
        {U"कृ", U"—"},
        {U"ह्न", U"à"},
        {U"ह्य", U"á"},
        {U"हृ", U"â"},
        {U"ह्म", U"ã"},
        {U"ह्र", U"ºz"},
        {U"ह्", U"º"},
        {U"द्द", U"í"},
        {U"क्ष्", U"{"},
        {U"क्ष", U"{k"},
        {U"त्र्", U"«"},
        {U"त्र", U"="},
        {U"ज्ञ", U"K"},
        {U"छ्य", U"Nî"},
        {U"ट्य", U"Vî"},
        {U"ठ्य", U"Bî"},
        {U"ड्य", U"Mî"},
        {U"ढ्य", U"<î"},
        {U"द्य", U"|"},
        {U"द्व", U"}"},
        {U"श्र", U"J"},
        {U"ट्र", U"Vª"},
        {U"ड्र", U"Mª"},
        {U"ढ्र", U"<ªª"},
        {U"छ्र", U"Nª"},
        {U"क्र", U"Ø"},
        {U"फ्र", U"Ý"},
        {U"द्र", U"æ"},
        {U"प्र", U"ç"},
        {U"ग्र", U"xz"},
        {U"रु", U"#"},
        {U"रू", U":"},
        {U"्र", U"z"},
        {U"ओ", U"vks"},
        {U"औ", U"vkS"},
        {U"आ", U"vk"},
        {U"अ", U"v"},
        {U"ई", U"bZ"},
        {U"इ", U"b"},
        {U"उ", U"m"},
        {U"ऊ", U"Å"},
        {U"ऐ", U",s"},
        {U"ए", U","},
        {U"ऋ", U"_"},
        {U"क्", U"D"},
        {U"क", U"d"},
        {U"क्क", U"ô"},
        {U"ख्", U"["},
        {U"ख", U"[k"},
        {U"ग्", U"X"},
        {U"ग", U"x"},
        {U"घ्", U"?"},
        {U"घ", U"?k"},
        {U"ङ", U"³"},
        {U"चै", U"pkS"},
        {U"च्", U"P"},
        {U"च", U"p"},
        {U"छ", U"N"},
        {U"ज्", U"T"},
        {U"ज", U"t"},
        {U"झ्", U"÷"},
        {U"झ", U">"},
        {U"ञ", U"¥"},
        {U"ट्ट", U"ê"},
        {U"ट्ठ", U"ë"},
        {U"ट", U"V"},
        {U"ठ", U"B"},
        {U"ड्ड", U"ì"},
        {U"ड्ढ", U"ï"},
        {U"ड", U"M"},
        {U"ढ", U"<"},
        {U"ण्", U"."},
        {U"ण", U".k"},
        {U"त्", U"R"},
        {U"त", U"r"},
        {U"थ्", U"F"},
        {U"थ", U"Fk"},
        {U"द्ध", U")"},
        {U"द", U"n"},
        {U"ध्", U"/"},
        {U"ध", U"/k"},
        {U"न्", U"U"},
        {U"न", U"u"},
        {U"प्", U"I"},
        {U"प", U"i"},
        {U"फ्", U"¶"},
        {U"फ", U"Q"},
        {U"ब्", U"C"},
        {U"ब", U"c"},
        {U"भ्", U"H"},
        {U"भ", U"Hk"},
        {U"म्", U"E"},
        {U"म", U"e"},
        {U"य्", U"¸"},
        {U"य", U";"},
        {U"र", U"j"},
        {U"ल्", U"Y"},
        {U"ल", U"y"},
        {U"ळ", U"G"},
        {U"व्", U"O"},
        {U"व", U"o"},
        {U"श्", U"'"},
        {U"श", U"'k"},
        {U"ष्", U"\""},
        {U"ष", U"\"k"},
        {U"स्", U"L"},
        {U"स", U"l"},
        {U"ह", U"g"},
        {U"ऑ", U"v‚"},
        {U"ॉ", U"‚"},
        {U"ो", U"ks"},
        {U"ौ", U"kS"},
        {U"ा", U"k"},
        {U"ी", U"h"},
        {U"ु", U"q"},
        {U"ू", U"w"},
        {U"ृ", U"`"},
        {U"े", U"s"},
        {U"ै", U"S"},
        {U"ं", U"a"},
        {U"ँ", U"¡"},
        {U"ः", U"%"},
        {U"ॅ", U"W"},
        {U"ऽ", U"·"},
        {U"् ", U"~ "},
        {U"्", U"~"},
    };
    return rows;
}

// Both columns come from the same rows, so one index names the same pair in each.
std::vector<std::string> Column(bool second) {
    std::vector<std::string> out;
    for (const auto& [unicode, kruti] : Table()) out.push_back(engine::CodePointsToUtf8(second ? kruti : unicode));
    return out;
}

// Replaces every occurrence, left to right, without rescanning what was put in.
bool ReplaceAll(Text& text, const Text& from, const Text& to) {
    // An empty search text matches everywhere, and the loop below would never end.
    if (from.empty()) return false;
    bool replaced = false;
    // Resuming behind the inserted text lets a single call finish even if `to` contains `from`.
    for (size_t pos = text.find(from); pos != Text::npos; pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
        replaced = true;
    }
    return replaced;
}

// Straight quotes of one kind, in pairs: the first of each pair becomes `open`, the second `close`.
void ReplaceQuotePairs(Text& text, char32_t quote, const Text& open, const Text& close) {
    // Each search starts from the beginning, so neither `open` nor `close` may contain the quote
    // itself.
    for (size_t first = text.find(quote); first != Text::npos; first = text.find(quote)) {
        text.replace(first, 1, open);
        const size_t second = text.find(quote);
        // With an odd number of quotes the last one has no partner. A lone apostrophe is enough to
        // trigger this.
        if (second == Text::npos) throw engine::FormatException("a straight quote without its pair");
        text.replace(second, 1, close);
    }
}

// The font draws the short i before its consonant, as "f". For स्थि the i is at 3: swapping it
// with थ puts "f" at 2, the halant at 1 sends it in front of स्, and the table then gives "fLFk".
void MoveShortI(Text& text) {
    size_t position = text.find(ShortI);
    while (position != Text::npos) {
        if (position == 0) throw engine::FormatException("a short i without a consonant before it");
        const char32_t consonant = text[position - 1];
        // Swaps this pair wherever it occurs, not just here. The length does not change, so the
        // positions in use stay valid.
        ReplaceAll(text, Text{consonant, ShortI}, Text{U'f', consonant});
        // The "f" now stands where the consonant stood; it moves in front of a whole conjunct.
        size_t at = position - 1;
        while (at > 0 && text[at - 1] == Halant) {
            // A halant at index 0 has no letter before it, and at - 2 would wrap below zero.
            if (at < 2) throw engine::FormatException("a halant with no consonant to join");
            const Text conjunctPart{text[at - 2], Halant};
            ReplaceAll(text, conjunctPart + U"f", U"f" + conjunctPart);
            // One consonant and its halant are passed per turn, so a longer conjunct takes several
            // turns.
            at -= 2;
        }
        // Continues behind the "f". No short i can remain before it, since position was the first
        // one in the text.
        position = text.find(ShortI, at + 1);
    }
}

void MoveReph(Text& text) {
    // Vowel signs and marks that belong to the syllable, so the reph has to land behind them.
    static const Text signs = U"ािीुूृेैोौं:ँॅ";
    const Text reph = U"र्";
    size_t position = text.find(reph);
    while (position != Text::npos && position > 0) {
        // The consonant after the reph and the signs that follow it; the two spaces appended before
        // this step keep every look-ahead inside the text.
        size_t end = position + 2;
        while (end + 1 < text.size() && signs.find(text[end + 1]) != Text::npos) ++end;
        // The consonant plus its signs. In कर्मी the reph is at 1 and end stops at 4, so the group
        // is the two characters मी. They move ahead of "Z", and the table turns the result into
        // "dehZ".
        const Text group = text.substr(position + 2, end - position - 1);
        const size_t at = text.find(reph + group);
        text.replace(at, reph.size() + group.size(), group + U"Z");
        // Each turn puts one "Z" for the two characters of a reph, so the text shrinks and the
        // loop ends.
        position = text.find(reph);
    }
}

}  // namespace

const std::vector<std::string>& UnicodeToKruti::array_one() {
    static const std::vector<std::string> column = Column(false);
    return column;
}

const std::vector<std::string>& UnicodeToKruti::array_two() {
    static const std::vector<std::string> column = Column(true);
    return column;
}

std::string UnicodeToKruti::ReplaceFirstOccurrence(const std::string& Source, const std::string& Find,
                                                   const std::string& Replace) {
    // The search is by bytes of UTF-8. An empty Find would be found at 0, so it is refused
    // explicitly.
    const size_t at = Source.find(Find);
    if (Find.empty() || at == std::string::npos)
        throw engine::ArgumentException("'" + Find + "' does not occur in the text", "Find");
    std::string result = Source;
    result.replace(at, Find.size(), Replace);
    return result;
}

std::string UnicodeToKruti::ConvertOrThrow(const std::string& unicode_substring) {
    Text text = engine::Utf8ToCodePoints(unicode_substring);
    // Straight quotes go first because the table itself produces them: श् becomes ' and ष् becomes
    // \". Replaced later, those letters would be taken for quotes.
    ReplaceQuotePairs(text, U'\'', U"^", U"*");
    ReplaceQuotePairs(text, U'"', U"ß", U"Þ");

    static const char32_t nuktaBases[][2] = {{U'क', U'\u0958'}, {U'ख', U'\u0959'}, {U'ग', U'\u095A'}, {U'ज', U'\u095B'},
                                             {U'ड', U'\u095C'}, {U'ढ', U'\u095D'}, {U'न', U'\u0929'}, {U'फ', U'\u095E'},
                                             {U'य', U'\u095F'}, {U'र', U'\u0931'}};
    // Merges a letter and its separate nukta into one code point, so ज with a nukta becomes
    // U+095B. MoveShortI takes just the one character before the short i as the consonant, and the
    // table's nukta rows expect the merged form.
    for (const auto& [base, composed] : nuktaBases) ReplaceAll(text, Text{base, Nukta}, Text{composed});

    MoveShortI(text);
    text += U"  ";
    MoveReph(text);
    text.resize(text.size() - 2);

    // Repeats a row until it finds nothing more, so a row whose output contained its own input
    // would never finish. Characters without a row pass through unchanged, among them the "f" and
    // "Z" put in above.
    for (const auto& [unicode, kruti] : Table())
        while (ReplaceAll(text, unicode, kruti)) {
        }
    return engine::CodePointsToUtf8(text);
}

// All or nothing: the work is done on a separate copy, so a failure at any step never leaks
// half-converted text to the caller.
std::string UnicodeToKruti::Convert(const std::string& unicode_substring) {
    try {
        return ConvertOrThrow(unicode_substring);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Korvane User Consent Manager] Hindi text left unconverted: ") + e.what());
        return engine::Trim(unicode_substring);
    }
}
