#include "foundation/Json/JSONParser.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <type_traits>
#include <unordered_map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/math/Guid.h"
#include "engine/core/text/NumberParse.h"
#include "engine/core/text/Unicode.h"
#include "engine/core/text/Utf.h"
#include "foundation/Json/JSONCustomConverter.h"
#include "foundation/Json/JsonTypeKind.h"

namespace Ondrel {

namespace {

using engine::Any;
using engine::TypeId;
using engine::TypeOf;
using TOKEN = JSONParser::TOKEN;

// Per byte: 0 a word character, 1 white space or a word break, 2 not ASCII (decoded to decide).
constexpr std::array<std::uint8_t, 256> MakeByteClasses() {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0x80; c < 0x100; ++c) classes[c] = 2;
    for (char c : JSONParser::WORD_BREAK) classes[static_cast<unsigned char>(c)] = 1;
    for (char c : std::string_view(" \t\n\v\f\r")) classes[static_cast<unsigned char>(c)] = 1;
    return classes;
}
constexpr std::array<std::uint8_t, 256> kByteClasses = MakeByteClasses();

constexpr bool IsAsciiSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr bool IsSpaceOrNotAscii(unsigned char c) {
    return c <= ' ' || c >= 0x80;
}

// The first quote or backslash at or after `at` (or the end), eight characters a time where it can.
std::size_t QuoteOrEscape(std::string_view text, std::size_t at) {
    const std::size_t size = text.size();
#if defined(__SSE2__)
    // Sixteen at a time: most strings end within the first load.
    const __m128i quotes = _mm_set1_epi8('"'), escapes = _mm_set1_epi8('\\');
    for (; at + 16 <= size; at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const int found =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, quotes), _mm_cmpeq_epi8(chunk, escapes)));
        if (found) return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(found)));
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
        const auto zeroBytes = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + at, 8);
            // The lowest flag is exact (the borrows only reach higher bytes).
            const std::uint64_t found = zeroBytes(word ^ (ones * '"')) | zeroBytes(word ^ (ones * '\\'));
            if (found) return at + static_cast<std::size_t>(std::countr_zero(found)) / 8;
        }
    }
    while (at < size && text[at] != '"' && text[at] != '\\') ++at;
    return at;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A plain int word: an optional minus and digits that fit; anything else goes to the full reader.
bool FastInt(std::string_view word, int& result) {
    const auto r = std::from_chars(word.data(), word.data() + word.size(), result);
    if (r.ec == std::errc() && r.ptr == word.data() + word.size()) return true;
    std::int32_t value = 0;
    if (!engine::TryParseInt(word, value)) return false;
    result = value;
    return true;
}

// The exact fast path for plain decimals: when the digits fit the mantissa and the power of ten is
// exact in F, one correctly rounded division gives the correctly rounded result.
// The value of `digits` decimal digits (at most 19) read as `mantissa`, `fraction` of them after the point.
template <class F>
bool ShortDecimalValue(std::uint64_t mantissa, int digits, int fraction, bool negative, F& result) {
    constexpr std::uint64_t maxMantissa = std::is_same_v<F, float> ? (1u << 24) : (std::uint64_t{1} << 53);
    constexpr int maxPower = std::is_same_v<F, float> ? 10 : 22;
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Trailing zeros of the fraction ("45.123000") do not change the number.
    while (fraction > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --fraction;
    }
    if (digits == 0 || mantissa > maxMantissa || fraction > maxPower) return false;
    const F value = static_cast<F>(mantissa) / static_cast<F>(powers[fraction]);
    result = negative ? -value : value;
    return true;
}

template <class F>
bool ReadShortDecimal(std::string_view word, F& result) {
    std::size_t i = 0;
    const std::size_t n = word.size();
    const bool negative = n > 0 && word[0] == '-';
    if (negative) ++i;
    std::uint64_t mantissa = 0;
    int digits = 0, fraction = 0;
    bool inFraction = false;
    for (; i < n; ++i) {
        const char c = word[i];
        if (c >= '0' && c <= '9') {
            if (++digits > 19) return false;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            if (inFraction) ++fraction;
        } else if (c == '.' && !inFraction) {
            inFraction = true;
        } else {
            return false;  // exponents and anything else take the full reader
        }
    }
    return ShortDecimalValue(mantissa, digits, fraction, negative, result);
}

template <class F>
F ReadFloating(std::string_view word) {
    F value{};
    if (ReadShortDecimal(word, value)) return value;
    bool plain = !word.empty();
    for (char c : word) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) {
            plain = false;
            break;
        }
    }
    if (plain) {
        const auto r = std::from_chars(word.data(), word.data() + word.size(), value);
        if (r.ec == std::errc() && r.ptr == word.data() + word.size()) return value;
    }
    // Signs, thousands separators and the other forms the invariant reader allows.
    value = F{};
    if constexpr (std::is_same_v<F, float>) {
        if (!engine::TryParseFloat(word, value)) value = 0;
    } else {
        if (!engine::TryParseDouble(word, value)) value = 0;
    }
    // A number beyond the type's range (or spelled as infinity or NaN) does not parse: 0, as for
    // the integers, so that it can be written back and read again.
    if (!std::isfinite(value)) value = 0;
    return value;
}

template <class T>
Any ReadInteger(std::string_view word) {
    T value{};
    if (!engine::TryParseInteger<T>(word, value)) value = 0;
    return Any(value);
}

