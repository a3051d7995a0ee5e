#pragma once
// The system languages with their fixed numbers (stored and compared by number), and the
// mapping from a POSIX locale name ("pt_BR.UTF-8") to one of them.
#include <string>
#include <string_view>

namespace engine::platform {

enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hindi = 43,
};

// The enumeration name ("ChineseSimplified"); "Unknown" for a number outside the list.
const char* ToString(SystemLanguage language);

struct Locale {
    std::string language;  // lower case ISO 639 code, "en"
    std::string country;   // upper case ISO 3166 code, "US"; empty when the locale names none
};

// Parses "ll_CC.codeset@modifier". "C", "POSIX" and empty read as English without a country.
Locale ParseLocale(std::string_view posixName);
// The language of a parsed locale; Unknown for a language outside the list.
SystemLanguage LanguageOf(const Locale& locale);
// The locale the process runs in: LC_ALL, else LC_MESSAGES, else LANG (the first one set).
Locale LocaleFromEnvironment();

}  // namespace engine::platform
