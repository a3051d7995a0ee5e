#pragma once
// Text helpers: number parsing with defaults, the short number form ("12345" -> "12.3k"),
// character removal, PascalCase to snake_case, last-occurrence replacement, predicate searches.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct StringExtension {
    static constexpr char UNDERSCORE_SYMBOL = '_';
    static constexpr int STANDARD_VARIABLE_NAME_MAX_WORDS_COUNT = 5;
    static constexpr char ASCII_NL = 10;
    static constexpr char ASCII_WS = 32;

    static bool IsNullOrEmpty(const std::string* text) { return !text || text->empty(); }
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }

    // The parsed number, or the default when the text does not parse.
    static int ParseInt(std::string_view text, int defaultValue = 0);
    static float ParseFloat(std::string_view text, float defaultValue = 0.f);
    static std::uint16_t ParseUShort(std::string_view text, std::uint16_t defaultValue = 0);

    // Every run of more than three digits shortened, truncating: 1500 -> 1.5k, 1050000 -> 1M.
    static std::string GetShortNumberForm(std::string_view text);

    static std::string RemoveChars(std::string_view text, char character);
    static std::string RemoveCharsNewline(std::string_view text) { return RemoveChars(text, ASCII_NL); }
    static std::string RemoveCharsWhiteSpace(std::string_view text) { return RemoveChars(text, ASCII_WS); }
    // Keeps line feeds and everything from 32 up.
    static std::string RemoveCharsControl(std::string_view text);

    // "PascalCase" -> "pascal_case": each capital lower-cased with '_' before it unless it starts the text.
    static std::string PascalToSnakeCase(std::string_view text);
    // The last ordinal occurrence replaced; the source unchanged when it is absent (or `find` is empty).
    static std::string ReplaceLastOccurrence(std::string_view source, std::string_view find, std::string_view replace);

    // Byte index of the first / last character for which the predicate holds, or -1.
    static int IndexOf(std::string_view text, const std::function<bool(char)>& predicate);
    static int LastIndexOf(std::string_view text, const std::function<bool(char)>& predicate);
};
