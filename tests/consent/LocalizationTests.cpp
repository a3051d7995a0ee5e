// The consent window's language and texts: matching the device's locale, the fallbacks, the text
// preparation per script, and the converters behind it.
#include "ConsentFixture.h"
#include "consent/ArabicShaping.h"
#include "consent/TextRtlConverter.h"
#include "consent/UnicodeToKruti.h"
#include "engine/content/ContentManager.h"
#include "engine/core/text/Strings.h"

namespace consenttest {
namespace {

using Language = UserConsentLocalization::UserConsentLanguage;

// Gives each entry the header "H:" plus its code, so a test can tell from the text alone which
// entry was chosen. The order of `isos` is kept, as it decides between several matches. An empty
// list writes "[]".
std::shared_ptr<UserConsentLocalization> LoadTexts(ConsentEnv& env, const std::vector<std::string>& isos) {
    std::string entries = "[";
    for (size_t i = 0; i < isos.size(); ++i) entries += (i ? "," : "") + ConsentEnv::Entry(isos[i], "H:" + isos[i]);
    env.WriteLocalization(entries + "]");
    return engine::content::ContentManager::Load<UserConsentLocalization>("UserConsentLocalization");
}

// An exact match wins wherever it stands: pt-BR beats the earlier pt-PT. Failing that, the first
// entry of the same language is taken, so de-AT gives de-DE and not de-CH. For zh-Hant-TW the
// script counts more than the region. With no match at all the first English entry is used, and
// without English the first entry of the list. Only these last two steps log the fallback.
TEST(ConsentLanguage, TheDeviceLocalePicksTheEntry) {
    struct Case {
        const char* name;
        engine::platform::Locale locale;
        std::vector<std::string> entries;
        const char* chosen;  // the chosen entry's code
        bool fallbackLogged;
    } cases[] = {
        {"exact_first", {"pt", "BR"}, {"pt-PT", "pt-BR"}, "pt-BR", false},
        {"language_only", {"de", "AT"}, {"en-US", "de-DE", "de-CH"}, "de-DE", false},
        {"three_parts", {"zh", "Hant-TW"}, {"zh-TW", "zh-Hant"}, "zh-Hant", false},
        {"unknown", {"fr", "FR"}, {"de-DE", "en-GB", "en-US"}, "en-GB", true},
        {"empty", {"", ""}, {"de-DE", "en-US"}, "en-US", true},
        {"no_english", {"fr", "FR"}, {"de-DE", "it-IT"}, "de-DE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsentEnv env(c.name);
        // Set before the texts are loaded and queried, so the row holds whichever of the two steps
        // reads the locale.
        env.device->locale = c.locale;
        const auto texts = LoadTexts(env, c.entries);
        ASSERT_NE(texts, nullptr);
        EXPECT_EQ(texts->GetLocalization().languageIso, c.chosen);
        // The header has to come from the same entry as the code.
        EXPECT_EQ(texts->GetGDPRHeaderLocalized(), std::string("H:") + c.chosen);
        EXPECT_EQ(env.log->Contains("Can't find language with iso"), c.fallbackLogged);
    }
}

TEST(ConsentLanguage, TheLocaleDetectionLogsItsSteps) {
    ConsentEnv env("detection");
    env.device->locale = {"pt", "BR"};
    // The code is returned in lower case, while the log keeps the device's own spelling.
    EXPECT_EQ(UserConsentLocalization::GetLanguageIso(), "pt-br");
    EXPECT_TRUE(env.log->Contains("[Korvane User Consent Manager] Android system ver: 33"));
    EXPECT_TRUE(env.log->Contains("[Korvane User Consent Manager] Android lang: pt-BR"));
    EXPECT_TRUE(env.log->Contains("[Korvane User Consent Manager] Lang ISO pt-br"));

    // An operating system text from which no API level can be read. Asked directly,
    // AndroidApiVersion throws; GetLanguageIso logs the error and still returns the locale.
    env.device->operatingSystem = "Linux 6.1";
    EXPECT_THROW(UserConsentLocalization::AndroidApiVersion(), engine::FormatException);
    EXPECT_EQ(UserConsentLocalization::GetLanguageIso(), "pt-br") << "the locale is read all the same";
    EXPECT_TRUE(env.log->Contains("[Korvane User Consent Manager] Error! \n "));
}

TEST(ConsentLanguage, ADesktopLocaleWithoutACountryIsItsLanguageAndAsksNoApiLevel) {
    ConsentEnv env("desktop");
    env.device->android = false;
    // The same text that makes AndroidApiVersion throw in the test above. An error-free log
    // therefore shows that the API level is not asked for off Android.
    env.device->operatingSystem = "Linux 6.1";
    env.device->locale = {"en", ""};
    EXPECT_EQ(UserConsentLocalization::GetLanguageIso(), "en") << "not \"en-\"";
    EXPECT_EQ(env.log->Count(engine::LogLevel::Error), 0u) << env.LogText();
    EXPECT_FALSE(env.log->Contains("Android system ver"));
}

TEST(ConsentLanguage, NoEntriesAtAllGiveBuiltInEnglish) {
    ConsentEnv env("no_entries");
    // The list is valid but empty, so the texts can come only from the code.
    const auto texts = LoadTexts(env, {});
    EXPECT_EQ(texts->GetAcceptText(), "Accept");
    EXPECT_EQ(texts->GetGDPRPrivacyButtonTextLocalized(), "Privacy Policy");
}

TEST(ConsentLanguage, OnlyTheExactHebrewCodeIsTreatedAsHebrew) {
    ConsentEnv env("hebrew");
    env.device->locale = {"iw", "IL"};
    env.WriteLocalization("[" + ConsentEnv::Entry("iw-IL", "שלום") + "]");
    auto texts = engine::content::ContentManager::Load<UserConsentLocalization>("UserConsentLocalization");
    // The header comes out with its characters reversed, last letter first.
    EXPECT_EQ(texts->GetGDPRHeaderLocalized(), "םולש");
    EXPECT_TRUE(texts->IsOverflowRequired());
    const std::string description = texts->GetGDPRDescriptionLocalized();
    EXPECT_EQ(std::count(description.begin(), description.end(), '\n'), 3) << "the built-in four lines";
    // The entry's own description is replaced, not merely reordered.
    EXPECT_EQ(description.find("Description"), std::string::npos);

    // Close variants of the code do not count as Hebrew: their lines are only trimmed and keep
    // their character order. Anyone adding a Hebrew entry has to write the code as "iw-IL".
    for (const char* other : {"he-IL", "iw"}) {
        Language entry;
        entry.languageIso = other;
        EXPECT_FALSE(entry.IsHebrew()) << other;
        EXPECT_EQ(UserConsentLocalization::PrepareLine(entry, " שלום "), "שלום") << other;
    }
}

TEST(ConsentTexts, ButtonTextsBreakAtTheirLastSpace) {
    EXPECT_EQ(UserConsentLocalization::BreakButtonText("Terms and conditions now"), "Terms and conditions\nnow")
        << "24 characters, four words";
    // A trailing space takes the break for itself, and after trimming nothing of it is left. A
    // long text with a space at its end therefore stays on one line.
    EXPECT_EQ(UserConsentLocalization::BreakButtonText(" Read our terms of use now "), "Read our terms of use now")
        << "the last space is the trailing one";
    EXPECT_EQ(UserConsentLocalization::BreakButtonText("\tTermsAndConditions\t"), "\tTermsAndConditions\t")
        << "a long single word stays as it is, untrimmed";
    EXPECT_EQ(UserConsentLocalization::BreakButtonText(" Terms of use "), "Terms of use");

    ConsentEnv env("terms");
    env.WriteLocalization("[" + ConsentEnv::Entry("en-US", "Header", "Please read our terms") + "]");
    auto texts = engine::content::ContentManager::Load<UserConsentLocalization>("UserConsentLocalization");
    // The break is already applied by the getter: 21 characters in four words are split before
    // "terms". The accept text and the description come back unchanged.
    EXPECT_EQ(texts->GetGDPRTermsButtonTextLocalized(), "Please read our\nterms");
    EXPECT_EQ(texts->GetAcceptText(), "Accept");
    EXPECT_EQ(texts->GetGDPRDescriptionLocalized(), "Description");
}

TEST(ConsentTexts, SwitchRtlReversesTheCharacters) {
    EXPECT_EQ(TextRtlConverter::SwitchRTL("ab cd"), "dc ba");
    EXPECT_EQ(TextRtlConverter::SwitchRTL(""), "");
    // Hebrew letters take two bytes each in UTF-8. Reversing bytes instead of characters would
    // produce invalid text, which the Latin example could not show.
    EXPECT_EQ(TextRtlConverter::SwitchRTL("אב ג"), "ג בא");
}

TEST(ConsentTexts, KrutiDevConversion) {
    // ASSERT and not EXPECT, because the lines below index into both tables.
    ASSERT_EQ(UnicodeToKruti::array_one().size(), 170u);
    ASSERT_EQ(UnicodeToKruti::array_two().size(), 170u);
    EXPECT_EQ(UnicodeToKruti::array_one()[0], "‘");
    EXPECT_EQ(UnicodeToKruti::array_two()[9], "A");

    // Several rows are about order, not just replacement. In "कि" the vowel sign follows its
    // consonant in Unicode but comes first in the result, "fd". In "धर्म" the र् before the last
    // letter moves behind it as "Z". Opening and closing quotes get different characters, and the
    // dot in "ज़रा" is dropped.
    struct Case {
        const char* unicode;
        const char* kruti;
    } cases[] = {
        {"।", "A"},       {"(क)", "¼d½"}, {"क्ष", "{k"},        {"ज्ञान", "Kku"}, {"प्रकाश", "çdk'k"}, {"'अ'", "^v*"},
        {"\"अ\"", "ßvÞ"}, {"कि", "fd"},   {"स्थिति", "fLFkfr"}, {"धर्म", "/keZ"}, {"कर्मों", "deksaZ"}, {"ज़रा", "tjk"},
    };
    for (const Case& c : cases) EXPECT_EQ(UnicodeToKruti::Convert(c.unicode), c.kruti) << c.unicode;
}

TEST(ConsentTexts, TextsThatCannotBePreparedFallBackTrimmed) {
    engine::CaptureLog log;
    // Convert does not pass the failure on: it logs one error and returns the trimmed input in
    // Unicode. The two calls here account for the two errors counted below.
    EXPECT_EQ(UnicodeToKruti::Convert(" 'अ "), "'अ") << "an unpaired quote";
    EXPECT_EQ(UnicodeToKruti::Convert("िक "), "िक") << "a short i with nothing before it";
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);
    EXPECT_THROW(UnicodeToKruti::ReplaceFirstOccurrence("abc", "x", "y"), engine::ArgumentException);
    EXPECT_EQ(UnicodeToKruti::ReplaceFirstOccurrence("abab", "b", "c"), "acab");

    Language arabic;
    arabic.languageIso = "ar";
    arabic.GDPRDescription = " سلام ";  // no Latin A, no tah
    ConsentEnv env("arabic_fallback");
    env.WriteLocalization(R"([{"languageIso": "ar", "GDPRDescription": " سلام ", "GDPRHeader": "سلام"}])");
    env.device->locale = {"ar", "EG"};
    auto texts = engine::content::ContentManager::Load<UserConsentLocalization>("UserConsentLocalization");
    // The getter catches what PrepareDescription throws, logs it and returns the trimmed text. The
    // direct call at the end shows the exception itself.
    EXPECT_EQ(texts->GetGDPRDescriptionLocalized(), "سلام");
    EXPECT_TRUE(env.log->Contains("the description text could not be prepared"));
    EXPECT_THROW(UserConsentLocalization::PrepareDescription(arabic), engine::FormatException);
}

TEST(ConsentTexts, ArabicIsShapedIntoVisualOrder) {
    // seen, lam-alef, meem: initial seen, final lam-alef ligature, isolated meem, shown right to left.
    EXPECT_EQ(ArabicShaping::Shape("سلام"), "\uFEE1\uFEFC\uFEB3");
    // The digits keep their left-to-right order, 1 before 2, although the text as a whole is
    // reversed and the letter moves to the right end.
    EXPECT_EQ(ArabicShaping::Shape("بَ 12"), "\u0661\u0662 \uFE8F") << "diacritics dropped, Hindu digits in order";
    EXPECT_EQ(ArabicShaping::Shape("بب AB"), "AB \uFE90\uFE91") << "a Latin run keeps its order";
    // Each line is reversed by itself, so the first line stays first.
    EXPECT_EQ(ArabicShaping::Shape("بب\nبب", {false, true, true}), "\uFE90\uFE91\n\uFE90\uFE91");

    // The description's three parts come out in reverse order.
    Language arabic;
    arabic.languageIso = "ar";
    arabic.GDPRDescription = "بب A تت ط دد";
    // Shaped, the text reads "دد ط تت A بب" from left to right. Cut before the tah and before the
    // A it gives three parts, and in reverse order the one starting with A becomes the first line.
    const std::string description = UserConsentLocalization::PrepareDescription(arabic);
    const auto lines = engine::Split(description, '\n');
    ASSERT_EQ(lines.size(), 3u) << description;
    // Visual order puts the tah before the A: the parts are [.. , from tah, from A], shown last first.
    EXPECT_EQ(lines[0].rfind("A", 0), 0u) << description;
    EXPECT_EQ(lines[1].rfind("\uFEC1", 0), 0u) << description;
}

}  // namespace
}  // namespace consenttest