Any ReadNumberAs(JsonTypeKind kind, std::string_view word) {
    switch (kind) {
        case JsonTypeKind::Int8:
            return ReadInteger<std::int8_t>(word);
        case JsonTypeKind::UInt8:
            return ReadInteger<std::uint8_t>(word);
        case JsonTypeKind::Int32: {
            int value = 0;
            if (!FastInt(word, value)) value = 0;
            return Any(value);
        }
        case JsonTypeKind::UInt32:
            return ReadInteger<std::uint32_t>(word);
        case JsonTypeKind::Int64:
            return ReadInteger<std::int64_t>(word);
        case JsonTypeKind::UInt64:
            return ReadInteger<std::uint64_t>(word);
        case JsonTypeKind::LongLong: {
            std::int64_t value = 0;
            if (!engine::TryParseInteger<std::int64_t>(word, value)) value = 0;
            return Any(static_cast<long long>(value));
        }
        case JsonTypeKind::ULongLong: {
            std::uint64_t value = 0;
            if (!engine::TryParseInteger<std::uint64_t>(word, value)) value = 0;
            return Any(static_cast<unsigned long long>(value));
        }
        case JsonTypeKind::Float:
            return Any(ReadFloating<float>(word));
        case JsonTypeKind::Double:
            return Any(ReadFloating<double>(word));
        default:
            return {};
    }
}

// The type a plain value holds, for the exact-type test of field stores.
TypeId PlainTypeOf(const Any& value) {
    const std::type_info& t = value.type();
    if (t == typeid(JsonObject)) return TypeOf<JsonObject>();
    if (t == typeid(JsonArray)) return TypeOf<JsonArray>();
    if (t == typeid(std::string)) return TypeOf<std::string>();
    if (t == typeid(int)) return TypeOf<int>();
    if (t == typeid(float)) return TypeOf<float>();
    if (t == typeid(bool)) return TypeOf<bool>();
    if (!value.has_value()) return {};
    if (const engine::ObjectPtr* object = std::any_cast<engine::ObjectPtr>(&value)) return object->Type();
    return engine::TypeRegistry::FindByNative(t);
}

// A map whose "__type" names a converter becomes the converter's value; answers the type it holds.
Any WithConverter(Any mapValue, TypeId& type) {
    const JsonObject& map = *std::any_cast<JsonObject>(&mapValue);
    if (const Any* marker = map.Find("__type")) {
        if (const std::string* name = std::any_cast<std::string>(marker)) {
            if (const JSONCustomConverter* converter = FindConverter(std::string_view(*name))) {
                Any value = converter->Deserialize(map);
                type = PlainTypeOf(value);
                return value;
            }
        }
    }
    type = TypeOf<JsonObject>();
    return mapValue;
}

// Members and elements collect on a stack shared by all levels, so that each container is allocated
// once at its final size.
template <class T>
struct ScratchFrame {
    std::vector<T>& stack;
    const std::size_t base = stack.size();
    ~ScratchFrame() { stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(base), stack.end()); }
    std::size_t Count() const { return stack.size() - base; }
    auto Begin() { return std::make_move_iterator(stack.begin() + static_cast<std::ptrdiff_t>(base)); }
    auto End() { return std::make_move_iterator(stack.end()); }
};

// Objects up to this many members find repeated names by comparing them directly.
constexpr std::size_t kSmallObject = 16;

// Names compared by length and first character before their text: most differ there.
inline bool IsSameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && (a.empty() || (a[0] == b[0] && std::memcmp(a.data(), b.data(), a.size()) == 0));
}

// A member name of a converter's object.
bool IsTypeMarker(const detail::JsonNode& name) {
    return name.size == 6 && std::memcmp(name.shortText, "__type", 6) == 0;
}

struct DepthGuard {
    int& depth;
    ~DepthGuard() { --depth; }
};

}  // namespace

namespace {
thread_local std::vector<std::pair<std::string, Any>> memberStack;
thread_local std::vector<Any> elementStack;
// Stacks grown past this many entries by one text are not kept after it.
constexpr std::size_t kKeptStackLimit = 1 << 14;
}  // namespace

static void TrimNodeStacks();

JSONParser::JSONParser(std::string_view json)
    : json_(json), memberScratch_(memberStack), elementScratch_(elementStack) {}

JSONParser::~JSONParser() {
    if (memberScratch_.empty() && memberScratch_.capacity() > kKeptStackLimit) memberScratch_ = {};
    if (elementScratch_.empty() && elementScratch_.capacity() > kKeptStackLimit) elementScratch_ = {};
    TrimNodeStacks();
}

Any JSONParser::Parse(TypeId type) {
    if (!type || type == TypeOf<Any>()) return ParsePlainText();
    return ParseTyped(NextToken(), type).value;
}

// ---- tokenizer ----

std::size_t JSONParser::WhiteSpaceLength(std::size_t at) const {
    const unsigned char c = static_cast<unsigned char>(json_[at]);
    if (c < 0x80) return IsAsciiSpace(c) ? 1 : 0;
    std::size_t next = at;
    const char32_t codePoint = engine::DecodeUtf8(json_, next);
    return engine::IsWhiteSpace(codePoint) && codePoint != engine::kReplacementCharacter ? next - at : 0;
}

void JSONParser::SkipWhiteSpaceOrThrow() {
    // Running out of text here, with no white space before the end, is the reader's parse error.
    if (pos_ >= json_.size()) throw JsonParseException("Unexpected end of JSON text.");
    while (pos_ < json_.size()) {
        const unsigned char c = static_cast<unsigned char>(json_[pos_]);
        if (IsAsciiSpace(c)) {
            ++pos_;
            continue;
        }
        if (c < 0x80) return;
        const std::size_t n = WhiteSpaceLength(pos_);
        if (n == 0) return;
        pos_ += n;
    }
}

