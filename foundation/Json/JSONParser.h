#pragma once
// The reader: turns JSON text into plain values (maps, arrays, strings, int and float numbers,
// booleans, null) or into a requested type through the type registry (public fields by name, lists,
// arrays, maps, enumerations by name or number, GUIDs, values with a converter).
// Malformed structure gives null for the enclosing value; running out of text where a token is
// expected, or nesting deeper than MaxDepth, raises JsonParseException. It never reads past its input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Json/JsonCollections.h"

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

private:
    struct Typed {
        engine::Any value;
        engine::TypeId type;
    };

    TOKEN NextToken();
    void SkipWhiteSpaceOrThrow();
    std::size_t WhiteSpaceLength(std::size_t at) const;
    std::string_view NextWord();
    void Consume() {
        if (pos_ < json_.size()) ++pos_;
    }

    // Plain values (the universal object type).
    engine::Any ParsePlain(TOKEN token);
    engine::Any ParsePlainObject();
    engine::Any ParsePlainArray();
    engine::Any ParsePlainNumber();
    // A string without escapes, as a view of the text (false, and nothing read, for any other).
    bool PlainStringText(std::string_view& text);
    std::string ParseStringText();
    void AppendEscape(std::string& out);

    // Values of a requested type.
    Typed ParseTyped(TOKEN token, engine::TypeId type);
    Typed ParseTypedString(const JsonTypeTraits& traits, engine::TypeId type);
    Typed ParseTypedNumber(const JsonTypeTraits& traits, engine::TypeId type);
    Typed ParseMap(const JsonTypeTraits& traits, engine::TypeId type);
    Typed ParseInstance(const JsonTypeTraits& traits, engine::TypeId type);
    Typed ParseSequence(const JsonTypeTraits& traits, engine::TypeId type);
    Typed WithConverter(engine::Any map);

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
};

}  // namespace Ondrel
