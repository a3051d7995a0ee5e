/*
 * Feeds 20000 random strings through the number, date and time readers, the text helpers and the
 * formatter, and checks that they survive. Parse results are ignored, since most inputs are
 * nonsense. The case and reversal helpers must still return valid UTF-8, and a thrown
 * FormatException is an accepted outcome for the formatting calls.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/base/Exceptions.h"
#include "engine/core/text/DateTime.h"
#include "engine/core/text/Format.h"
#include "engine/core/text/NumberParse.h"
#include "engine/core/text/Strings.h"
#include "engine/core/text/TimeSpan.h"
#include "engine/core/text/Unicode.h"
#include "engine/core/text/Utf.h"

using namespace engine;

// Every reader and the formatter take arbitrary bytes without crashing or reading out of bounds
// (the sanitizer build checks the latter); the formatter may only fail with FormatException.
TEST(TextRobustnessTest, ArbitraryInputIsSafe) {
    // The fixed seed makes each run produce the same strings, so a failure can be repeated.
    std::mt19937 rng(7);
    const std::string alphabet =
        "0123456789-+.,:eEZT /{}#%;'\"\\DXFGRN xyzMdHhmsftK\xC3\xA9\xD0\x96\xF0\x9F\x98\x80\xFF\x80";
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int length = static_cast<int>(rng() % 24);
        for (int i = 0; i < length; ++i) {
            // About one byte in four is arbitrary; the rest come from characters that parsers and
            // format strings react to.
            text += (rng() % 4 == 0) ? static_cast<char>(rng() & 0xFF) : alphabet[rng() % alphabet.size()];
        }
        int32_t i32;
        double d;
        float f;
        DateTime dt;
        TimeSpan ts;
        TryParseInt(text, i32);
        TryParseDouble(text, d);
        TryParseFloat(text, f);
        DateTime::TryParse(text, dt);
        DateTime::TryParseExact(text, "yyyy-MM-ddTHH:mm:ssZ", dt);
        DateTime::TryParseExact("2020-01-01", text, dt);
        TimeSpan::TryParse(text, ts);
        EXPECT_TRUE(IsValidUtf8(ToUpperInvariant(text)));
        EXPECT_TRUE(IsValidUtf8(Reverse(text)));
        Trim(text);
        EndsWith(text, "\xD0", StringComparison::OrdinalIgnoreCase);
        IndexOf(text, "\xC3", StringComparison::OrdinalIgnoreCase);
        try {
            Format(text, 1.5, -3, "s");
        } catch (const FormatException&) {
        }
        try {
            DateTime(2020, 1, 1).ToString(text);
        } catch (const FormatException&) {
        }
        try {
            // The text may hold its own brace and close the placeholder early.
            Format("{0:" + text + "}", 12.5f);
        } catch (const FormatException&) {
        }
    }
}
