#pragma once
// How screens translate a key: the localization service's text for the key, else for the key with
// the translate index or ".1" appended, else the key itself (also while no service is registered).
#include <string>

#include "util/Localization/ILocalization.h"

namespace Quindle::Localizer {

class ExtensionLocalization {
public:
    static inline int TranslateIndex = 1;

    // The registered localization service (remembered once found), or null.
    static ILocalization* Localization();
    static std::string Translate(const std::string& key);
};

}  // namespace Quindle::Localizer
