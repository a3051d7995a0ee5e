#pragma once
// Texts by locale code kept as a data asset (authored, not read by the game yet).
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"

namespace Quindle {

struct ZarnLocalization {
    std::string Code;
    std::string LocalizedText;
};

class ZarnLocalizationSettings {
public:
    const std::vector<ZarnLocalization>& Localization() const { return _localizations; }

private:
    ENGINE_TYPE_FRIEND(ZarnLocalizationSettings);
    std::vector<ZarnLocalization> _localizations;
};

ENGINE_REGISTER_TYPE_INLINE(ZarnLocalization) {
    r.Name("Quindle.ZarnLocalization");
    r.Field("Code", &ZarnLocalization::Code).Field("LocalizedText", &ZarnLocalization::LocalizedText);
}

ENGINE_REGISTER_TYPE_INLINE(ZarnLocalizationSettings) {
    r.Name("Quindle.ZarnLocalizationSettings");
    r.Field("_localizations", &ZarnLocalizationSettings::_localizations);
}

}  // namespace Quindle