std::string_view JSONParser::NextWord() {
    const std::size_t start = pos_;
    while (pos_ < json_.size()) {
        const std::uint8_t cls = kByteClasses[static_cast<unsigned char>(json_[pos_])];
        if (cls == 1 || (cls == 2 && WhiteSpaceLength(pos_) != 0)) break;
        ++pos_;
    }
    return json_.substr(start, pos_ - start);
}

JSONParser::TOKEN JSONParser::NextTokenSlow() {
    // Compact text has no white space between tokens: the full skip only when there is some (or at
    // the end, where it raises the parse error).
    if (pos_ >= json_.size() || IsSpaceOrNotAscii(static_cast<unsigned char>(json_[pos_]))) {
        SkipWhiteSpaceOrThrow();
        if (pos_ >= json_.size()) return TOKEN::NONE;
    }
    switch (json_[pos_]) {
        case '{':
            return TOKEN::CURLY_OPEN;
        case '}':
            ++pos_;
            return TOKEN::CURLY_CLOSE;
        case '[':
            return TOKEN::SQUARED_OPEN;
        case ']':
            ++pos_;
            return TOKEN::SQUARED_CLOSE;
        case ',':
            ++pos_;
            return TOKEN::COMMA;
        case '"':
            return TOKEN::STRING;
        case ':':
            return TOKEN::COLON;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            return TOKEN::NUMBER;
        default:
            break;
    }
    // The three words when a word break follows them, without the general word reading.
    const auto isWord = [this](std::string_view word) {
        const std::size_t end = pos_ + word.size();
        if (json_.compare(pos_, word.size(), word) != 0) return false;
        if (end < json_.size() && kByteClasses[static_cast<unsigned char>(json_[end])] != 1) return false;
        pos_ = end;
        return true;
    };
    if (isWord("true")) return TOKEN::TRUE;
    if (isWord("false")) return TOKEN::FALSE;
    if (isWord("null")) return TOKEN::NULL_;
    const std::string_view word = NextWord();
    if (word == "false") return TOKEN::FALSE;
    if (word == "true") return TOKEN::TRUE;
    if (word == "null") return TOKEN::NULL_;
    return TOKEN::NONE;
}

void JSONParser::Enter() {
    if (++depth_ > MaxDepth) {
        --depth_;
        throw JsonParseException("The JSON text nests deeper than " + std::to_string(MaxDepth) + " levels.");
    }
}

// ---- strings ----

bool JSONParser::PlainStringText(std::string_view& text) {
    const std::size_t start = pos_ + 1;  // after the opening quote
    const std::size_t end = QuoteOrEscape(json_, start);
    if (end >= json_.size() || json_[end] != '"') return false;
    text = json_.substr(start, end - start);
    pos_ = end + 1;
    return true;
}

std::string JSONParser::ParseStringText() {
    std::string_view plain;
    if (PlainStringText(plain)) return std::string(plain);
    std::string out;
    ReadEscapedText(out);
    return out;
}

void JSONParser::ReadEscapedText(std::string& out) {
    Consume();  // the opening quote
    const std::size_t size = json_.size();
    while (pos_ < size) {
        const std::size_t start = pos_;
        pos_ = QuoteOrEscape(json_, pos_);
        out.append(json_.data() + start, pos_ - start);
        if (pos_ >= size) break;  // unterminated: the string ends with the text
        if (json_[pos_++] == '"') break;
        if (pos_ >= size) break;  // a backslash at the very end
        AppendEscape(out);
    }
}

void JSONParser::AppendEscape(std::string& out) {
    const char c = json_[pos_++];
    switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return;
        case 'b':
            out += '\b';
            return;
        case 'f':
            out += '\f';
            return;
        case 'n':
            out += '\n';
            return;
        case 'r':
            out += '\r';
            return;
        case 't':
            out += '\t';
            return;
        case 'u':
            break;
        default:
            return;  // an unknown escape drops both characters
    }
    const auto readUnit = [this](std::size_t at) -> int {
        if (at + 4 > json_.size()) throw JsonParseException("Unexpected end of JSON text.");
        int unit = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const int digit = HexValue(json_[at + i]);
            if (digit < 0) throw engine::FormatException("Could not find any recognizable digits.");
            unit = unit * 16 + digit;
        }
        return unit;
    };
    const int unit = readUnit(pos_);
    pos_ += 4;
    char32_t codePoint = static_cast<char32_t>(unit);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        // A high surrogate joins the low one that follows it; a lone half cannot be held in UTF-8.
        codePoint = engine::kReplacementCharacter;
        if (pos_ + 6 <= json_.size() && json_[pos_] == '\\' && json_[pos_ + 1] == 'u') {
            const int low = readUnit(pos_ + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
                pos_ += 6;
            }
        }
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
        codePoint = engine::kReplacementCharacter;
    }
    engine::AppendUtf8(out, codePoint);
}

// ---- plain values ----

Any JSONParser::ParsePlain(TOKEN token) {
    switch (token) {
        case TOKEN::CURLY_OPEN:
            return ParsePlainObject();
        case TOKEN::SQUARED_OPEN:
            return ParsePlainArray();
        case TOKEN::STRING: {
            // Built in place, straight from the text, when it has no escapes.
            std::string_view plain;
            if (PlainStringText(plain)) return Any(std::in_place_type<std::string>, plain);
            return Any(ParseStringText());
        }
        case TOKEN::NUMBER:
            return ParsePlainNumber();
        case TOKEN::TRUE:
            return Any(true);
        case TOKEN::FALSE:
            return Any(false);
        default:
            return {};
    }
}

