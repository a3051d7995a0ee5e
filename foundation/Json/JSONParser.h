#pragma once
// The reader: turns JSON text into plain values (maps, arrays, strings, int and float numbers,
// booleans, null) or into a requested type through the type registry (public fields by name, lists,
// arrays, maps, enumerations by name or number, GUIDs, values with a converter).
// Malformed structure gives null for the enclosing value; running out of text where a token is
// expected, or nesting deeper than MaxDepth, raises JsonParseException. It never reads past its input.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Json/JsonCollections.h"
#include "foundation/Json/JsonDocument.h"

namespace Ondrel {

struct JsonTypeTraits;

// Raised for text that ends where a token is expected and for nesting beyond the limit.
class JsonParseException : public engine::FormatException {
public:
    using engine::FormatException::FormatException;
    const char* KindName() const override { return "JsonParseException"; }
};

class JSONParser {
public:
    enum class TOKEN : std::uint8_t {
        NONE = 0,
        CURLY_OPEN = 1,
        CURLY_CLOSE = 2,
        SQUARED_OPEN = 3,
        SQUARED_CLOSE = 4,
        COLON = 5,
        COMMA = 6,
        STRING = 7,
        NUMBER = 8,
        TRUE = 9,
        FALSE = 10,
        NULL_ = 11,  // NULL itself is taken by the C library
    };

    // The characters that end a word besides white space.
    static constexpr std::string_view WORD_BREAK = "{}[],:\"";
    // Objects and arrays nested deeper than this are refused.
    static constexpr int MaxDepth = 256;

    explicit JSONParser(std::string_view json);
    ~JSONParser();
    JSONParser(const JSONParser&) = delete;
    JSONParser& operator=(const JSONParser&) = delete;

    // One value of the requested type; empty for null.
    engine::Any Parse(engine::TypeId type);
    // One plain value as a document (see JsonDocument.h).
    JsonValue ParseDocument();

private:
    struct Typed {
        engine::Any value;
        engine::TypeId type;
    };

    // The token at the cursor: one table look-up for the punctuation and numbers of compact text,
    // the full reading (white space, words, the end) otherwise.
    [[gnu::always_inline]] inline TOKEN NextToken();
    TOKEN NextTokenSlow();
    void SkipWhiteSpaceOrThrow();
    std::size_t WhiteSpaceLength(std::size_t at) const;
    std::string_view NextWord();
    void Consume() {
        if (pos_ < json_.size()) ++pos_;
    }

    // Plain values (the universal object type).
    engine::Any ParsePlainText();
    engine::Any ParsePlain(TOKEN token);
    engine::Any ParsePlainObject();
    engine::Any ParsePlainArray();
    engine::Any ParsePlainNumber();
    // The plain number word at the cursor: true and `number` for a float, false and `integer` for an int.
    bool ReadPlainNumber(int& integer, float& number);
    // A string without escapes, as a view of the text (false, and nothing read, for any other).
    bool PlainStringText(std::string_view& text);
    std::string ParseStringText();
    // The rest of a string with escapes, from its opening quote, appended to `out`.
    void ReadEscapedText(std::string& out);
    void AppendEscape(std::string& out);

    // Plain values into the document's store.
    std::size_t FirstBlockSize() const;
    void ReadDocument(detail::JsonStore& store);
    void ParseNode(TOKEN token, detail::JsonNode& out);
    template <class Entry, class Part>
    void ParseNodeAt(TOKEN token, std::vector<Entry>& stack, std::size_t at, Part part);
    void ParseNodeObject(detail::JsonNode& out);
    void ParseNodeArray(detail::JsonNode& out);
    // Nodes are written where they stay: a node built aside and then copied is read back as one word
    // right after being written in parts, which stalls the copy.
    void StringNode(std::string_view text, detail::JsonNode& out);
    void ParseStringNode(detail::JsonNode& out);

    // Values of a requested type.
    Typed ParseTyped(TOKEN token, engine::TypeId type);
    Typed ParseTypedString(const JsonTypeTraits& traits, engine::TypeId type);
    Typed ParseTypedNumber(const JsonTypeTraits& traits, engine::TypeId type);
    Typed ParseMap(const JsonTypeTraits& traits, engine::TypeId type);
    Typed ParseInstance(const JsonTypeTraits& traits, engine::TypeId type);
    Typed ParseSequence(const JsonTypeTraits& traits, engine::TypeId type);

    // The member loop of arrays and maps: skips commas, ends at `close`; false when the value is null.
    template <class F>
    bool ReadMembers(TOKEN close, F&& member);
    // A map key of the key type followed by its colon; false when the map gives null.
    bool ReadKey(TOKEN token, engine::TypeId keyType, Typed& key);

    void Enter();
    void Leave() { --depth_; }

    std::string_view json_;
    // The thread's stacks of members and elements being collected, shared by nested readers and
    // kept between texts (so a long array does not grow one each time).
    std::vector<std::pair<std::string, engine::Any>>& memberScratch_;
    std::vector<engine::Any>& elementScratch_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    detail::JsonStore* store_ = nullptr;  // while a document is read
    bool sawTypeMarker_ = false;          // a document member named "__type" was read
};

namespace detail {
// Per byte: the token it starts (low half) and whether the tokenizer steps over it (high half); 0 for
// the bytes that take the full reading.
constexpr std::array<std::uint8_t, 256> MakeTokenStarts() {
    using TOKEN = JSONParser::TOKEN;
    std::array<std::uint8_t, 256> t{};
    const auto set = [&t](char c, TOKEN token, bool step) {
        t[static_cast<unsigned char>(c)] = static_cast<std::uint8_t>(static_cast<int>(token) | (step ? 0x10 : 0));
    };
    set('{', TOKEN::CURLY_OPEN, false);
    set('}', TOKEN::CURLY_CLOSE, true);
    set('[', TOKEN::SQUARED_OPEN, false);
    set(']', TOKEN::SQUARED_CLOSE, true);
    set(',', TOKEN::COMMA, true);
    set('"', TOKEN::STRING, false);
    set(':', TOKEN::COLON, false);
    set('-', TOKEN::NUMBER, false);
    for (char c = '0'; c <= '9'; ++c) set(c, TOKEN::NUMBER, false);
    return t;
}
inline constexpr std::array<std::uint8_t, 256> kTokenStarts = MakeTokenStarts();
}  // namespace detail

// One table look-up for the punctuation and numbers of compact text; the full reading (white space,
// words, the end) for anything else.
[[gnu::always_inline]] inline JSONParser::TOKEN JSONParser::NextToken() {
    if (pos_ < json_.size()) {
        const std::uint8_t entry = detail::kTokenStarts[static_cast<unsigned char>(json_[pos_])];
        if (entry != 0) {
            pos_ += entry >> 4;
            return static_cast<TOKEN>(entry & 0xF);
        }
    }
    return NextTokenSlow();
}

}  // namespace Ondrel
