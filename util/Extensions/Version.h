#pragma once
// The platform's version number: two to four non-negative parts (major.minor[.build[.revision]]),
// the parts not given reading as -1. Compared part by part, an absent part below any given one.
#include <compare>
#include <string>
#include <string_view>

struct Version {
    int Major = 0;
    int Minor = 0;
    int Build = -1;
    int Revision = -1;

    // Two to four numbers separated by dots, each with optional white space and sign around it.
    // ArgumentException for another number of parts, FormatException for a part that is not a
    // 32-bit integer, ArgumentOutOfRangeException for a negative part.
    static Version Parse(std::string_view input);

    // The parts that are given, joined by dots.
    std::string ToString() const;

    friend auto operator<=>(const Version&, const Version&) = default;
};