template <class F>
bool JSONParser::ReadMembers(TOKEN close, F&& member) {
    Consume();  // the opening bracket
    for (;;) {
        const TOKEN token = NextToken();
        if (token == TOKEN::COMMA) continue;
        if (token == TOKEN::NONE) return false;
        if (token == close) return true;
        if (!member(token)) return false;
    }
}

bool JSONParser::ReadKey(TOKEN token, TypeId keyType, Typed& key) {
    if (token == TOKEN::STRING && keyType == TypeOf<std::string>())
        key = {Any(ParseStringText()), keyType};
    else
        key = ParseTyped(token, keyType);
    if (!key.value.has_value() || NextToken() != TOKEN::COLON) return false;
    Consume();
    return true;
}

Any JSONParser::ParsePlainObject() {
    Enter();
    DepthGuard guard{depth_};
    ScratchFrame<std::pair<std::string, Any>> frame{memberScratch_};
    bool hasTypeMarker = false;
    const bool complete = ReadMembers(TOKEN::CURLY_CLOSE, [&](TOKEN token) {
        std::string name;
        Typed key;
        if (token == TOKEN::STRING) {
            name = ParseStringText();
            if (NextToken() != TOKEN::COLON) return false;
            Consume();
        } else if (!ReadKey(token, TypeOf<std::string>(), key)) {
            return false;
        }
        Any value = ParsePlain(NextToken());
        if (key.value.has_value()) name = std::any_cast<std::string>(ChangeType(key.value, TypeOf<std::string>()));
        if (name == "__type") hasTypeMarker = true;
        memberScratch_.emplace_back(std::move(name), std::move(value));
        return true;
    });
    if (!complete) return {};
    JsonObject map;
    map.reserve(frame.Count());
    if (frame.Count() <= kSmallObject) {
        // A repeated name replaces the value of its first occurrence, as in any map; small objects
        // check the names already taken directly and move each member in once.
        for (auto it = frame.Begin(); it != frame.End(); ++it) {
            std::pair<std::string, Any>& member = *it.base();
            Any* taken = nullptr;
            for (auto& [name, value] : map) {
                if (IsSameName(name, member.first)) {
                    taken = &value;
                    break;
                }
            }
            if (taken)
                *taken = std::move(member.second);
            else
                map.AppendNew(std::move(member.first), std::move(member.second));
        }
    } else {
        // Repeats found by a table of the names taken (views of the map's own keys, which stay put in
        // its reserved room): the map builds its index only when something looks a name up.
        std::unordered_map<std::string_view, std::size_t> taken;
        taken.reserve(frame.Count());
        for (auto it = frame.Begin(); it != frame.End(); ++it) {
            std::pair<std::string, Any>& member = *it.base();
            if (const auto found = taken.find(member.first); found != taken.end()) {
                (map.begin() + static_cast<std::ptrdiff_t>(found->second))->second = std::move(member.second);
            } else {
                map.AppendNew(std::move(member.first), std::move(member.second));
                taken.emplace((map.end() - 1)->first, map.size() - 1);
            }
        }
    }
    TypeId held;
    if (hasTypeMarker) return WithConverter(Any(std::move(map)), held);
    return Any(std::move(map));
}

Any JSONParser::ParsePlainArray() {
    Enter();
    DepthGuard guard{depth_};
    ScratchFrame<Any> frame{elementScratch_};
    const bool complete = ReadMembers(TOKEN::SQUARED_CLOSE, [&](TOKEN token) {
        // A colon is never consumed by the tokenizer: taking it as an element would loop for ever.
        if (token == TOKEN::COLON) return false;
        Any element = ParsePlain(token);
        elementScratch_.push_back(std::move(element));
        return true;
    });
    if (!complete) return {};
    return Any(JsonArray(frame.Begin(), frame.End()));
}

Any JSONParser::ParsePlainNumber() {
    int integer = 0;
    float number = 0;
    if (ReadPlainNumber(integer, number)) return Any(number);
    return Any(integer);
}

bool JSONParser::ReadPlainNumber(int& integer, float& number) {
    // The common words, an int or a plain decimal ended by a word break, in one pass; anything else
    // (exponents, signs, separators, over-long digits) takes the general word reading below.
    const std::size_t start = pos_;
    const std::size_t size = json_.size();
    std::size_t at = start + (json_[start] == '-' ? 1 : 0);
    const std::size_t firstDigit = at;
    std::int64_t magnitude = 0;
    while (at < size && json_[at] >= '0' && json_[at] <= '9' && at - firstDigit < 18)
        magnitude = magnitude * 10 + (json_[at++] - '0');
    const std::size_t digits = at - firstDigit;
    const bool isDecimal = at < size && json_[at] == '.';
    // The decimal's digits as one integer while they fit, for the exact fast path of ReadFloating.
    std::uint64_t mantissa = static_cast<std::uint64_t>(magnitude);
    int allDigits = static_cast<int>(digits), fraction = 0;
    if (isDecimal)
        while (++at < size && json_[at] >= '0' && json_[at] <= '9') {
            if (++allDigits <= 19) {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(json_[at] - '0');
                ++fraction;
            }
        }
    const bool isEnded = at == size || kByteClasses[static_cast<unsigned char>(json_[at])] == 1;
    if (digits > 0 && digits < 18 && isEnded) {
        pos_ = at;
        if (isDecimal) {
            const bool negative = json_[start] == '-';
            if (allDigits > 19 || !ShortDecimalValue(mantissa, allDigits, fraction, negative, number))
                number = ReadFloating<float>(json_.substr(start, at - start));
            return true;
        }
        const std::int64_t value = json_[start] == '-' ? -magnitude : magnitude;
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            integer = static_cast<int>(value);
            return false;
        }
        pos_ = start;
    }
    const std::string_view word = NextWord();
    if (word.find('.') != std::string_view::npos) {
        number = ReadFloating<float>(word);
        return true;
    }
    if (!FastInt(word, integer)) integer = 0;
    return false;
}

