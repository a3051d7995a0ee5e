#pragma once
// Hindi (Unicode Devanagari) turned into the Kruti Dev 010 font encoding that the consent window's
// Hindi font draws: quotes in pairs, nukta letters precomposed, the short i moved in front of its
// consonant or conjunct, the reph moved behind its syllable, then the 170-row table applied in order
// (punctuation first, conjuncts before their parts, signs last).
#include <string>
#include <vector>

class UnicodeToKruti {
public:
    // Text that cannot be converted (straight quotes that do not pair, a short i with no consonant
    // before it, a halant with nothing to join) is answered trimmed and unconverted, with an error log.
    static std::string Convert(const std::string& unicode_substring);
    // The converter's steps; throws FormatException where Convert falls back.
    static std::string ConvertOrThrow(const std::string& unicode_substring);
    // Replaces the first occurrence of Find in Source; ArgumentException when there is none.
    static std::string ReplaceFirstOccurrence(const std::string& Source, const std::string& Find,
                                              const std::string& Replace);

    // The two parallel tables (Unicode sequence, Kruti Dev sequence), UTF-8.
    static const std::vector<std::string>& array_one();
    static const std::vector<std::string>& array_two();
};
