#pragma once
// Culture-independent character classes and case mapping by code point, from built-in tables
// (Latin-1, Latin Extended-A/B and Additional, Greek, Cyrillic, Armenian, Georgian, full-width Latin,
// Deseret). Simple one-to-one mappings only: 'ß' stays 'ß'. The Turkish dotted and dotless i (U+0130,
// U+0131) are left alone so that lower-cased keys stay ASCII. Strings are UTF-8; bad bytes become U+FFFD.
#include <string>
#include <string_view>

namespace engine {

char32_t ToUpperInvariant(char32_t c);
char32_t ToLowerInvariant(char32_t c);
std::string ToUpperInvariant(std::string_view text);
std::string ToLowerInvariant(std::string_view text);

// White space as the platform counts it: U+0009-000D, space, U+0085, U+00A0, U+1680, U+2000-200A,
// U+2028, U+2029, U+202F, U+205F, U+3000.
bool IsWhiteSpace(char32_t c);
// A decimal digit of any script (ASCII, Arabic-Indic, Devanagari, full-width ...).
bool IsDigit(char32_t c);
bool IsLetter(char32_t c);
bool IsLetterOrDigit(char32_t c);
bool IsUpper(char32_t c);
bool IsLower(char32_t c);
// The digit's value 0-9, or -1 when c is not a decimal digit.
int DigitValue(char32_t c);

}  // namespace engine