// ---- plain documents ----

namespace {
thread_local std::vector<detail::JsonMember> nodeMemberStack;
thread_local std::vector<detail::JsonNode> nodeElementStack;
thread_local std::string escapedText;
}  // namespace

static void TrimNodeStacks() {
    if (nodeMemberStack.empty() && nodeMemberStack.capacity() > kKeptStackLimit) nodeMemberStack = {};
    // Nodes are small: their stack keeps the room of an array of 64k elements (1 MB).
    if (nodeElementStack.empty() && nodeElementStack.capacity() > 4 * kKeptStackLimit) nodeElementStack = {};
    if (escapedText.capacity() > kKeptStackLimit) escapedText = {};
}

JsonValue JSONParser::ParseDocument() {
    auto store = std::make_shared<detail::JsonStore>(FirstBlockSize());
    ReadDocument(*store);
    const detail::JsonNode* root = &store->root;
    return JsonValue(std::move(store), root);
}

std::size_t JSONParser::FirstBlockSize() const {
    // Nodes and strings take about twice the text of a compact document; blocks of moderate size
    // come from memory the allocator has at hand, which a block the size of a large text does not.
    return std::min<std::size_t>(json_.size() * 2, 64 * 1024);
}

void JSONParser::ReadDocument(detail::JsonStore& store) {
    store_ = &store;
    struct Detach {
        detail::JsonStore*& store;
        ~Detach() { store = nullptr; }
    } detach{store_};
    ParseNode(NextToken(), store.root);
}

inline void JSONParser::StringNode(std::string_view text, detail::JsonNode& out) {
    out.kind = JsonKind::String;
    out.size = static_cast<std::uint32_t>(text.size());
    if (text.size() <= detail::JsonNode::kShortText) {
        // Zero past the end: short names compare as one word.
        std::memset(out.shortText, 0, detail::JsonNode::kShortText);
        std::memcpy(out.shortText, text.data(), text.size());
    } else {
        out.text = store_->CopyText(text);
    }
}

void JSONParser::ParseStringNode(detail::JsonNode& out) {
    const std::size_t start = pos_ + 1;  // after the opening quote
    const std::size_t end = QuoteOrEscape(json_, start);
    if (end < json_.size() && json_[end] == '"') {
        pos_ = end + 1;
        const std::size_t n = end - start;
        // Short strings (most names) by fixed-size copies where the text has room for them.
        if (n > 16 || start + 16 > json_.size()) return StringNode(json_.substr(start, n), out);
        out.kind = JsonKind::String;
        out.size = static_cast<std::uint32_t>(n);
        if (n <= detail::JsonNode::kShortText) {
            // Zero past the end, as StringNode leaves it: short names compare as one word.
            std::uint64_t word = 0;
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(&word, json_.data() + start, 8);
                if (n < 8) word &= (std::uint64_t{1} << (8 * n)) - 1;
            } else {
                std::memcpy(&word, json_.data() + start, n);
            }
            std::memcpy(out.shortText, &word, 8);
        } else
            out.text = store_->CopyShortText(json_.data() + start, n);
        return;
    }
    escapedText.clear();
    ReadEscapedText(escapedText);
    StringNode(escapedText, out);
}

void JSONParser::ParseNode(TOKEN token, detail::JsonNode& out) {
    out = detail::JsonNode();
    switch (token) {
        case TOKEN::CURLY_OPEN:
            return ParseNodeObject(out);
        case TOKEN::SQUARED_OPEN:
            return ParseNodeArray(out);
        case TOKEN::STRING:
            ParseStringNode(out);
            return;
        case TOKEN::NUMBER: {
            int integer = 0;
            float number = 0;
            if (ReadPlainNumber(integer, number)) {
                out.kind = JsonKind::Float;
                out.number = number;
            } else {
                out.kind = JsonKind::Int;
                out.integer = integer;
            }
            return;
        }
        case TOKEN::TRUE:
        case TOKEN::FALSE:
            out.kind = JsonKind::Bool;
            out.boolean = token == TOKEN::TRUE;
            return;
        default:
            return;
    }
}

// The value at the cursor into the node `part` picks of stack[at]: a scalar in place, an object or
// array (which grows the stack) aside and then copied.
template <class Entry, class Part>
void JSONParser::ParseNodeAt(TOKEN token, std::vector<Entry>& stack, std::size_t at, Part part) {
    if (token == TOKEN::CURLY_OPEN || token == TOKEN::SQUARED_OPEN) {
        detail::JsonNode container;
        ParseNode(token, container);
        std::invoke(part, stack[at]) = container;
    } else {
        ParseNode(token, std::invoke(part, stack[at]));
    }
}

