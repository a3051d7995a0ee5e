/*
 * Answers whether a country needs consent and registers the settings' fields by name for loading.
 */
#include "consent/UserConsentSettings.h"

#include <algorithm>

// With the list "DE", "FR", the code "DE" needs consent, while "US" and "de" do not. An empty list
// exempts every known country.
bool UserConsentSettings::IsRequiredToShowForCountryCode(const std::optional<std::string>& countryCode) const {
    // Has to come first, since the search below dereferences the code.
    if (!countryCode || countryCode->empty()) return true;
    return std::find(countryCodesForShowing.begin(), countryCodesForShowing.end(), *countryCode) !=
           countryCodesForShowing.end();
}

ENGINE_REGISTER_TYPE(UserConsentSettings) {
    using S = UserConsentSettings;
    r.Name("UserConsentSettings");
    r.Field("ignoreIosGDPR", &S::ignoreIosGDPR).Field("ignoreIosATT", &S::ignoreIosATT);
    r.Field("useCustomLocalizationForAndroidGDPR", &S::useCustomLocalizationForAndroidGDPR);
    r.Field("termsLink", &S::termsLink).Field("privacyLink", &S::privacyLink);
    r.Field("setConsentEvenIfNotShown", &S::setConsentEvenIfNotShown).Field("ignoreCountry", &S::ignoreCountry);
    r.Field("countryCodesForShowing", &S::countryCodesForShowing).Field("popupBlueprint", &S::popupBlueprint);
    r.Field("countryRequestUrl", &S::countryRequestUrl);
}
