#pragma once
// A dotted version number ("1.2.10") that keeps each part's own text, so "1.01" and "1.1" differ:
// parts compare by value first, then by text; with equal common parts the shorter version is smaller.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::General {

class ExtendedVersion {
public:
    static constexpr char VersionSeparator = '.';

    // ArgumentException for an empty list, ArgumentOutOfRangeException for a negative number.
    explicit ExtendedVersion(std::vector<int32_t> versionNumbers);
    // ArgumentException for blank text or a part that is not a 32-bit integer (blanks and a sign are
    // allowed around it), ArgumentOutOfRangeException for a negative part.
    explicit ExtendedVersion(std::string_view version);

    const std::string& StringRepresentation() const;
    std::string ToString() const { return StringRepresentation(); }
    const std::vector<int32_t>& Numbers() const { return intRepresentation; }

    int CompareTo(const ExtendedVersion& other) const;
    // A missing version compares as smaller: 1.
    int CompareTo(const ExtendedVersion* other) const { return other ? CompareTo(*other) : 1; }
    // Same number of parts and the same text in every part.
    bool Equals(const ExtendedVersion& other) const {
        return splitStringRepresentation == other.splitStringRepresentation;
    }
    int32_t GetHashCode() const;
    // From the integer parts: the texts become plain decimals.
    ExtendedVersion Clone() const { return ExtendedVersion(intRepresentation); }

    friend bool operator==(const ExtendedVersion& a, const ExtendedVersion& b) { return a.Equals(b); }
    friend bool operator<(const ExtendedVersion& a, const ExtendedVersion& b) { return a.CompareTo(b) < 0; }
    friend bool operator>(const ExtendedVersion& a, const ExtendedVersion& b) { return b < a; }
    friend bool operator<=(const ExtendedVersion& a, const ExtendedVersion& b) { return a.CompareTo(b) <= 0; }
    friend bool operator>=(const ExtendedVersion& a, const ExtendedVersion& b) { return b <= a; }

    // Comparisons where either side may be missing: two missing versions are equal, one is not;
    // ordering raises ArgumentNullException("v1") for a missing left operand (the swapped greater
    // forms therefore for a missing right one), and a missing right operand of less orders below.
    static bool Equal(const ExtendedVersion* v1, const ExtendedVersion* v2);
    static bool Less(const ExtendedVersion* v1, const ExtendedVersion* v2);
    static bool LessOrEqual(const ExtendedVersion* v1, const ExtendedVersion* v2);
    static bool Greater(const ExtendedVersion* v1, const ExtendedVersion* v2) { return Less(v2, v1); }
    static bool GreaterOrEqual(const ExtendedVersion* v1, const ExtendedVersion* v2) { return LessOrEqual(v2, v1); }

private:
    std::vector<std::string> splitStringRepresentation;
    std::vector<int32_t> intRepresentation;
    mutable std::string stringRepresentation;
};

}  // namespace Modules::General