// The same members as ParsePlainObject reads, by the same steps.
void JSONParser::ParseNodeObject(detail::JsonNode& out) {
    Enter();
    DepthGuard guard{depth_};
    ScratchFrame<detail::JsonMember> frame{nodeMemberStack};
    const bool complete = ReadMembers(TOKEN::CURLY_CLOSE, [&](TOKEN token) {
        // Read into its place on the stack (which a nested value may move: by index).
        const std::size_t at = nodeMemberStack.size();
        nodeMemberStack.emplace_back();
        if (token == TOKEN::STRING) {
            ParseStringNode(nodeMemberStack[at].name);
            if (NextToken() != TOKEN::COLON) return false;
            Consume();
            ParseNodeAt(NextToken(), nodeMemberStack, at, &detail::JsonMember::value);
        } else {
            Typed key;
            if (!ReadKey(token, TypeOf<std::string>(), key)) return false;
            ParseNodeAt(NextToken(), nodeMemberStack, at, &detail::JsonMember::value);
            StringNode(std::any_cast<std::string>(ChangeType(key.value, TypeOf<std::string>())),
                       nodeMemberStack[at].name);
        }
        if (IsTypeMarker(nodeMemberStack[at].name)) sawTypeMarker_ = true;
        return true;
    });
    if (!complete) return;
    const std::size_t count = frame.Count();
    auto* members = static_cast<detail::JsonMember*>(
        store_->Allocate(count * sizeof(detail::JsonMember), alignof(detail::JsonMember)));
    const detail::JsonMember* read = nodeMemberStack.data() + frame.base;
    const auto nameOf = [](const detail::JsonNode& n) { return n.Text(); };
    // Names compared by length and first character before their text: most differ there.
    const auto isSame = [](const detail::JsonNode& a, const detail::JsonNode& b) {
        if (a.size != b.size) return false;
        if (a.size <= detail::JsonNode::kShortText) return std::memcmp(a.shortText, b.shortText, 8) == 0;
        return a.text[0] == b.text[0] && std::memcmp(a.text, b.text, a.size) == 0;
    };
    std::size_t used = 0;
    // A repeated name replaces the value of its first occurrence.
    if (count <= kSmallObject) {
        // A name is searched for among those taken only when one of them shares its bit (by length
        // and end letters): distinct names mostly do not.
        const auto bitOf = [](const detail::JsonNode& name) {
            const std::string_view text = name.Text();
            const unsigned mix = text.empty() ? 0u
                                              : text.size() * 7u + static_cast<unsigned char>(text.front()) +
                                                    static_cast<unsigned char>(text.back()) * 3u;
            return std::uint64_t{1} << (mix & 63u);
        };
        std::uint64_t taken = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint64_t bit = bitOf(read[i].name);
            std::size_t k = used;
            if (taken & bit) {
                k = 0;
                while (k < used && !isSame(members[k].name, read[i].name)) ++k;
            }
            taken |= bit;
            if (k < used)
                members[k].value = read[i].value;
            else
                members[used++] = read[i];
        }
    } else {
        std::unordered_map<std::string_view, std::size_t> taken;
        taken.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto [it, isNew] = taken.try_emplace(nameOf(read[i].name), used);
            if (isNew)
                members[used++] = read[i];
            else
                members[it->second].value = read[i].value;
        }
    }
    out.kind = JsonKind::Object;
    out.members = members;
    out.size = static_cast<std::uint32_t>(used);
}

void JSONParser::ParseNodeArray(detail::JsonNode& out) {
    Enter();
    DepthGuard guard{depth_};
    ScratchFrame<detail::JsonNode> frame{nodeElementStack};
    const bool complete = ReadMembers(TOKEN::SQUARED_CLOSE, [&](TOKEN token) {
        if (token == TOKEN::COLON) return false;
        const std::size_t at = nodeElementStack.size();
        nodeElementStack.emplace_back();
        ParseNodeAt(token, nodeElementStack, at, [](detail::JsonNode& node) -> detail::JsonNode& { return node; });
        return true;
    });
    if (!complete) return;
    const std::size_t count = frame.Count();
    auto* elements =
        static_cast<detail::JsonNode*>(store_->Allocate(count * sizeof(detail::JsonNode), alignof(detail::JsonNode)));
    if (count)
        std::memcpy(static_cast<void*>(elements), nodeElementStack.data() + frame.base,
                    count * sizeof(detail::JsonNode));
    out.kind = JsonKind::Array;
    out.elements = elements;
    out.size = static_cast<std::uint32_t>(count);
}

// ---- document values ----

namespace detail {

namespace {

// Each thread keeps the blocks of the documents it let go, up to a limit, so that the next document
// is read into memory already at hand (no allocation, no fresh pages).
constexpr std::size_t kKeptBlockBytes = 4 * 1024 * 1024;
constexpr std::size_t kKeptBlockCount = 16;  // a short list to search

struct KeptBlocks {
    struct Kept {
        void* block;
        std::size_t size;
    };
    std::vector<Kept> blocks;
    std::size_t bytes = 0;
    ~KeptBlocks();
};
thread_local KeptBlocks keptBlocks;
// Whether keptBlocks is made yet, or already gone at the end of the thread (a document let go after
// that frees its blocks).
enum class KeptState : std::uint8_t { Unused, Alive, Gone };
thread_local KeptState keptState = KeptState::Unused;

KeptBlocks::~KeptBlocks() {
    keptState = KeptState::Gone;
    for (const Kept& kept : blocks) ::operator delete(kept.block);
}

// A kept block of at least `size` bytes (its size in `size`), or null.
void* TakeKeptBlock(std::size_t& size) {
    if (keptState != KeptState::Alive) return nullptr;
    std::vector<KeptBlocks::Kept>& blocks = keptBlocks.blocks;
    for (std::size_t i = blocks.size(); i-- > 0;) {
        if (blocks[i].size < size) continue;
        void* block = blocks[i].block;
        size = blocks[i].size;
        keptBlocks.bytes -= size;
        blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(i));
        return block;
    }
    return nullptr;
}

void GiveBlock(void* block, std::size_t size) {
    if (keptState == KeptState::Unused) {
        // First use on this thread: the list is made here (and destroyed at the thread's end).
        (void)keptBlocks.blocks.size();
        keptState = KeptState::Alive;
    }
    if (keptState == KeptState::Gone || keptBlocks.bytes + size > kKeptBlockBytes ||
        keptBlocks.blocks.size() == kKeptBlockCount) {
        ::operator delete(block);
        return;
    }
    keptBlocks.blocks.push_back({block, size});
    keptBlocks.bytes += size;
}

}  // namespace

