/*
 * Parses, prints, compares and hashes dotted version numbers with any number of parts. Each part
 * is held twice, as an int and as text, in two lists that must keep the same length and order.
 * Comparison uses the number first and the text as a tie-break, while hashing uses the text alone.
 */
#include "foundation/Versioning/ExtendedVersion.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/text/Format.h"
#include "engine/core/text/NumberParse.h"

namespace Modules::General {

// Leaves stringRepresentation empty; StringRepresentation() joins the parts when first asked.
ExtendedVersion::ExtendedVersion(std::vector<int32_t> versionNumbers) : intRepresentation(std::move(versionNumbers)) {
    if (intRepresentation.empty()) throw engine::ArgumentException("At least one version number must be specified!");
    for (int32_t number : intRepresentation) {
        if (number < 0)
            throw engine::ArgumentOutOfRangeException(
                "versionNumbers", engine::Format("Negative version numbers like {0} are not allowed!", number));
        splitStringRepresentation.push_back(std::to_string(number));
    }
}

ExtendedVersion::ExtendedVersion(std::string_view version) {
    bool blank = true;
    // Stays true for an empty string as well, so both empty and all-whitespace input are refused.
    for (char c : version) blank = blank && engine::IsNumberWhiteSpace(c);
    if (blank) throw engine::ArgumentException("Empty version string is not allowed!");
    size_t start = 0;
    while (true) {
        const size_t dot = version.find(VersionSeparator, start);
        const std::string piece(
            version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        int32_t value = 0;
        // Each piece between dots must parse, so "1.x" throws at "x".
        if (!engine::TryParseInt(piece, value)) throw engine::ArgumentException("Can't parse version " + piece + "!");
        if (value < 0)
            throw engine::ArgumentOutOfRangeException("subversion",
                                                      "Negative version numbers like " + piece + " are not allowed!");
        intRepresentation.push_back(value);
        // The piece is kept as written: "1.02" gives the number 2 but the text "02".
        splitStringRepresentation.push_back(piece);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    stringRepresentation = std::string(version);
}

const std::string& ExtendedVersion::StringRepresentation() const {
    // Only a version built from numbers gets here with an empty string. The join is cached, so
    // this const method writes to the object on its first call.
    if (stringRepresentation.empty()) {
        for (size_t i = 0; i < splitStringRepresentation.size(); ++i) {
            if (i > 0) stringRepresentation += VersionSeparator;
            stringRepresentation += splitStringRepresentation[i];
        }
    }
    return stringRepresentation;
}

int ExtendedVersion::CompareTo(const ExtendedVersion& other) const {
    const size_t common = std::min(intRepresentation.size(), other.intRepresentation.size());
    for (size_t i = 0; i < common; ++i) {
        if (intRepresentation[i] != other.intRepresentation[i])
            return intRepresentation[i] < other.intRepresentation[i] ? -1 : 1;
        const int byText = splitStringRepresentation[i].compare(other.splitStringRepresentation[i]);
        if (byText != 0) return byText < 0 ? -1 : 1;
    }
    if (intRepresentation.size() == other.intRepresentation.size()) return 0;
    return intRepresentation.size() < other.intRepresentation.size() ? -1 : 1;
}

int32_t ExtendedVersion::GetHashCode() const {
    // Unsigned, so overflow wraps instead of being undefined. Adding the part hashes ignores their
    // order: 1.2 and 2.1 share a hash, and CompareTo tells them apart.
    uint32_t sum = 0;
    for (const std::string& part : splitStringRepresentation) {
        uint32_t h = 5381;
        for (unsigned char c : part) h = h * 33u + c;
        sum += h;
    }
    return static_cast<int32_t>(sum);
}

bool ExtendedVersion::Equal(const ExtendedVersion* v1, const ExtendedVersion* v2) {
    // Two nulls are equal; a null and a version are not.
    if (!v1 || !v2) return v1 == v2;
    return v1->Equals(*v2);
}

bool ExtendedVersion::Less(const ExtendedVersion* v1, const ExtendedVersion* v2) {
    // A null v1 cannot be called on, so it throws; v2 is passed on to CompareTo unchecked.
    if (!v1) throw engine::ArgumentNullException("v1");
    return v1->CompareTo(v2) < 0;
}

bool ExtendedVersion::LessOrEqual(const ExtendedVersion* v1, const ExtendedVersion* v2) {
    if (!v1) throw engine::ArgumentNullException("v1");
    return v1->CompareTo(v2) <= 0;
}

}  // namespace Modules::General
