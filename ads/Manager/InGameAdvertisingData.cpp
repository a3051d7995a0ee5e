/*
 * Describes the settings interface and the game's record to the type registry, so that the record
 * can be handled by type and field name. The interface is tied to its framework parent and the
 * record to the interface, which forms the chain from concrete data to the general settings type.
 */
#include "ads/Manager/InGameAdvertisingData.h"

namespace Modules::Advertising {

// Marked as an interface and linked to its parent, so the registry knows both steps of the
// inheritance.
ENGINE_REGISTER_TYPE(IInGameAdvertisingAbTestData) {
    r.Name("Modules.Advertising.IInGameAdvertisingAbTestData")
        .AsInterface()
        .Interface<General::Abstraction::IAdvertisingAbTestData>();
}

// Only this record is described field by field; DefaultAdvertisingTestData has no registration
// here.
ENGINE_REGISTER_TYPE(AdvertisingData) {
    using D = AdvertisingData;
    r.Name("Modules.Advertising.AdvertisingData").Interface<IInGameAdvertisingAbTestData>();
    // Each string repeats the member's name with its trailing underscore. The compiler checks the
    // member pointer but not the string, so a renamed member needs both changed, and a new field
    // stays unknown to the registry until it is added here.
    r.Field("advertisingAvailabilityEventInfo_", &D::advertisingAvailabilityEventInfo_)
        .Field("minLevelForBannerShowing_", &D::minLevelForBannerShowing_)
        .Field("minLevelForInterstitialShowing_", &D::minLevelForInterstitialShowing_)
        .Field("delayBetweenInterstitials_", &D::delayBetweenInterstitials_)
        .Field("isNeedShowInterstitialBeforeResult_", &D::isNeedShowInterstitialBeforeResult_)
        .Field("isNeedShowInterstitialAfterResult_", &D::isNeedShowInterstitialAfterResult_)
        .Field("isNeedShowInterstitialAfterBackground_", &D::isNeedShowInterstitialAfterBackground_)
        .Field("isNeedShowInactivityInterstitial_", &D::isNeedShowInactivityInterstitial_)
        .Field("delayBetweenInactivityInterstitials_", &D::delayBetweenInactivityInterstitials_)
        .Field("isNeedShowSettingsOpenInterstitials_", &D::isNeedShowSettingsOpenInterstitials_)
        .Field("isNeedShowSettingsCloseInterstitials_", &D::isNeedShowSettingsCloseInterstitials_)
        .Field("isNeedShowGalleryOpenInterstitials_", &D::isNeedShowGalleryOpenInterstitials_)
        .Field("isNeedShowGalleryCloseInterstitials_", &D::isNeedShowGalleryCloseInterstitials_)
        .Field("isNeedShowInGameRestartInterstitial_", &D::isNeedShowInGameRestartInterstitial_)
        .Field("isNeedShow9ChestInterstitial_", &D::isNeedShow9ChestInterstitial_)
        .Field("isNeedShowInterstitialAfterSegment_", &D::isNeedShowInterstitialAfterSegment_)
        .Field("isNeedShowInterstitialBeforeFail_", &D::isNeedShowInterstitialBeforeFail_)
        .Field("isNeedShowInterstitialAfterFail_", &D::isNeedShowInterstitialAfterFail_)
        .Field("isNeedShowInterstitialToMenu_", &D::isNeedShowInterstitialToMenu_)
        .Field("isNeedShowInterstitialBeforeSegment_", &D::isNeedShowInterstitialBeforeSegment_)
        .Field("isNeedShowCrossPromo_", &D::isNeedShowCrossPromo_);
}

}  // namespace Modules::Advertising
