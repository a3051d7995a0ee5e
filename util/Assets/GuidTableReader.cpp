/*
 * Reads a JSON object of GUID and path strings in one forward pass and builds the table from it.
 * Scanner moves a single cursor over the text, collects the string members, and checks but skips
 * members of other kinds. The first violation throws Malformed, which Read turns into the result's
 * error text, so callers get either a full table or an error. Sorting and removal of repeated
 * GUIDs wait until the whole text has been accepted.
 */
#include "util/Assets/GuidTableReader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/text/Utf.h"

namespace Modules::General::HelperClasses {
namespace {

// Carries the reason out of nested calls; it does not derive from std::exception, so a handler for
// that type would miss it.
struct Malformed {
    std::string why;
};

class Scanner {
public:
    // Keeps a view, not a copy, so the text must outlive the scanner.
    explicit Scanner(std::string_view text) : text_(text) {}

    // The members in text order; the caller sorts them into the table.
    void Read(std::vector<std::pair<std::string, std::string>>& members, GuidTableReader::Result& result) {
        SkipSpace();
        if (AtEnd() || Peek() != '{') throw Malformed{"not an object"};
        ++pos_;
        SkipSpace();
        if (Take('}')) return Finish();
        // Reused for each member to save allocations; emplace_back copies them, so the next
        // ReadString may overwrite both.
        std::string key, value;
        for (;;) {
            SkipSpace();
            if (AtEnd() || Peek() != '"') Fail("a member name");
            ReadString(key);
            SkipSpace();
            if (!Take(':')) Fail("':'");
            SkipSpace();
            if (!AtEnd() && Peek() == '"') {
                ReadString(value);
                members.emplace_back(key, value);
            } else {
                // Depth 1 is the value of a top-level member; each array or object inside it adds
                // one.
                SkipValue(1);
                ++result.skipped;
            }
            SkipSpace();
            // After a comma the loop insists on another name, so a trailing comma as in {"a":"b",}
            // is an error.
            if (Take(',')) continue;
            if (Take('}')) return Finish();
            Fail("',' or '}'");
        }
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Needs a cursor inside the text: callers test AtEnd first.
    char Peek() const { return text_[pos_]; }
    bool Take(char c) {
        if (AtEnd() || Peek() != c) return false;
        ++pos_;
        return true;
    }
    void SkipSpace() {
        while (!AtEnd()) {
            const char c = Peek();
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++pos_;
        }
    }
    // Reports the cursor's offset, so callers leave the cursor on the offending character where
    // they can.
    [[noreturn]] void Fail(const char* expected) const {
        throw Malformed{AtEnd() ? std::string("unexpected end, expected ") + expected
                                : std::string("expected ") + expected + " at offset " + std::to_string(pos_)};
    }
    void Finish() {
        SkipSpace();
        if (!AtEnd()) throw Malformed{"text after the object at offset " + std::to_string(pos_)};
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    unsigned ReadUnit() {
        // Checked for all four digits at once so that the loop can index freely. The cursor moves
        // only after success: "00E9" gives 14 * 16 + 9 = 233, while a bad digit is reported at the
        // first digit's offset.
        if (pos_ + 4 > text_.size()) Fail("four hexadecimal digits");
        unsigned unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = Hex(text_[pos_ + i]);
            if (digit < 0) Fail("four hexadecimal digits");
            unit = unit * 16 + static_cast<unsigned>(digit);
        }
        pos_ += 4;
        return unit;
    }

    // The string at the cursor (on its opening quote), unescaped into `out`.
    void ReadString(std::string& out) {
        out.clear();
        ++pos_;
        for (;;) {
            // Plain text is copied in whole runs; only a quote, a backslash or a control character
            // ends a run.
            const std::size_t start = pos_;
            while (!AtEnd()) {
                // Unsigned matters: where char is signed, the bytes of non-ASCII UTF-8 text would
                // be negative and pass for control characters below 0x20.
                const unsigned char c = static_cast<unsigned char>(Peek());
                if (c == '"' || c == '\\' || c < 0x20) break;
                ++pos_;
            }
            out.append(text_.data() + start, pos_ - start);
            if (AtEnd()) Fail("'\"'");
            const char c = text_[pos_++];
            if (c == '"') return;
            if (c != '\\') {
                // Steps back onto the character just taken, so that the error names its own
                // offset.
                --pos_;
                Fail("no control character inside a string");
            }
            if (AtEnd()) Fail("an escape");
            switch (text_[pos_++]) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': AppendEscapedUnit(out); break;
                default: --pos_; Fail("a valid escape");
            }
        }
    }
    // Characters above U+FFFF come as two escapes, a high surrogate and then a low one. For D83D
    // and DE00 the sum is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A half without its partner is
    // refused, since it is no character by itself.
    void AppendEscapedUnit(std::string& out) {
        const unsigned unit = ReadUnit();
        if (unit >= 0xDC00 && unit <= 0xDFFF) Fail("no lone low surrogate");
        if (unit < 0xD800 || unit > 0xDBFF) {
            engine::AppendUtf8(out, static_cast<char32_t>(unit));
            return;
        }
        if (!Take('\\') || !Take('u')) Fail("a low surrogate");
        const unsigned low = ReadUnit();
        if (low < 0xDC00 || low > 0xDFFF) Fail("a low surrogate");
        engine::AppendUtf8(out, static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
    }

    void SkipDigits() {
        const std::size_t start = pos_;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++pos_;
        if (pos_ == start) Fail("a digit");
    }
    void SkipNumber() {
        Take('-');
        // A leading zero must stand alone: in "012" the number ends after the 0, and the caller
        // then fails on the 1 where it expects a comma or a closing bracket.
        if (!Take('0')) SkipDigits();
        if (Take('.')) SkipDigits();
        if (Take('e') || Take('E')) {
            // The exponent's sign is optional and at most one is taken; digits must follow either
            // way.
            if (!Take('+')) Take('-');
            SkipDigits();
        }
    }
    void SkipWord(std::string_view word) {
        // Near the end substr returns fewer characters, so a cut word such as "tru" simply does
        // not match.
        if (text_.substr(pos_, word.size()) != word) Fail("a value");
        pos_ += word.size();
    }
    // A value that is not a path: read to its end so that the members after it still count.
    void SkipValue(int depth) {
        // Bounds the recursion, so deeply nested text ends in an error instead of using up the
        // stack.
        if (depth > GuidTableReader::MaxDepth) throw Malformed{"nested too deeply"};
        if (AtEnd()) Fail("a value");
        // Skipped strings are still read in full, so a bad escape inside one also fails the whole
        // table.
        std::string scratch;
        switch (Peek()) {
            case '"': ReadString(scratch); return;
            case 't': SkipWord("true"); return;
            case 'f': SkipWord("false"); return;
            case 'n': SkipWord("null"); return;
            case '[':
            case '{': break;
            default:
                if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return SkipNumber();
                Fail("a value");
        }
        // Steps past the opening bracket and remembers its kind, which decides whether names are
        // expected and which bracket closes.
        const bool isObject = text_[pos_++] == '{';
        const char close = isObject ? '}' : ']';
        SkipSpace();
        if (Take(close)) return;
        for (;;) {
            SkipSpace();
            if (isObject) {
                if (AtEnd() || Peek() != '"') Fail("a member name");
                ReadString(scratch);
                SkipSpace();
                if (!Take(':')) Fail("':'");
                SkipSpace();
            }
            SkipValue(depth + 1);
            SkipSpace();
            if (Take(',')) continue;
            if (Take(close)) return;
            Fail(isObject ? "',' or '}'" : "',' or ']'");
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

GuidTableReader::Result GuidTableReader::Read(std::string_view text) {
    Result result;
    // A NUL byte is never part of the table: some readers stop there and would take a cut file as whole.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        result.error = "a NUL byte at offset " + std::to_string(nul);
        return result;
    }
    std::vector<std::pair<std::string, std::string>> members;
    try {
        Scanner(text).Read(members, result);
    } catch (const Malformed& e) {
        // Drops the count of skipped members gathered before the failure, so an error comes with
        // an otherwise fresh result.
        result = Result{};
        result.error = e.why;
        return result;
    }
    // Sorted first, the table is filled in order at its end: no search per member. Among repeated
    // GUIDs the stable sort keeps text order, so the last path is the one kept.
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < members.size(); ++i) {
        // With A=x, B=y, A=z in the text, the sorted order is A=x, A=z, B=y; the first entry is
        // passed over for its equal neighbour and A keeps z. The comparison looks only at entries
        // not yet moved from.
        if (i + 1 < members.size() && members[i + 1].first == members[i].first) continue;
        result.table.emplace_hint(result.table.end(), std::move(members[i].first), std::move(members[i].second));
    }
    return result;
}

}  // namespace Modules::General::HelperClasses
