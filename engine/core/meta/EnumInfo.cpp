/*
 * Converts between the text and the number of an enumeration, using the entries held by EnumInfo.
 * Parsing trims the text, then takes either one whole number or a comma-separated list of names
 * whose values are combined with OR. Formatting goes the other way: an exact name first, then for
 * flags a set of members that covers every bit, else the plain number.
 */
#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/base/Exceptions.h"
#include "engine/core/meta/TypeInfo.h"

namespace engine {

namespace {

bool SameName(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    if (!ignoreCase) return a == b;
    // Member names are identifiers: ASCII folding is enough.
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars accepts a leading minus but no plus, so the plus is stripped first. The number must
// use up the whole text: "12x" stops at the x and is refused, as is a value beyond 64 bits.
bool ParseNumber(std::string_view text, std::int64_t& value) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The exact pass covers all entries before case is ignored, so with members Red and red, "red"
// finds the second whatever their order.
std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view name, bool ignoreCase) const {
    for (const EnumEntry& e : entries_)
        if (e.name == name) return e.value;
    if (ignoreCase)
        for (const EnumEntry& e : entries_)
            if (SameName(e.name, name, true)) return e.value;
    return std::nullopt;
}

bool EnumInfo::TryParse(std::string_view text, bool ignoreCase, std::int64_t& value) const {
    text = Trim(text);
    if (text.empty()) return false;
    const char first = text.front();
    // The first character decides the form, so numbers and names cannot be mixed: "1, A" goes to
    // ParseNumber as a whole and fails.
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') return ParseNumber(text, value);
    std::int64_t result = 0;
    while (true) {
        const auto comma = text.find(',');
        const std::string_view part = Trim(text.substr(0, comma));
        const auto v = ValueOf(part, ignoreCase);
        if (!v) return false;
        // Names are combined whether or not the enumeration is marked as flags: with A = 1 and C =
        // 4, "A, C" gives 5. One unknown name rejects the whole list and leaves value untouched.
        result |= *v;
        if (comma == std::string_view::npos) break;
        text = text.substr(comma + 1);
    }
    value = result;
    return true;
}

std::int64_t EnumInfo::Parse(std::string_view text, bool ignoreCase) const {
    std::int64_t value = 0;
    if (!TryParse(text, ignoreCase, value))
        throw ArgumentException("Requested value '" + std::string(text) + "' was not found.", "value");
    return value;
}

// When several members share a value, the first entry wins. The pointer refers into entries_, so
// it must not outlive them.
const std::string* EnumInfo::NameOf(std::int64_t value) const {
    for (const EnumEntry& e : entries_)
        if (e.value == value) return &e.name;
    return nullptr;
}

std::string EnumInfo::ToString(std::int64_t value) const {
    if (const std::string* name = NameOf(value)) return *name;
    if (!isFlags_ || value == 0) return std::to_string(value);
    // Largest members first, so that a combined member wins over its parts; listed smallest first.
    std::vector<const EnumEntry*> members;
    // A zero member would match any remainder, so it is left out.
    for (const EnumEntry& e : entries_)
        if (e.value != 0) members.push_back(&e);
    std::stable_sort(members.begin(), members.end(),
                     [](const EnumEntry* a, const EnumEntry* b) { return a->value > b->value; });
    std::int64_t rest = value;
    std::vector<const EnumEntry*> used;
    for (const EnumEntry* e : members) {
        // With A = 1, B = 2, AB = 3 and C = 4, the value 7 takes C, leaving 3, then AB, leaving 0,
        // so B and A no longer match and the result is "AB, C".
        if ((rest & e->value) == e->value) {
            rest &= ~e->value;
            used.push_back(e);
        }
    }
    // Bits that no member covers turn the whole result into a number; with those members, 9 gives
    // "9", not "A".
    if (rest != 0) return std::to_string(value);
    std::string text;
    for (auto it = used.rbegin(); it != used.rend(); ++it) {
        if (!text.empty()) text += ", ";
        text += (*it)->name;
    }
    return text;
}

}  // namespace engine
