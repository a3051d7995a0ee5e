/*
 * Chooses the consent window's language and turns the stored texts into strings ready to draw.
 * SelectDeviceLanguage reads the device's locale into currentLanguage. The text getters go through
 * GetLocalization, which matches that code against the entries again, so a SetLanguage call shows
 * in the next text asked for. The chosen entry then passes through PrepareLine or
 * PrepareDescription inside Safely, which catches standard exceptions and answers the trimmed
 * stored text instead. Match expects its code in lower case, and both GetLanguageIso and
 * SetLanguage deliver it that way.
 */
#include "consent/UserConsentLocalization.h"

#include <exception>

#include "consent/ArabicShaping.h"
#include "consent/TextRtlConverter.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/core/text/NumberParse.h"
#include "engine/core/text/Strings.h"
#include "engine/core/text/Unicode.h"
#include "engine/core/text/Utf.h"
#include "engine/platform/device/IDevice.h"

namespace {

using Language = UserConsentLocalization::UserConsentLanguage;

const char* const LogPrefix = "[Korvane User Consent Manager] ";

// Built on first use and kept for the rest of the run, so GetLocalization can hand out a reference
// even when the asset has no entries.
const Language& BuiltInEnglish() {
    static const Language english = [] {
        Language l;
        l.languageIso = "en-US";
        l.GDPRHeader = "Your privacy";
        l.GDPRDescription =
            "We use your data to run the game, show you ads and improve our services. By tapping Accept you "
            "agree to our Terms of Use and confirm that you have read our Privacy Policy.";
        l.GDPRAcceptButton = "Accept";
        l.GDPRTermsButton = "Terms of Use";
        l.GDPRPrivacyButton = "Privacy Policy";
        return l;
    }();
    return english;
}

// Using the app means accepting the publisher's terms of use and having read its privacy policy; four
// lines, each shown in visual order.
std::string HebrewDescription() {
    static const char* const lines[] = {"השימוש באפליקציה מהווה הסכמה", "לתנאי השימוש של המפרסם", "ואישור כי קראת את",
                                        "מדיניות הפרטיות שלו"};
    std::string text;
    // Each line is converted on its own and the break goes in front of every line but the first,
    // so the lines keep their order from top to bottom.
    for (const char* line : lines) text += (text.empty() ? "" : "\n") + TextRtlConverter::SwitchRTL(line);
    return text;
}

// Tah is U+0637 as typed. Shaping may replace it by a presentation form, and U+FEC1 to U+FEC4 are
// its isolated, final, initial and medial ones.
bool IsTah(char32_t c) {
    return c == 0x0637 || (c >= 0xFEC1 && c <= 0xFEC4);
}

// Without a hyphen, find answers npos and the whole code is kept: "en-us" gives "en", "ar" stays
// "ar".
std::string LanguagePart(const std::string& code) {
    return code.substr(0, code.find('-'));
}

// Preparation that cannot fail the window: a text it cannot handle is shown trimmed, unprepared.
template <class F>
std::string Safely(const std::string& raw, const char* what, F prepare) {
    try {
        return prepare();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(LogPrefix) + "the " + what + " text could not be prepared: " + e.what());
        return engine::Trim(raw);
    }
}

}  // namespace

void UserConsentLocalization::OnAfterLoad() {
    SelectDeviceLanguage();
}

void UserConsentLocalization::SelectDeviceLanguage() {
    currentLanguage = GetLanguageIso();
    currentLanguageIndex = Match(currentLanguage);
    if (currentLanguageIndex >= 0) return;
    engine::Log::Error(std::string(LogPrefix) + "Can't find language with iso " + currentLanguage + "!");
    currentLanguage = EnglishIso;
    // Stays -1 when there is no English entry either; GetLocalization then picks its own last
    // resort.
    currentLanguageIndex = Match(currentLanguage);
}

void UserConsentLocalization::SetLanguage(const std::string& languageIso) {
    // currentLanguageIndex keeps the result of the last device detection; GetLocalization does not
    // read it.
    currentLanguage = engine::ToLowerInvariant(languageIso);
}

