#pragma once
// The consent manager's authored switches ("UserConsentSettings", loaded by resource name): the terms
// and privacy links the window opens, whether consent is stored also when the window is not needed,
// whether the country is ignored, the countries that need consent, the window template, and the
// geolocation endpoint that answers one GET with a JSON object holding `country_code`.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

class UserConsentSettings {
public:
    bool IgnoreIosGdpr() const { return ignoreIosGDPR; }
    bool IgnoreIosATT() const { return ignoreIosATT; }
    const std::string& TermsLink() const { return termsLink; }
    const std::string& PrivacyLink() const { return privacyLink; }
    bool SetConsentEvenIfNotShown() const { return setConsentEvenIfNotShown; }
    bool IgnoreCountry() const { return ignoreCountry; }
    const std::shared_ptr<engine::scene::SceneObject>& PopupBlueprint() const { return popupBlueprint; }
    const std::string& CountryRequestUrl() const { return countryRequestUrl; }

    // An absent or empty code needs consent; otherwise whether the list holds it (exact comparison).
    bool IsRequiredToShowForCountryCode(const std::optional<std::string>& countryCode) const;

    bool ignoreIosGDPR = false;
    bool ignoreIosATT = false;
    bool useCustomLocalizationForAndroidGDPR = false;
    std::string termsLink;
    std::string privacyLink;
    bool setConsentEvenIfNotShown = false;
    bool ignoreCountry = false;
    std::vector<std::string> countryCodesForShowing;
    std::shared_ptr<engine::scene::SceneObject> popupBlueprint;
    // Empty: the country request fails at once, as any failed request does.
    std::string countryRequestUrl;
};
ENGINE_DECLARE_TYPE(UserConsentSettings);
