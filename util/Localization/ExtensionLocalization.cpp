/*
 * Resolves a key through a short series of lookups in the registered service, where the first hit
 * ends the search.
 */
#include "util/Localization/ExtensionLocalization.h"

#include "util/Quindle/SceneletBase.h"

namespace Quindle::Localizer {

ILocalization* ExtensionLocalization::Localization() {
    return SceneletBase::Localizator();
}

std::string ExtensionLocalization::Translate(const std::string& key) {
    ILocalization* localization = Localization();
    if (!localization) return key;
    std::string value;
    if (localization->TryLocalize(key, value)) return value;
    // With TranslateIndex 2, "title" is tried as "title.2" and then as "title.1".
    if (localization->TryLocalize(key + "." + std::to_string(TranslateIndex), value)) return value;
    if (localization->TryLocalize(key + ".1", value)) return value;
    return key;
}

}  // namespace Quindle::Localizer
