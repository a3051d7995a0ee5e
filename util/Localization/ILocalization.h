#pragma once
// The localization service's contract: lookups by key in the current language and the languages
// the game may use.
#include <string>
#include <vector>

#include "engine/platform/device/SystemLanguage.h"

namespace Quindle {

class ILocalization {
public:
    using SystemLanguage = engine::platform::SystemLanguage;
    virtual ~ILocalization() = default;
    // False with the value "none" for an empty key; else whether the key has a text.
    virtual bool TryLocalize(const std::string& key, std::string& value) = 0;
    virtual const std::vector<SystemLanguage>& GetAvailableLanguages() const = 0;
    virtual void SetSystemLanguage(SystemLanguage language) = 0;
    virtual SystemLanguage CurrentLanguage() const = 0;
};

}  // namespace Quindle
