/*
 * Turns locale names into languages and languages into their names. The environment's locale name
 * is split by ParseLocale into a lower-case language and an upper-case country, and LanguageOf
 * looks these up, so its comparisons rely on that casing. Nothing here keeps state between calls;
 * the two tables are constant.
 */
#include "engine/platform/device/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine::platform {
namespace {

// Indexed by the enumeration's number, so the order must match it exactly: "Unknown" sits at 42
// and "Hindi" after it at 43. A new language needs its name at the same position as its number.
constexpr const char* kNames[] = {
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown",    "Hindi",
};

// Several codes may lead to one language, as "he" and "iw" do for Hebrew. Chinese is absent
// because its result also depends on the country, which LanguageOf handles before it searches
// here.
constexpr std::pair<const char*, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},        {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

std::string Cased(std::string_view s, int (*fn)(int)) {
    std::string out;
    // The case functions are undefined for negative values, hence the cast to unsigned char first.
    for (char c : s) out += static_cast<char>(fn(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const char* ToString(SystemLanguage language) {
    // A negative number turns into a huge size_t, so the single upper bound check below covers
    // both ends.
    const auto i = static_cast<size_t>(language);
    return i < std::size(kNames) ? kNames[i] : "Unknown";
}

Locale ParseLocale(std::string_view name) {
    // Drops codeset and modifier: "pt_BR.UTF-8" becomes "pt_BR", then "pt" and "BR" below. With
    // neither sign present, find_first_of gives npos and the whole name stays. This comes before
    // the "C" test so that "C.UTF-8" reads as English too.
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return {"en", ""};
    const size_t sep = name.find_first_of("_-");
    Locale locale{Cased(name.substr(0, sep), ::tolower), ""};
    // Whatever follows the first separator counts as the country, so "zh-Hant" gives "HANT", one
    // of the values LanguageOf tests for.
    if (sep != std::string_view::npos) locale.country = Cased(name.substr(sep + 1), ::toupper);
    return locale;
}

SystemLanguage LanguageOf(const Locale& locale) {
    if (locale.language == "zh") {
        if (locale.country == "CN" || locale.country == "SG" || locale.country == "HANS")
            return SystemLanguage::ChineseSimplified;
        if (locale.country == "TW" || locale.country == "HK" || locale.country == "MO" || locale.country == "HANT")
            return SystemLanguage::ChineseTraditional;
        // Chinese without a country, or with one not listed above, stays the general value.
        return SystemLanguage::Chinese;
    }
    for (const auto& [code, language] : kCodes)
        if (locale.language == code) return language;
    return SystemLanguage::Unknown;
}

Locale LocaleFromEnvironment() {
    // A variable that is set but empty is passed over, so an empty LC_ALL still lets LC_MESSAGES
    // or LANG decide.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return ParseLocale(value);
    return ParseLocale("");
}

}  // namespace engine::platform
