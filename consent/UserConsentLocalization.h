#pragma once
// The consent window's texts ("UserConsentLocalization", loaded by resource name): one entry per
// language, the language chosen from the device's locale when the asset loads, and the texts handed
// out prepared for display (Arabic shaped, Hebrew reversed, long button texts on two lines).
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"

class UserConsentLocalization {
public:
    static constexpr const char* EnglishIso = "en-US";

    class UserConsentLanguage {
    public:
        static constexpr const char* ArabicIso = "ar";
        static constexpr const char* ThaiIso = "th";
        static constexpr const char* HebrewIso = "iw-IL";
        static constexpr const char* HindiIso = "hi";

        bool IsArabic() const { return languageIso == ArabicIso; }
        bool IsThai() const { return languageIso == ThaiIso; }
        bool IsHebrew() const { return languageIso == HebrewIso; }
        bool IsHindi() const { return languageIso == HindiIso; }
        // Arabic and Hebrew descriptions overflow horizontally instead of wrapping.
        bool GoesOverflow() const { return IsArabic() || IsHebrew(); }

        std::string languageIso;
        std::string GDPRDescription;
        std::string GDPRAcceptButton;
        std::string GDPRHeader;
        std::string GDPRTermsButton;
        std::string GDPRPrivacyButton;
    };

    std::vector<UserConsentLanguage> localizations;
    std::string currentLanguage;
    int currentLanguageIndex = -1;

    // After load: detects the device's language and chooses the entry.
    void OnAfterLoad();
    // Detects the language again and chooses its entry, falling back to English with an error log.
    void SelectDeviceLanguage();
    void SetLanguage(const std::string& languageIso);

    // The chosen entry. No match for the current language: the first entry of language "en", else the
    // first entry; no entries at all: built-in English texts.
    const UserConsentLanguage& GetLocalization() const;
    // Texts prepared for display; a text that cannot be prepared is answered trimmed, with an error log.
    // The flag arguments have no effect.
    std::string GetGDPRHeaderLocalized(bool fromSettings = false) const;
    std::string GetGDPRDescriptionLocalized(bool fromSettings = false) const;
    std::string GetAcceptText(bool fromSettings = false) const;
    std::string GetGDPRTermsButtonTextLocalized(bool forceNotNative = false) const;
    std::string GetGDPRPrivacyButtonTextLocalized(bool forceNotNative = false) const;
    bool GetIsHindi() const { return GetLocalization().IsHindi(); }
    bool GetIsThai() const { return GetLocalization().IsThai(); }
    bool IsOverflowRequired() const { return GetLocalization().GoesOverflow(); }
    // Runs the locale detection again and answers its code.
    std::string GetCurrentLanguage() const { return GetLanguageIso(); }

    // The API level in the "api-NN" word of the device's system text; FormatException when there is none.
    static int AndroidApiVersion();
    // The device's locale as "language-country" in lower case ("" when it cannot be read), logged.
    static std::string GetLanguageIso();

    // The pieces of text preparation, for one entry.
    static std::string PrepareLine(const UserConsentLanguage& entry, const std::string& text);
    static std::string PrepareDescription(const UserConsentLanguage& entry);
    static std::string BreakButtonText(const std::string& text);

private:
    // The index of the entry for `language`, or -1.
    int Match(const std::string& language) const;
};
ENGINE_DECLARE_TYPE(UserConsentLocalization);
ENGINE_DECLARE_TYPE(UserConsentLocalization::UserConsentLanguage);
