#include "foundation/Json/JSONSerializer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <map>
#include <typeindex>
#include <unordered_map>

#include "engine/core/base/Log.h"
#include "engine/core/math/Guid.h"
#include "engine/core/text/NumberFormat.h"
#include "engine/core/text/Utf.h"
#include "foundation/Json/JSONCustomConverter.h"
#include "foundation/Json/JsonTypeKind.h"

namespace Ondrel {

namespace {

using engine::Any;
using engine::TypeId;
using engine::TypeOf;

constexpr char kHex[] = "0123456789abcdef";
// A thread keeps its output buffer between texts up to this size.
constexpr std::size_t kKeptBufferLimit = 4 * 1024 * 1024;

// Per byte: 1 for the characters written as they are (printable ASCII but the quote and backslash).
constexpr std::array<std::uint8_t, 256> MakePlainBytes() {
    std::array<std::uint8_t, 256> plain{};
    for (int c = 32; c <= 126; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
}
constexpr std::array<std::uint8_t, 256> kIsPlain = MakePlainBytes();

// The high bit of each byte of a little-endian word of text that needs an escape (below 32, the quote,
// the backslash, 127 and above). Bits above the lowest one may be false alarms; the lowest is exact.
constexpr std::uint64_t EscapedBytes(std::uint64_t x) {
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    const auto zeroBytes = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    const std::uint64_t below32 = (x - ones * 0x20) & ~x & highs;
    return below32 | zeroBytes(x ^ (ones * '"')) | zeroBytes(x ^ (ones * '\\')) | zeroBytes(x ^ (ones * 0x7F)) |
           (x & highs);
}

// One to seven characters as a little-endian word, through overlapping loads that stay inside the
// text; the bytes above them are a plain letter.
inline std::uint64_t LoadShort(const char* p, std::size_t n) {
    std::uint64_t word = 0;
    if (n >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        word = first | (static_cast<std::uint64_t>(last) << (8 * (n - 4)));
    } else if (n >= 2) {
        std::uint16_t first, last;
        std::memcpy(&first, p, 2);
        std::memcpy(&last, p + n - 2, 2);
        word = first | (static_cast<std::uint64_t>(last) << (8 * (n - 2)));
    } else {
        word = static_cast<unsigned char>(p[0]);
    }
    return word | (0x6161616161616161u & (~std::uint64_t{0} << (8 * n)));
}

// The registered type of a value held in an Any; invalid when the registry never saw it.
TypeId TypeOfHeld(const std::type_info& native) {
    // The converter types register on first use; make sure the registry knows them before a lookup
    // by native type, whatever the caller did first.
    static const bool convertersKnown = (FindConverter(TypeId{}), true);
    (void)convertersKnown;
    thread_local std::unordered_map<std::type_index, TypeId> cache;
    const auto it = cache.find(native);
    if (it != cache.end()) return it->second;
    const TypeId type = engine::TypeRegistry::FindByNative(native);
    // A miss is not kept: the type may register later in the run.
    if (type) cache.emplace(native, type);
    return type;
}

// What the writer does with a value held in an Any, looked up by the identity of its type record
// (a few pointer comparisons instead of comparing type names).
enum class Held : std::uint8_t { Nothing, String, Int, Float, Object, Array, Bool, Double, AnyList, Instance, Other };

Held HeldKindOfSlow(const std::type_info& t) {
    struct Entry {
        const std::type_info* type;
        Held kind;
    };
    thread_local Entry cache[16];
    thread_local int used = 0;
    for (int i = 0; i < used; ++i)
        if (cache[i].type == &t) return cache[i].kind;
    Held kind = Held::Other;
    if (t == typeid(void))
        kind = Held::Nothing;
    else if (t == typeid(std::string))
        kind = Held::String;
    else if (t == typeid(int))
        kind = Held::Int;
    else if (t == typeid(float))
        kind = Held::Float;
    else if (t == typeid(JsonObject))
        kind = Held::Object;
    else if (t == typeid(JsonArray))
        kind = Held::Array;
    else if (t == typeid(bool))
        kind = Held::Bool;
    else if (t == typeid(double))
        kind = Held::Double;
    else if (t == typeid(std::vector<Any>))
        kind = Held::AnyList;
    else if (t == typeid(engine::ObjectPtr))
        kind = Held::Instance;
    if (used < 16) cache[used++] = {&t, kind};
    return kind;
}

// The plain kinds by the address of their type record (one per program in a static build), most
// frequent first; anything else, or a second record of the same type, by the cached comparison.
inline Held HeldKindOf(const std::type_info& t) {
    if (&t == &typeid(std::string)) return Held::String;
    if (&t == &typeid(int)) return Held::Int;
    if (&t == &typeid(float)) return Held::Float;
    if (&t == &typeid(JsonObject)) return Held::Object;
    if (&t == &typeid(bool)) return Held::Bool;
    if (&t == &typeid(JsonArray)) return Held::Array;
    if (&t == &typeid(void)) return Held::Nothing;
    return HeldKindOfSlow(t);
}

// The digits of m / 10^decimals without trailing zeros, and the power of ten of the first one.
void Digits(std::uint32_t m, int decimals, char* digits, int& count, int& exponent) {
    const int length = static_cast<int>(std::to_chars(digits, digits + 12, m).ptr - digits);
    count = length;
    while (count > 1 && digits[count - 1] == '0') --count;
    exponent = length - 1 - decimals;
}

// m / 10^decimals in positional form when that is its "R" text (m has no trailing zero when it has
// decimals); null when it takes the exponent form.
char* WritePositional(char* out, std::uint32_t m, int decimals) {
    // m has at most eight digits: the copies below are of fixed size, and `out` has room for them.
    char digits[16] = {};
    const int length = static_cast<int>(std::to_chars(digits, digits + 8, m).ptr - digits);
    if (decimals == 0) {
        if (length == 8) return nullptr;  // the general form decides between all eight and the exponent
        std::memcpy(out, digits, 8);
        return out + length;
    }
    const int point = length - decimals;  // digits before the decimal point
    if (point > 0) {
        std::memcpy(out, digits, 8);
        out[point] = '.';
        std::memcpy(out + point + 1, digits + point, 8);
        return out + length + 1;
    }
    if (point < -3) return nullptr;
    // "0." and up to three zeros before the digits.
    std::memcpy(out, "0.000000", 8);
    std::memcpy(out + 2 - point, digits, 8);
    return out + 2 - point + length;
}

// The shortest decimal m / 10^decimals of a float that reads back to it, when it is short: floats below 2^24 with at
// most ten decimals. v * 10^k is exact in a double there, and a decimal m / 10^k with m <= 2^24 reads
// back as the correctly rounded float(m) / float(10^k), so the two integers next to v * 10^k are the
// only candidates with k decimals; the least k with a candidate that reads back gives the fewest
// digits, and of its two candidates the nearer is the shortest round-trip text. A tie, or anything
// outside that range, goes to the general formatter.
bool ShortFloat(float value, std::uint32_t& m, int& decimals) {
    static constexpr double kScale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    static constexpr float kScaleF[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    constexpr double kLimit = 16777216.0;  // 2^24: every integer up to it is exact in a float
    const double v = value;
    if (!(v > 0) || v >= kLimit) return false;
    // A candidate with k decimals gives one with k + 1 (a trailing zero), so the first k that has one
    // gives the fewest digits; the search ends where the candidates would pass 2^24.
    for (int k = 0; k <= 10; ++k) {
        const double scaled = v * kScale[k];
        if (scaled >= kLimit) return false;
        const double low = static_cast<double>(static_cast<std::uint32_t>(scaled));  // floor: positive
        if (low == scaled) {
            m = static_cast<std::uint32_t>(low);
        } else {
            const double high = low + 1;
            const bool lowReads = low > 0 && static_cast<float>(low) / kScaleF[k] == value;
            const bool highReads = static_cast<float>(high) / kScaleF[k] == value;
            if (!lowReads && !highReads) continue;
            if (lowReads && highReads) {
                const double below = scaled - low, above = high - scaled;
                if (below == above) return false;
                m = static_cast<std::uint32_t>(below < above ? low : high);
            } else {
                m = static_cast<std::uint32_t>(lowReads ? low : high);
            }
        }
        decimals = k;
        return true;
    }
    return false;
}

// Writes the "R" text of a value (0 for a value that is not finite) to `out` (at least 40 bytes); answers its length.
template <class F>
std::size_t FormatRoundTrip(char* const start, F value) {
    char* out = start;
    if (!std::isfinite(value)) {
        // JSON has no word for infinity or NaN, and the reader makes the whole enclosing value null
        // when it meets one: write the 0 that the reader gives for any number it cannot hold.
        engine::Log::Warning("Json: a number that is not finite (" + engine::FormatNumber(value, "R") +
                             ") is written as 0");
        *out = '0';
        return 1;
    }
    char digits[32];
    int count = 0;
    int exponent = 0;
    if (std::signbit(value)) *out++ = '-';
    bool isShort = false;
    if constexpr (std::is_same_v<F, float>) {
        std::uint32_t m = 0;
        int decimals = 0;
        if (ShortFloat(std::fabs(value), m, decimals)) {
            if (char* end = WritePositional(out, m, decimals)) return static_cast<std::size_t>(end - start);
            Digits(m, decimals, digits, count, exponent);
            isShort = true;
        }
    }
    if (!isShort) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
        const char* p = buf;
        const char* end = r.ptr;
        for (; p < end && *p != 'e'; ++p)
            if (*p != '.') digits[count++] = *p;
        while (count > 1 && digits[count - 1] == '0') --count;
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
        if (count == 1 && digits[0] == '0') {
            *out++ = '0';
            return static_cast<std::size_t>(out - start);
        }
    }
    // value = 0.d1d2... x 10^scale; positional unless the scale leaves the general range.
    const int scale = exponent + 1;
    const int maxDigits = std::max(count, std::is_same_v<F, float> ? 7 : 15);
    const bool scientific = scale > maxDigits || scale < -3;
    const int point = scientific ? 1 : scale;
    int i = 0;
    if (point > 0) {
        for (int k = 0; k < point; ++k) *out++ = i < count ? digits[i++] : '0';
    } else {
        *out++ = '0';
    }
    if (i < count) {
        *out++ = '.';
        for (int k = point; k < 0; ++k) *out++ = '0';
        for (; i < count; ++i) *out++ = digits[i];
    }
    if (scientific) {
        const int e = scale - 1;
        *out++ = 'E';
        *out++ = e < 0 ? '-' : '+';
        const int magnitude = e < 0 ? -e : e;
        if (magnitude < 10) *out++ = '0';
        out = std::to_chars(out, out + 8, magnitude).ptr;
    }
    return static_cast<std::size_t>(out - start);
}

template <class F>
void AppendRoundTripText(std::string& out, F value) {
    char buf[48];
    out.append(buf, FormatRoundTrip(buf, value));
}

// The text from `i` on, escaped as the writer's strings are; answers the end of what it wrote.
char* WriteEscaped(char* out, std::string_view text, std::size_t i) {
    const auto putUnit = [&out](char32_t unit) {
        out[0] = '\\';
        out[1] = 'u';
        out[2] = kHex[(unit >> 12) & 0xF];
        out[3] = kHex[(unit >> 8) & 0xF];
        out[4] = kHex[(unit >> 4) & 0xF];
        out[5] = kHex[unit & 0xF];
        out += 6;
    };
    const std::size_t size = text.size();
    const char* const data = text.data();
    while (i < size) {
        if (std::endian::native == std::endian::little && i + 8 <= size) {
            // A word without escapes is copied whole; otherwise the characters before the first
            // one that needs an escape (the lowest flag is exact).
            std::uint64_t chunk;
            std::memcpy(&chunk, data + i, 8);
            const std::uint64_t special = EscapedBytes(chunk);
            const std::size_t plain = special == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(special)) / 8;
            std::memcpy(out, &chunk, 8);
            out += plain;
            i += plain;
            if (plain == 8) continue;
        }
        const unsigned char c = static_cast<unsigned char>(data[i]);
        if (kIsPlain[c]) {
            *out++ = static_cast<char>(c);
            ++i;
            continue;
        }
        char escape = 0;
        switch (c) {
            case '"':
                escape = '"';
                break;
            case '\\':
                escape = '\\';
                break;
            case '\b':
                escape = 'b';
                break;
            case '\f':
                escape = 'f';
                break;
            case '\n':
                escape = 'n';
                break;
            case '\r':
                escape = 'r';
                break;
            case '\t':
                escape = 't';
                break;
            default:
                break;
        }
        if (escape) {
            *out++ = '\\';
            *out++ = escape;
            ++i;
        } else if (c < 0x80) {
            putUnit(c);
            ++i;
        } else {
            // Non-ASCII: one escape per UTF-16 code unit (a pair beyond the basic plane).
            const char32_t codePoint = engine::DecodeUtf8(text, i);
            if (codePoint > 0xFFFF) {
                const char32_t v = codePoint - 0x10000;
                putUnit(0xD800 + (v >> 10));
                putUnit(0xDC00 + (v & 0x3FF));
            } else {
                putUnit(codePoint);
            }
        }
    }
    return out;
}

}  // namespace

std::atomic<bool> JSONSerializer::SerializeEnumAsString{false};

void JSONSerializer::AppendRoundTrip(std::string& out, float value) {
    AppendRoundTripText(out, value);
}
void JSONSerializer::AppendRoundTrip(std::string& out, double value) {
    AppendRoundTripText(out, value);
}

bool JSONSerializer::TakeEnumFlag() {
    return SerializeEnumAsString.exchange(false);
}

template <class F>
std::string JSONSerializer::Write(F&& write) {
    // Each thread writes into one kept buffer (unless a write is already under way on it), so that a
    // text costs one allocation of its final size.
    thread_local std::string storage;
    thread_local bool isStorageInUse = false;
    struct Finish {
        JSONSerializer& writer;
        bool ownsStorage;
        ~Finish() {
            TakeEnumFlag();
            if (!ownsStorage) return;
            storage = writer.builder.Release();
            if (storage.size() > kKeptBufferLimit) storage = std::string();
            isStorageInUse = false;
        }
    };
    JSONSerializer writer(SerializeEnumAsString.load());
    const bool ownsStorage = !isStorageInUse;
    if (ownsStorage) {
        isStorageInUse = true;
        writer.builder.Adopt(std::move(storage));
    }
    const Finish finish{writer, ownsStorage};
    writer.builder.reserve(256);
    write(writer);
    // A buffer that is not kept goes out as the text, without a copy.
    if (!ownsStorage || writer.builder.size() > kKeptBufferLimit) return writer.builder.TakeText();
    return std::string(writer.builder.View());
}

std::string JSONSerializer::Serialize(const Any& value) {
    return Write([&](JSONSerializer& w) { w.SerializeValue(value); });
}
std::string JSONSerializer::Serialize(const JsonObject& value) {
    return Write([&](JSONSerializer& w) { w.SerializeObject(value); });
}
std::string JSONSerializer::Serialize(const JsonArray& value) {
    return Write([&](JSONSerializer& w) { w.SerializeArray(value); });
}
std::string JSONSerializer::Serialize(const JsonValue& value) {
    return Write([&](JSONSerializer& w) {
        if (value.Node())
            w.SerializeNode(*value.Node());
        else
            w.builder += "null";
    });
}

template <class F>
void JSONSerializer::SerializeRoundTrip(F value) {
    char* out = builder.Open(48);
    builder.Commit(out + FormatRoundTrip(out, value));
}

void JSONSerializer::SerializeBool(bool value) {
    if (value)
        builder += "true";
    else
        builder += "false";
}

template <class I>
void JSONSerializer::SerializeInteger(I value) {
    char* out = builder.Open(24);
    builder.Commit(std::to_chars(out, out + 24, value).ptr);
}

inline void JSONSerializer::SerializeMember(const Any& value) {
    const std::type_info& t = value.type();
    if (&t == &typeid(std::string)) return SerializeString(*std::any_cast<std::string>(&value));
    if (&t == &typeid(int)) return SerializeInteger(*std::any_cast<int>(&value));
    if (&t == &typeid(float)) return SerializeRoundTrip(*std::any_cast<float>(&value));
    if (&t == &typeid(bool)) return SerializeBool(*std::any_cast<bool>(&value));
    SerializeHeld(value, t);
}

void JSONSerializer::SerializeHeld(const Any& value, const std::type_info& t) {
    switch (HeldKindOf(t)) {
        case Held::Nothing:
            builder += "null";
            return;
        case Held::String:
            return SerializeString(*std::any_cast<std::string>(&value));
        case Held::Int:
            return SerializeInteger(*std::any_cast<int>(&value));
        case Held::Float:
            return SerializeRoundTrip(*std::any_cast<float>(&value));
        case Held::Object:
            return SerializeObject(*std::any_cast<JsonObject>(&value));
        case Held::Array:
            return SerializeArray(*std::any_cast<JsonArray>(&value));
        case Held::Bool:
            SerializeBool(*std::any_cast<bool>(&value));
            return;
        case Held::Double:
            return SerializeRoundTrip(*std::any_cast<double>(&value));
        case Held::AnyList: {
            builder += '[';
            bool first = true;
            for (const Any& item : *std::any_cast<std::vector<Any>>(&value)) {
                if (!first) builder += ',';
                first = false;
                SerializeValue(item);
            }
            builder += ']';
            return;
        }
        case Held::Instance: {
            const engine::ObjectPtr& object = *std::any_cast<engine::ObjectPtr>(&value);
            if (object.IsNull()) {
                builder += "null";
                return;
            }
            const JsonTypeTraits& traits = TraitsOf(object.Type());
            if (traits.converter) return SerializeValue(traits.converter->Serialize(value));
            return SerializeTyped(value, object.Type());
        }
        case Held::Other:
            break;
    }
    const TypeId type = TypeOfHeld(t);
    if (!type) {
        engine::Log::Error("JSON writer: a value of an unregistered type was written as null.");
        builder += "null";
        return;
    }
    SerializeTyped(value, type);
}

void JSONSerializer::SerializeTyped(const Any& value, TypeId declared) {
    const JsonTypeTraits& traits = TraitsOf(declared);
    if (traits.kind == JsonTypeKind::Object || !traits.info) return SerializeValue(value);
    if (!value.has_value()) {
        builder += "null";
        return;
    }
    if (traits.converter) return SerializeValue(traits.converter->Serialize(value));
    const void* p = traits.info->View(value);
    if (!p) {
        // A null reference of a class type, or a value of some other type in an untyped slot.
        if (traits.kind == JsonTypeKind::Class || traits.kind == JsonTypeKind::Other)
            builder += "null";
        else
            SerializeValue(value);
        return;
    }
    switch (traits.kind) {
        case JsonTypeKind::Bool:
            SerializeBool(*static_cast<const bool*>(p));
            return;
        case JsonTypeKind::Char: {
            if (declared == TypeOf<char>()) return SerializeString(std::string_view(static_cast<const char*>(p), 1));
            std::string text;
            engine::AppendUtf8(text, *static_cast<const char16_t*>(p));
            return SerializeString(text);
        }
        case JsonTypeKind::Int8:
            return SerializeInteger(static_cast<int>(*static_cast<const signed char*>(p)));
        case JsonTypeKind::UInt8:
            return SerializeInteger(static_cast<int>(*static_cast<const unsigned char*>(p)));
        case JsonTypeKind::Int16:
            return SerializeInteger(*static_cast<const short*>(p));
        case JsonTypeKind::UInt16:
            return SerializeInteger(*static_cast<const unsigned short*>(p));
        case JsonTypeKind::Int32:
            return SerializeInteger(*static_cast<const int*>(p));
        case JsonTypeKind::UInt32:
            return SerializeInteger(*static_cast<const unsigned int*>(p));
        case JsonTypeKind::Int64:
            return SerializeInteger(*static_cast<const long*>(p));
        case JsonTypeKind::UInt64:
            return SerializeInteger(*static_cast<const unsigned long*>(p));
        case JsonTypeKind::LongLong:
            return SerializeInteger(*static_cast<const long long*>(p));
        case JsonTypeKind::ULongLong:
            return SerializeInteger(*static_cast<const unsigned long long*>(p));
        case JsonTypeKind::Float:
            return SerializeRoundTrip(*static_cast<const float*>(p));
        case JsonTypeKind::Double:
            return SerializeRoundTrip(*static_cast<const double*>(p));
        case JsonTypeKind::String:
            return SerializeString(*static_cast<const std::string*>(p));
        case JsonTypeKind::Guid:
            return SerializeString(static_cast<const engine::Guid*>(p)->ToString());
        case JsonTypeKind::Enum: {
            const engine::EnumInfo& info = *traits.info->Enum();
            const std::int64_t number = info.Unbox(value);
            if (enumsAsNames_) return SerializeString(info.ToString(number));
            return SerializeInteger(static_cast<std::int32_t>(number));
        }
        case JsonTypeKind::Map: {
            if (const DirectWriter direct = FindDirectWriter(declared)) return direct(*this, p);
            const engine::CollectionShape& shape = *traits.info->Collection();
            if (declared == TypeOf<JsonObject>()) return SerializeObject(*static_cast<const JsonObject*>(p));
            builder += '{';
            bool first = true;
            shape.forEachPair(value, [&](const Any& key, const Any& item) {
                if (!first) builder += ',';
                first = false;
                SerializeTyped(key, shape.key);
                builder += ':';
                SerializeTyped(item, shape.element);
            });
            builder += '}';
            return;
        }
        case JsonTypeKind::Sequence: {
            if (declared == TypeOf<JsonArray>()) return SerializeArray(*static_cast<const JsonArray*>(p));
            if (const DirectWriter direct = FindDirectWriter(declared)) return direct(*this, p);
            const engine::CollectionShape& shape = *traits.info->Collection();
            builder += '[';
            bool first = true;
            shape.forEach(value, [&](const Any& item) {
                if (!first) builder += ',';
                first = false;
                SerializeTyped(item, shape.element);
            });
            builder += ']';
            return;
        }
        case JsonTypeKind::Class:
        case JsonTypeKind::Other:
            return SerializeInstance(p, *traits.info);
        case JsonTypeKind::Object:
            return SerializeValue(value);
    }
}

// The stored-state shapes (string and int lists, string-keyed maps of strings or ints) are written
// straight from the container, without copying each element into a type-erased value.
template <class C>
void JSONSerializer::SerializeDirect(const void* container) {
    const auto put = [this](const auto& item) {
        if constexpr (std::is_same_v<std::decay_t<decltype(item)>, std::string>)
            SerializeString(item);
        else
            SerializeInteger(item);
    };
    bool first = true;
    if constexpr (requires { typename C::mapped_type; }) {
        builder += '{';
        for (const auto& [key, item] : *static_cast<const C*>(container)) {
            if (!first) builder += ',';
            first = false;
            SerializeString(key);
            builder += ':';
            put(item);
        }
        builder += '}';
    } else {
        builder += '[';
        for (const auto& item : *static_cast<const C*>(container)) {
            if (!first) builder += ',';
            first = false;
            put(item);
        }
        builder += ']';
    }
}

JSONSerializer::DirectWriter JSONSerializer::FindDirectWriter(TypeId type) {
    static const std::unordered_map<TypeId, DirectWriter> writers = [] {
        std::unordered_map<TypeId, DirectWriter> w;
        const auto add = [&w]<class C>(C*) {
            w.emplace(TypeOf<C>(), [](JSONSerializer& s, const void* c) { s.SerializeDirect<C>(c); });
        };
        add(static_cast<std::vector<std::string>*>(nullptr));
        add(static_cast<std::vector<int>*>(nullptr));
        add(static_cast<Array<std::string>*>(nullptr));
        add(static_cast<Array<int>*>(nullptr));
        add(static_cast<std::map<std::string, std::string>*>(nullptr));
        add(static_cast<std::map<std::string, int>*>(nullptr));
        add(static_cast<std::unordered_map<std::string, std::string>*>(nullptr));
        add(static_cast<std::unordered_map<std::string, int>*>(nullptr));
        add(static_cast<Dictionary<std::string, std::string>*>(nullptr));
        add(static_cast<Dictionary<std::string, int>*>(nullptr));
        return w;
    }();
    const auto it = writers.find(type);
    return it == writers.end() ? nullptr : it->second;
}

void JSONSerializer::SerializeInstance(const void* instance, const engine::TypeInfo& info) {
    const JsonTypeTraits& traits = TraitsOf(info.Id());
    builder += '{';
    bool first = true;
    for (const engine::FieldInfo* field : traits.instanceFields) {
        const void* owner =
            field->declaringType == info.Id()
                ? instance
                : engine::TypeRegistry::Upcast(const_cast<void*>(instance), info.Id(), field->declaringType);
        if (!owner) continue;
        const Any fieldValue = field->Get(owner);
        if (!fieldValue.has_value()) continue;
        const JsonTypeTraits& fieldTraits = TraitsOf(field->type);
        if ((fieldTraits.kind == JsonTypeKind::Class || fieldTraits.kind == JsonTypeKind::Other) && fieldTraits.info &&
            !fieldTraits.info->View(fieldValue))
            continue;  // a null reference
        if (const engine::ObjectPtr* object = std::any_cast<engine::ObjectPtr>(&fieldValue); object && object->IsNull())
            continue;
        if (!first) builder += ',';
        first = false;
        SerializeString(field->name);
        builder += ':';
        SerializeTyped(fieldValue, field->type);
    }
    builder += '}';
}

void JSONSerializer::SerializeObject(const JsonObject& map) {
    builder += '{';
    bool first = true;
    for (const auto& [key, item] : map) {
        if (!first) builder += ',';
        first = false;
        SerializeString(key);
        builder += ':';
        SerializeMember(item);
    }
    builder += '}';
}

void JSONSerializer::SerializeArray(const JsonArray& array) {
    builder += '[';
    bool first = true;
    for (const Any& item : array) {
        if (!first) builder += ',';
        first = false;
        SerializeMember(item);
    }
    builder += ']';
}

void JSONSerializer::SerializeNode(const detail::JsonNode& node) {
    switch (node.kind) {
        case JsonKind::Null:
            builder += "null";
            return;
        case JsonKind::Bool:
            return SerializeBool(node.boolean);
        case JsonKind::Int:
            return SerializeInteger(node.integer);
        case JsonKind::Float:
            return SerializeRoundTrip(node.number);
        case JsonKind::String:
            return SerializeString(node.Text());
        case JsonKind::Array: {
            builder += '[';
            for (std::size_t i = 0; i < node.size; ++i) {
                if (i) builder += ',';
                SerializeNode(node.elements[i]);
            }
            builder += ']';
            return;
        }
        case JsonKind::Object: {
            builder += '{';
            for (std::size_t i = 0; i < node.size; ++i) {
                if (i) builder += ',';
                SerializeString(node.members[i].name.Text());
                builder += ':';
                SerializeNode(node.members[i].value);
            }
            builder += '}';
            return;
        }
    }
}

void JSONSerializer::SerializeString(std::string_view text) {
    // Every input byte becomes at most six output characters (a four-byte character two escapes), and
    // the word-wide copies may store up to eight at the end.
    char* out = builder.Open(text.size() * 6 + 8);
    *out++ = '"';
    const std::size_t size = text.size();
    const char* const data = text.data();
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight characters at a time, then the rest as one padded word, while none needs an escape.
        for (; i + 8 <= size; i += 8, out += 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, data + i, 8);
            if (EscapedBytes(chunk) != 0) break;
            std::memcpy(out, &chunk, 8);
        }
        if (i + 8 > size && i < size) {
            const std::uint64_t chunk = LoadShort(data + i, size - i);
            if (EscapedBytes(chunk) == 0) {
                std::memcpy(out, &chunk, 8);
                out += size - i;
                i = size;
            }
        }
    }
    if (i < size) out = WriteEscaped(out, text, i);
    *out++ = '"';
    builder.Commit(out);
}

}  // namespace Ondrel
