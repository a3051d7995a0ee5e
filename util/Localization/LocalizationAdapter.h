#pragma once
// The localization service offered as the kit's shared localization manager: texts by key go
// through ExtensionLocalization::Translate; the locale operations are not supported. The
// manager contract belongs to the layer above, which instantiates the adapter over it:
//   using Adapter = LocalizationAdapter<Modules::General::Abstraction::ILocalizationManager>;
#include <string>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "util/Localization/ExtensionLocalization.h"
#include "util/Localization/ILocalization.h"
#include "util/Quindle/LiveLink.h"

namespace Assets::Scripts::Services::Localization {

template <class Manager>
class LocalizationAdapter : public Manager {
public:
    explicit LocalizationAdapter(Quindle::ILocalization* localization) : localization(localization) {}

    std::string CurrentLocale() const override { throw engine::NotImplementedException("CurrentLocale"); }
    std::string DeviceLocale() const override { throw engine::NotImplementedException("DeviceLocale"); }
    bool HasLocale(const std::string&) const override { throw engine::NotImplementedException("HasLocale"); }
    bool TrySetLocale(const std::string&, bool) override { throw engine::NotImplementedException("TrySetLocale"); }
    std::vector<std::string> GetAllLocales() const override { throw engine::NotImplementedException("GetAllLocales"); }
    std::string GetLocalizedText(const std::string& key) const override {
        return Quindle::Localizer::ExtensionLocalization::Translate(key);
    }

private:
    // Kept as given; texts are looked up through the static registry.
    Quindle::LiveLink<Quindle::ILocalization> localization;
};

}  // namespace Assets::Scripts::Services::Localization