JsonStore::~JsonStore() {
    while (blocks_) {
        Block* previous = blocks_->previous;
        GiveBlock(blocks_, blocks_->size);
        blocks_ = previous;
    }
}

void JsonStore::NewBlock(std::size_t bytes) {
    std::size_t size = std::max(nextBlock_, bytes + sizeof(Block) + alignof(std::max_align_t));
    nextBlock_ = size * 2;
    void* memory = TakeKeptBlock(size);
    if (!memory) memory = ::operator new(size);
    auto* block = static_cast<Block*>(memory);
    block->previous = blocks_;
    block->size = size;
    blocks_ = block;
    cursor_ = reinterpret_cast<char*>(block) + sizeof(Block);
    end_ = reinterpret_cast<char*>(block) + size;
}

}  // namespace detail

namespace {

// The plain value of `node` built into `out` (empty) in place: every container reserved once at its
// final size, no value moved after it is made.
void BuildAny(const detail::JsonNode& node, Any& out) {
    switch (node.kind) {
        case JsonKind::Null:
            return;
        case JsonKind::Bool:
            out.emplace<bool>(node.boolean);
            return;
        case JsonKind::Int:
            out.emplace<int>(node.integer);
            return;
        case JsonKind::Float:
            out.emplace<float>(node.number);
            return;
        case JsonKind::String:
            out.emplace<std::string>(node.Text());
            return;
        case JsonKind::Array: {
            JsonArray& array = out.emplace<JsonArray>(node.size);
            for (std::size_t i = 0; i < node.size; ++i) BuildAny(node.elements[i], array[i]);
            return;
        }
        case JsonKind::Object: {
            JsonObject& map = out.emplace<JsonObject>();
            map.reserve(node.size);
            bool hasTypeMarker = false;
            for (std::size_t i = 0; i < node.size; ++i) {
                const detail::JsonMember& member = node.members[i];
                hasTypeMarker = hasTypeMarker || IsTypeMarker(member.name);
                BuildAny(member.value, map.AppendNewEmpty(member.name.Text()));
            }
            TypeId held;
            if (hasTypeMarker) out = WithConverter(std::move(out), held);
            return;
        }
    }
}

}  // namespace

Any JsonValue::ToAny() const {
    Any value;
    if (node_) BuildAny(*node_, value);
    return value;
}

// The whole text is read as a document first, so that each container is made once at its final size
// and every value in place. The plain reader runs a converter as soon as its object is read (before
// any later error in the text): a text with a converter's marker is read again that way.
Any JSONParser::ParsePlainText() {
    try {
        detail::JsonStore store(FirstBlockSize());
        ReadDocument(store);
        if (!sawTypeMarker_) {
            Any value;
            BuildAny(store.root, value);
            return value;
        }
    } catch (...) {
        if (!sawTypeMarker_) throw;
    }
    pos_ = 0;
    depth_ = 0;
    return ParsePlain(NextToken());
}

JsonValue JsonValue::operator[](std::size_t i) const {
    if (!IsArray() || i >= node_->size) return {};
    return JsonValue(store_, &node_->elements[i]);
}

std::string_view JsonValue::NameAt(std::size_t i) const {
    if (!IsObject() || i >= node_->size) return {};
    return node_->members[i].name.Text();
}

JsonValue JsonValue::ValueAt(std::size_t i) const {
    if (!IsObject() || i >= node_->size) return {};
    return JsonValue(store_, &node_->members[i].value);
}

std::optional<JsonValue> JsonValue::Find(std::string_view name) const {
    for (std::size_t i = 0; i < Size() && IsObject(); ++i)
        if (NameAt(i) == name) return ValueAt(i);
    return std::nullopt;
}

// ---- typed values ----

JSONParser::Typed JSONParser::ParseTyped(TOKEN token, TypeId type) {
    const JsonTypeTraits& traits = TraitsOf(type);
    if (traits.kind == JsonTypeKind::Object) return {ParsePlain(token), type};
    if (traits.converter) {
        Any map = ParsePlainObject();
        return {map, PlainTypeOf(map)};
    }
    switch (token) {
        case TOKEN::CURLY_OPEN:
            if (traits.kind == JsonTypeKind::Map) return ParseMap(traits, type);
            if (traits.kind == JsonTypeKind::Class) return ParseInstance(traits, type);
            ParsePlainObject();  // nothing of this type reads from an object: skip it
            return {};
        case TOKEN::SQUARED_OPEN:
            if (traits.kind == JsonTypeKind::Sequence) return ParseSequence(traits, type);
            return {ParsePlainArray(), TypeOf<JsonArray>()};
        case TOKEN::STRING:
            return ParseTypedString(traits, type);
        case TOKEN::NUMBER:
            return ParseTypedNumber(traits, type);
        case TOKEN::TRUE:
            return {Any(true), TypeOf<bool>()};
        case TOKEN::FALSE:
            return {Any(false), TypeOf<bool>()};
        default:
            return {};
    }
}