// Two passes, so a full match anywhere in the list beats an earlier entry that shares only the
// language. With the entries "pt-PT" and "pt-BR", "pt-br" gives 1, while "pt-ao" has no full match
// and gives 0.
int UserConsentLocalization::Match(const std::string& language) const {
    for (size_t i = 0; i < localizations.size(); ++i)
        if (engine::ToLowerInvariant(localizations[i].languageIso) == language) return static_cast<int>(i);
    const std::string part = LanguagePart(language);
    for (size_t i = 0; i < localizations.size(); ++i)
        if (LanguagePart(localizations[i].languageIso) == part) return static_cast<int>(i);
    return -1;
}

const UserConsentLocalization::UserConsentLanguage& UserConsentLocalization::GetLocalization() const {
    int index = Match(currentLanguage);
    // EnglishIso is written with capitals, so the first pass of Match passes it over and the "en"
    // part finds the entry.
    if (index < 0) index = Match(EnglishIso);
    if (index < 0 && !localizations.empty()) index = 0;
    return index < 0 ? BuiltInEnglish() : localizations[static_cast<size_t>(index)];
}

// The entry's own code picks the preparation, compared whole and with its case: an entry has to be
// authored as exactly "ar" or "iw-IL" to be shaped or reversed.
std::string UserConsentLocalization::PrepareLine(const UserConsentLanguage& entry, const std::string& text) {
    if (entry.IsArabic()) return ArabicShaping::Shape(text, {false, true, false});
    if (entry.IsHebrew()) return TextRtlConverter::SwitchRTL(text);
    return engine::Trim(text);
}

// Hebrew ignores the entry's text and uses the fixed lines above. Arabic is cut before the first
// Latin A and before the first tah, and the pieces are stacked in reverse: with T for tah, a
// shaped "xxAyyTzz" becomes "xx", "Ayy", "Tzz" and comes out as "Tzz", "Ayy", "xx".
std::string UserConsentLocalization::PrepareDescription(const UserConsentLanguage& entry) {
    if (entry.IsHebrew()) return HebrewDescription();
    if (!entry.IsArabic()) return engine::Trim(entry.GDPRDescription);
    // Searched as code points because tah takes several bytes in UTF-8, and an insertion by index
    // must not land inside a letter.
    std::u32string text = engine::Utf8ToCodePoints(ArabicShaping::Shape(entry.GDPRDescription, {false, true, true}));
    const size_t latinA = text.find(U'A');
    if (latinA == std::u32string::npos) throw engine::FormatException("the description has no Latin A");
    text.insert(latinA, 1, U'\n');
    size_t tah = 0;
    while (tah < text.size() && !IsTah(text[tah])) ++tah;
    if (tah == text.size()) throw engine::FormatException("the description has no letter tah");
    text.insert(tah, 1, U'\n');
    const std::vector<std::string> parts = engine::Split(engine::CodePointsToUtf8(text), '\n');
    // Keeps parts[2] below within range.
    if (parts.size() < 3) throw engine::FormatException("the description gives fewer than three lines");
    return parts[2] + "\n" + parts[1] + "\n" + parts[0];
}

// Texts under 18 UTF-16 units stay on one line; longer ones break at the last space. "Terms of
// Use" has 12 and is kept, "Terms and Conditions" has 20 and becomes "Terms and" over
// "Conditions".
std::string UserConsentLocalization::BreakButtonText(const std::string& text) {
    if (engine::Utf16Length(text) < 18) return engine::Trim(text);
    // A byte search is enough, since a space never occurs inside a multi-byte UTF-8 character.
    const size_t space = text.rfind(' ');
    if (space == std::string::npos) return text;
    std::string broken = text;
    broken[space] = '\n';
    return engine::Trim(broken);
}

std::string UserConsentLocalization::GetGDPRHeaderLocalized(bool) const {
    const Language& entry = GetLocalization();
    return Safely(entry.GDPRHeader, "header", [&] { return PrepareLine(entry, entry.GDPRHeader); });
}

std::string UserConsentLocalization::GetGDPRDescriptionLocalized(bool) const {
    const Language& entry = GetLocalization();
    return Safely(entry.GDPRDescription, "description", [&] { return PrepareDescription(entry); });
}

