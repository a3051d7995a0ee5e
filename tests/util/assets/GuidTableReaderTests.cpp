/*
 * Checks a reader that turns the text of a JSON object into a table of its string members, a count
 * of the other members and an error text. The first test packs escapes, nesting, odd whitespace
 * and a repeated name into one valid object. The second runs a table of malformed texts through
 * the same call and expects an error and no partial result from each.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/Assets/GuidTableReader.h"

using Modules::General::HelperClasses::GuidTableReader;

TEST(GuidTableReader, ReadsStringMembersAndSkipsTheRest) {
    const auto read = GuidTableReader::Read(
        " {\"b\" : \"Assets/B.png\",\n\t\"a\":\"Assets/\\u00e9\\/A\\\\\\\"q\\ud83d\\ude00.json\", "
        "\"n\": -1.5e3, \"o\": {\"x\": [1, true, null, \"]\"]}, \"b\": \"Assets/B2.png\", \"z\": false}\r\n");
    ASSERT_TRUE(read.IsRead()) << read.error;
    // The skipped members are n, o and z. The object o counts once, whatever it nests, and the "]"
    // inside it is text that must not close the array.
    EXPECT_EQ(read.skipped, 3u);
    ASSERT_EQ(read.table.size(), 2u);
    EXPECT_EQ(read.table.at("a"), "Assets/\xC3\xA9/A\\\"q\xF0\x9F\x98\x80.json");
    EXPECT_EQ(read.table.at("b"), "Assets/B2.png");  // a repeated GUID keeps its last path
    EXPECT_TRUE(GuidTableReader::Read("{}").IsRead());
}

TEST(GuidTableReader, MalformedTextLeavesTheTableEmpty) {
    // The NUL rows need care when built: the explicit length 11 keeps the bytes after x, where a
    // plain C string would end at the NUL and test an unclosed string instead.
    const struct {
        std::string text;
        // A fragment searched for inside the message, so the wording around it is free to change.
        const char* error;
    } rows[] = {
        {"", "not an object"},
        {"[\"a\"]", "not an object"},
        {"{ not json", "a member name"},
        {"{\"a\":\"x\"", "unexpected end"},
        {"{\"a\" \"x\"}", "':'"},
        {"{\"a\":\"x\",}", "a member name"},
        {"{\"a\":\"x\"} {}", "text after the object"},
        {std::string("{\"a\":\"x\"}") + '\0' + "{\"b\":\"y\"}", "a NUL byte at offset 9"},
        {std::string("{\"a\":\"x\0y\"}", 11), "a NUL byte at offset 7"},
        {"{\"a\":\"x\ny\"}", "no control character"},
        {"{\"a\":\"\\q\"}", "a valid escape"},
        {"{\"a\":\"\\u12G4\"}", "four hexadecimal digits"},
        {"{\"a\":\"\\udc00\"}", "lone low surrogate"},
        {"{\"a\":\"\\ud83dx\"}", "a low surrogate"},
        {"{\"a\":tru}", "a value"},
        {"{\"a\":01}", "',' or '}'"},
        {"{\"a\":1.}", "a digit"},
        {"{\"a\":[1 2]}", "',' or ']'"},
        {"{\"a\":" + std::string(600, '[') + std::string(600, ']') + "}", "nested too deeply"},
    };
    for (const auto& row : rows) {
        const auto read = GuidTableReader::Read(row.text);
        EXPECT_FALSE(read.IsRead()) << row.text;
        EXPECT_NE(read.error.find(row.error), std::string::npos) << row.text << " -> " << read.error;
        EXPECT_TRUE(read.table.empty());
        EXPECT_EQ(read.skipped, 0u);
    }
}
