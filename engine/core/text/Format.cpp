/*
 * Expands a composite format string in one left-to-right pass, copying literal text and replacing
 * each format item with its argument's text. FormatArgs parses the index, alignment and format
 * part itself, then hands the format part to FormatArg::ToString, which picks a writer by the
 * argument's stored kind. Padding is applied afterwards, so the writers know nothing of widths.
 * Any error throws, and the partly built output is lost.
 */
#include "engine/core/text/Format.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/text/NumberFormat.h"
#include "engine/core/text/Utf.h"

namespace engine {

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
// Guards against absurd widths in data-driven format strings.
constexpr int kMaxWidth = 1000000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// kind_ must match the union member that was set, since reading another one is undefined. Integers
// were widened to 64 bits, so bits_ carries their original width along. The culture reaches only
// the numeric kinds: an object gets the format part alone, even under FormatDisplay.
std::string FormatArg::ToString(std::string_view format, const NumberCulture& culture) const {
    switch (kind_) {
        case Kind::Signed:
            return detail::FormatSignedInteger(signed_, bits_, format, culture);
        case Kind::Unsigned:
            return detail::FormatUnsignedInteger(unsigned_, bits_, format, culture);
        case Kind::Bool:
            return bool_ ? "True" : "False";
        case Kind::Char:
            return std::string(1, char_);
        case Kind::Float:
            return FormatNumber(float_, format, culture);
        case Kind::Double:
            return FormatNumber(double_, format, culture);
        case Kind::Text:
            return std::string(text_);
        case Kind::Object:
            return object_.write(object_.value, format);
    }
    return {};
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args, const NumberCulture& culture) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    const size_t n = format.size();
    size_t i = 0;
    while (i < n) {
        const char ch = format[i];
        if (ch == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw FormatException(kBadFormat);
        }
        if (ch != '{') {
            out += ch;
            ++i;
            continue;
        }
        // Doubled braces are tested before an item is opened, so with the argument 5 "{{{0}}}"
        // gives "{5}": "{{" becomes "{", {0} becomes 5, and "}}" becomes "}".
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // A format item.
        ++i;
        while (i < n && format[i] == ' ') ++i;
        if (i >= n || !IsDigit(format[i])) throw FormatException(kBadFormat);
        size_t index = 0;
        while (i < n && IsDigit(format[i])) {
            index = index * 10 + static_cast<size_t>(format[i] - '0');
            // Checked after each digit, so a long run of digits throws before the index can
            // overflow.
            if (index > 1000000) throw FormatException(kBadFormat);
            ++i;
        }
        while (i < n && format[i] == ' ') ++i;
        int width = 0;
        bool leftAlign = false;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') ++i;
            if (i < n && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= n || !IsDigit(format[i])) throw FormatException(kBadFormat);
            while (i < n && IsDigit(format[i])) {
                width = width * 10 + (format[i] - '0');
                if (width > kMaxWidth) throw FormatException(kBadFormat);
                ++i;
            }
            while (i < n && format[i] == ' ') ++i;
        }
        std::string_view spec;
        if (i < n && format[i] == ':') {
            const size_t start = ++i;
            // The format part ends at the first '}', so it cannot contain a brace. Spaces inside
            // it are kept, and "{0:}" gives the same empty part as "{0}".
            while (i < n && format[i] != '}') {
                if (format[i] == '{') throw FormatException(kBadFormat);
                ++i;
            }
            spec = format.substr(start, i - start);
        }
        if (i >= n || format[i] != '}') throw FormatException(kBadFormat);
        ++i;
        // Must come before args[index], because span indexing does no bounds check.
        if (index >= args.size()) throw FormatException(kBadIndex);
        std::string text = args[index].ToString(spec, culture);
        // Width counts code points, not bytes, so multibyte UTF-8 text still lines up. It is a
        // minimum: 42 in "{0,5}" gets three leading spaces, while longer text is written whole.
        const size_t length = CodePointCount(text);
        if (static_cast<size_t>(width) > length) {
            const size_t pad = width - length;
            if (leftAlign) {
                out += text;
                out.append(pad, ' ');
            } else {
                out.append(pad, ' ');
                out += text;
            }
        } else {
            out += text;
        }
    }
    return out;
}

}  // namespace engine