std::string UserConsentLocalization::GetAcceptText(bool) const {
    const Language& entry = GetLocalization();
    return Safely(entry.GDPRAcceptButton, "accept",
                  [&] { return engine::Trim(PrepareLine(entry, entry.GDPRAcceptButton)); });
}

std::string UserConsentLocalization::GetGDPRTermsButtonTextLocalized(bool) const {
    const Language& entry = GetLocalization();
    // The break belongs to the guarded step, so when preparation throws, the button gets the
    // trimmed text on one line.
    return Safely(entry.GDPRTermsButton, "terms",
                  [&] { return BreakButtonText(PrepareLine(entry, entry.GDPRTermsButton)); });
}

std::string UserConsentLocalization::GetGDPRPrivacyButtonTextLocalized(bool) const {
    const Language& entry = GetLocalization();
    return Safely(entry.GDPRPrivacyButton, "privacy",
                  [&] { return BreakButtonText(PrepareLine(entry, entry.GDPRPrivacyButton)); });
}

// The first word that starts with "api-" in either case decides: "API-33" gives 33.
int UserConsentLocalization::AndroidApiVersion() {
    for (const std::string& word : engine::Split(engine::platform::Device::Current().OperatingSystem(), ' ')) {
        if (!engine::StartsWith(engine::ToLowerInvariant(word), "api-")) continue;
        return engine::ParseInt(word.substr(word.find('-') + 1));
    }
    throw engine::FormatException("the system text names no API level");
}

std::string UserConsentLocalization::GetLanguageIso() {
    std::string iso;
    // The API level chose between two ways of asking the platform for its locale; the engine's device
    // answers the locale directly, so a missing level is logged and the locale is still read. Only
    // Android's system text names a level: elsewhere it is not asked for.
    if (engine::platform::Device::Current().IsAndroid()) {
        try {
            engine::Log::Info(std::string(LogPrefix) + "Android system ver: " + std::to_string(AndroidApiVersion()));
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(LogPrefix) + "Error! \n " + e.what());
        }
    }
    try {
        const engine::platform::Locale locale = engine::platform::Device::Current().CurrentLocale();
        if (locale.language.empty()) {
            engine::Log::Info(std::string(LogPrefix) + "locale null");
        } else {
            // A locale without a country is its language alone, not "en-".
            iso = locale.country.empty() ? locale.language : locale.language + "-" + locale.country;
            engine::Log::Info(std::string(LogPrefix) + "Android lang: " + iso);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(LogPrefix) + "Error! \n " + e.what());
    }
    // Cuts a longer code to its first two parts: language "zh-Hans" with country "CN" makes
    // "zh-Hans-CN", which ends as "zh-hans".
    const std::vector<std::string> parts = engine::Split(iso, '-');
    if (parts.size() >= 3) iso = parts[0] + "-" + parts[1];
    iso = engine::ToLowerInvariant(iso);
    engine::Log::Info(std::string(LogPrefix) + "Lang ISO " + iso);
    return iso;
}

ENGINE_REGISTER_TYPE(UserConsentLocalization::UserConsentLanguage) {
    using L = UserConsentLocalization::UserConsentLanguage;
    // The registered names are strings of their own, so renaming a member does not change them.
    r.Name("UserConsentLocalization+UserConsentLanguage");
    r.Field("languageIso", &L::languageIso).Field("GDPRDescription", &L::GDPRDescription);
    r.Field("GDPRAcceptButton", &L::GDPRAcceptButton).Field("GDPRHeader", &L::GDPRHeader);
    r.Field("GDPRTermsButton", &L::GDPRTermsButton).Field("GDPRPrivacyButton", &L::GDPRPrivacyButton);
}

ENGINE_REGISTER_TYPE(UserConsentLocalization) {
    using U = UserConsentLocalization;
    r.Name("UserConsentLocalization");
    r.Field("localizations", &U::localizations).Field("currentLanguage", &U::currentLanguage);
    r.Field("currentLanguageIndex", &U::currentLanguageIndex);
    // Registered by name next to the fields, because the language detection has to run once they
    // are loaded.
    r.Method("OnAfterLoad", &U::OnAfterLoad);
}
