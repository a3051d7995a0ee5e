/*
 * Describes the ad settings records to the type registry, giving each a full name and listing its
 * data fields. The module a record belongs to is not among the fields, because ModuleType fixes it
 * in code.
 */
#include "ads/Settings/AdModuleSettings.h"

namespace Modules::Advertising {

ENGINE_REGISTER_TYPE(AdModuleSettings::AdCloseStatusHotKey) {
    using H = AdModuleSettings::AdCloseStatusHotKey;
    r.Name("Modules.Advertising.AdModuleSettings.AdCloseStatusHotKey");
    r.Field("hotkey", &H::hotkey).Field("closeResultType", &H::closeResultType);
}
ENGINE_REGISTER_TYPE(AdModuleSettings) {
    using S = AdModuleSettings;
    r.Name("Modules.Advertising.AdModuleSettings");
    r.Field("firstLoadDelay", &S::firstLoadDelay).Field("reloadDelay", &S::reloadDelay).Field("hotKeys", &S::hotKeys);
}
// The delays and hot keys come from the registered base; a field added to this class itself would
// need its own entry here.
ENGINE_REGISTER_TYPE(InterstitialSettings) {
    r.Name("Modules.Advertising.InterstitialSettings").Base<AdModuleSettings>();
}
ENGINE_REGISTER_TYPE(RewardedVideoSettings) {
    r.Name("Modules.Advertising.RewardedVideoSettings").Base<AdModuleSettings>();
}
ENGINE_REGISTER_TYPE(VideoSettings) {
    using S = VideoSettings;
    r.Name("Modules.Advertising.VideoSettings");
    r.Field("fullScreenAdDuration", &S::fullScreenAdDuration)
        .Field("interstitialCloseButtonDelay", &S::interstitialCloseButtonDelay)
        .Field("shouldUseUnscaledDeltaTime", &S::shouldUseUnscaledDeltaTime);
}

}  // namespace Modules::Advertising
