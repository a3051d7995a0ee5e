#pragma once
// String helpers over UTF-8 text: ordinal and ignore-case comparison (by code point, invariant case),
// prefix and suffix tests, split, trim, replace, and reversal by code point.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class StringComparison { Ordinal, OrdinalIgnoreCase };
enum class SplitOptions { None, RemoveEmptyEntries, TrimEntries, TrimAndRemoveEmpty };

// <0, 0 or >0. Ordinal order is UTF-16 code-unit order, so stored sort orders match other platforms.
int CompareOrdinal(std::string_view a, std::string_view b);
int Compare(std::string_view a, std::string_view b, StringComparison comparison);
bool Equals(std::string_view a, std::string_view b, StringComparison comparison = StringComparison::Ordinal);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

bool StartsWith(std::string_view text, std::string_view prefix,
                StringComparison comparison = StringComparison::Ordinal);
bool EndsWith(std::string_view text, std::string_view suffix, StringComparison comparison = StringComparison::Ordinal);
bool Contains(std::string_view text, std::string_view part, StringComparison comparison = StringComparison::Ordinal);
// Byte offset of the first or last occurrence, or std::string::npos. An empty part is found at 0 (or the end).
size_t IndexOf(std::string_view text, std::string_view part, StringComparison comparison = StringComparison::Ordinal);
size_t LastIndexOf(std::string_view text, std::string_view part,
                   StringComparison comparison = StringComparison::Ordinal);

std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options = SplitOptions::None);
// An empty separator gives the whole text as one piece.
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               SplitOptions options = SplitOptions::None);
// Splits at any of the given characters (ASCII).
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators,
                                  SplitOptions options = SplitOptions::None);
std::string Join(std::string_view separator, const std::vector<std::string>& parts);

// Trim removes white space (Unicode) from both ends; with `chars`, those code points instead.
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
std::string Trim(std::string_view text, std::u32string_view chars);

// Every ordinal occurrence of `from` replaced, left to right. Throws ArgumentException for an empty `from`.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
// The code points in reverse order (combining marks are not kept with their base).
std::string Reverse(std::string_view text);

bool IsNullOrWhiteSpace(std::string_view text);

}  // namespace engine