JSONParser::Typed JSONParser::ParseTypedString(const JsonTypeTraits& traits, TypeId type) {
    std::string text = ParseStringText();
    if (traits.kind == JsonTypeKind::Enum) {
        const engine::EnumInfo& info = *traits.info->Enum();
        return {info.Box(info.Parse(text)), type};
    }
    if (traits.kind == JsonTypeKind::Guid) return {Any(engine::Guid::Parse(text)), type};
    return {Any(std::move(text)), TypeOf<std::string>()};
}

JSONParser::Typed JSONParser::ParseTypedNumber(const JsonTypeTraits& traits, TypeId type) {
    if (traits.kind == JsonTypeKind::Enum) {
        int value = 0;
        if (!FastInt(NextWord(), value)) value = 0;
        return {traits.info->Enum()->Box(value), type};
    }
    // 16-bit integers have no reading of their own: they take the untyped rule below, so the number
    // is an int (or a float) and a 16-bit field is left as it was.
    const bool isSixteenBit = traits.kind == JsonTypeKind::Int16 || traits.kind == JsonTypeKind::UInt16;
    if (traits.kind >= JsonTypeKind::Int8 && traits.kind <= JsonTypeKind::Double && !isSixteenBit)
        return {ReadNumberAs(traits.kind, NextWord()), type};
    Any value = ParsePlainNumber();
    const TypeId plain = value.type() == typeid(int) ? TypeOf<int>() : TypeOf<float>();
    return {std::move(value), plain};
}

JSONParser::Typed JSONParser::ParseMap(const JsonTypeTraits& traits, TypeId type) {
    if (type == TypeOf<JsonObject>()) {
        Any map = ParsePlainObject();
        return {map, PlainTypeOf(map)};
    }
    Enter();
    DepthGuard guard{depth_};
    const engine::CollectionShape& shape = *traits.info->Collection();
    Any map = shape.createEmpty();
    // The string-to-string maps (the stored tables) take their strings straight from the text.
    auto* table = std::any_cast<Dictionary<std::string, std::string>>(&map);
    auto* sortedTable = table ? nullptr : std::any_cast<std::map<std::string, std::string>>(&map);
    const bool complete = ReadMembers(TOKEN::CURLY_CLOSE, [&](TOKEN token) {
        if ((table || sortedTable) && token == TOKEN::STRING) {
            std::string name = ParseStringText();
            if (NextToken() != TOKEN::COLON) return false;
            Consume();
            const TOKEN valueToken = NextToken();
            if (valueToken == TOKEN::STRING) {
                std::string text = ParseStringText();
                if (table)
                    table->insert_or_assign(std::move(name), std::move(text));
                else
                    sortedTable->insert_or_assign(std::move(name), std::move(text));
                return true;
            }
            Typed value = ParseTyped(valueToken, shape.element);
            shape.Insert(map, Any(std::move(name)), std::move(value.value));
            return true;
        }
        Typed key;
        if (!ReadKey(token, shape.key, key)) return false;
        Typed value = ParseTyped(NextToken(), shape.element);
        // Keys need not be strings in the text: a number key is converted to the key type.
        if (key.type != shape.key) key.value = ChangeType(key.value, shape.key);
        shape.Insert(map, std::move(key.value), std::move(value.value));
        return true;
    });
    if (!complete) return {};
    return {std::move(map), type};
}

JSONParser::Typed JSONParser::ParseInstance(const JsonTypeTraits& traits, TypeId type) {
    Enter();
    DepthGuard guard{depth_};
    const engine::TypeInfo& info = *traits.info;
    engine::ObjectPtr instance = info.Create();
    for (;;) {
        const TOKEN token = NextToken();
        if (token == TOKEN::NONE) return {};
        if (token == TOKEN::CURLY_OPEN) {
            Consume();
            continue;
        }
        if (token == TOKEN::COMMA) continue;
        if (token == TOKEN::CURLY_CLOSE) break;
        if (token != TOKEN::STRING) {
            ParseTyped(token, TypeOf<std::string>());  // a field name must be a string
            return {};
        }
        const std::string name = ParseStringText();
        if (NextToken() != TOKEN::COLON) return {};
        Consume();
        const engine::FieldInfo* field = info.FindField(name);
        if (!field) {
            ParsePlain(NextToken());
            continue;
        }
        Typed value = ParseTyped(NextToken(), field->type);
        // Stored only as exactly the field's type (or into a field of any type): no conversion.
        if (!value.value.has_value()) continue;
        if (value.type != field->type && field->type != TypeOf<Any>()) continue;
        void* target = field->isStatic
                           ? nullptr
                           : engine::TypeRegistry::Upcast(instance.Get(), instance.Type(), field->declaringType);
        field->Set(target, std::move(value.value));
    }
    return {Any(std::move(instance)), type};
}

JSONParser::Typed JSONParser::ParseSequence(const JsonTypeTraits& traits, TypeId type) {
    if (type == TypeOf<JsonArray>()) return {ParsePlainArray(), type};
    Enter();
    DepthGuard guard{depth_};
    const engine::CollectionShape& shape = *traits.info->Collection();
    Any list = shape.createEmpty();
    // A list of strings takes its strings straight from the text.
    auto* strings = std::any_cast<std::vector<std::string>>(&list);
    const bool complete = ReadMembers(TOKEN::SQUARED_CLOSE, [&](TOKEN token) {
        if (token == TOKEN::COLON) return false;
        if (strings && token == TOKEN::STRING) {
            strings->push_back(ParseStringText());
            return true;
        }
        shape.Append(list, std::move(ParseTyped(token, shape.element).value));
        return true;
    });
    if (!complete) return {};
    return {std::move(list), type};
}

}  // namespace Ondrel
