/*
 * Recognises label tags in order to drop them from text, and reads the colour values written in
 * them. Strip makes one pass and asks KnownName about each bracketed piece; ParseColor works apart
 * from it on a bare value. Malformed input raises no error: Strip copies it through and ParseColor
 * returns nothing.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cstdint>
#include <utility>

namespace engine::ui {

namespace {
constexpr std::array<std::string_view, 8> kTags{"color", "size", "b", "i", "u", "s", "alpha", "br"};

// The value of one hex digit in either case, or -1 for any other character, which ParseColor takes
// as a reason to reject the whole colour.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The tag's name when `tag` (without brackets) is one RichText knows, else empty.
std::string_view KnownName(std::string_view tag) {
    if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
    // The name ends at the first '=' or space, so "color=#fff" gives "color". With neither
    // present, find_first_of returns npos and substr keeps the whole tag.
    const size_t end = tag.find_first_of("= ");
    const std::string_view name = tag.substr(0, end);
    for (std::string_view known : kTags)
        if (name.size() == known.size()) {
            bool same = true;
            // Setting bit 0x20 lowercases an ASCII letter, so <B> matches "b". The entries in
            // kTags must therefore be lowercase.
            for (size_t i = 0; i < name.size() && same; ++i) same = (name[i] | 0x20) == known[i];
            if (same) return known;
        }
    return {};
}
}  // namespace

std::string RichText::Strip(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view name = KnownName(text.substr(i + 1, close - i - 1));
                if (!name.empty()) {
                    if (name == "br") out += '\n';
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unknown or unclosed '<' is copied alone and the scan resumes right after it, so a
        // real tag further on is still found: "a < b <b>c" becomes "a < b c".
        out += text[i++];
    }
    return out;
}

std::optional<Color> RichText::ParseColor(std::string_view value) {
    // The length check keeps a lone quote from serving as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        const bool shortForm = hex.size() <= 4;
        // Alpha starts at 255, so the forms with three or six digits come out opaque.
        std::array<int, 4> channel{0, 0, 0, 255};
        const size_t count = shortForm ? hex.size() : hex.size() / 2;
        for (size_t c = 0; c < count; ++c) {
            if (shortForm) {
                const int d = Hex(hex[c]);
                if (d < 0) return std::nullopt;
                // Multiplying by 17 repeats the digit: 'a' is 10, giving 170, the same as "aa".
                // The top digit gives 255, so the result fits a byte.
                channel[c] = d * 17;
            } else {
                const int hi = Hex(hex[c * 2]), lo = Hex(hex[c * 2 + 1]);
                if (hi < 0 || lo < 0) return std::nullopt;
                channel[c] = hi * 16 + lo;
            }
        }
        return Color(Color32(static_cast<uint8_t>(channel[0]), static_cast<uint8_t>(channel[1]),
                             static_cast<uint8_t>(channel[2]), static_cast<uint8_t>(channel[3])));
    }
    static const std::array<std::pair<std::string_view, Color>, 11> names{{
        {"red", Color::Red()},
        {"green", Color::Green()},
        {"blue", Color::Blue()},
        {"white", Color::White()},
        {"black", Color::Black()},
        {"yellow", Color::Yellow()},
        {"cyan", Color::Cyan()},
        {"magenta", Color::Magenta()},
        {"grey", Color::Gray()},
        {"gray", Color::Gray()},
        {"clear", Color::Clear()},
    }};
    // Names are compared exactly, so "Red" is not found although tag names ignore case.
    for (const auto& [name, color] : names)
        if (value == name) return color;
    return std::nullopt;
}

}  // namespace engine::ui
