/*
 * Replaces showing an interstitial on return from the background and on inactivity with a report
 * that none was ready, and supplies the game's own tests and placements. A report is sent only
 * when the placement's rules would allow an ad but no video is loaded. The custom tests and
 * placements are joined by name, so both lists have to be given to the manager together.
 */
#include "ads/Manager/AdvertisingManagerQel.h"

#include "ads/Timers/InactivityTimer.h"
#include "foundation/General/Services.h"

namespace Modules::Advertising {

using General::Abstraction::AdPlacementType;

// The lock is set and released under the same reason string, so both calls must keep using it.
// Without a registered manager the request is dropped and not remembered.
void AdvertisingLockReasons::SetLockedForRateUs(bool isLocked) {
    auto manager = General::Services::AdvertisingManager();
    if (!manager) return;
    if (isLocked)
        manager->LockAd(AdModule::Interstitial, InterstitialLockRateUs);
    else
        manager->UnlockAd(AdModule::Interstitial, InterstitialLockRateUs);
}

// Sends a failed availability check and shows nothing. When a video is ready, or the placement's
// rules are not met, nothing is sent.
void AdvertisingManagerQel::ShowBackgroundInter() {
    if (IsAdModuleByPlacementAvailable(AdModule::Interstitial, AdPlacementType::Background) &&
        !IsVideoAvailable(AdModule::Interstitial))
        SendAdAvailabilityCheckByModule(AdModule::Interstitial, false, AdPlacementType::Background,
                                        AdAvailabilityErrorType::NoAdAvailable);
}

void AdvertisingManagerQel::ShowBackgroundInterStatic() {
    // The registered manager may be absent or of another class; the cast then gives null and the
    // call does nothing.
    if (auto manager = std::dynamic_pointer_cast<AdvertisingManagerQel>(Instance())) manager->ShowBackgroundInter();
}

void AdvertisingManagerQel::ResetInactivityTimer() {
    if (auto* timer = InactivityTimer::InstanceIfExist()) timer->ResetInactivityTimer();
}

// Does not call the base handler, which would schedule a real interstitial.
void AdvertisingManagerQel::ZorvApplicationStateRegister_OnApplicationEnteredBackground(bool isEntered) {
    if (!isEntered) ShowBackgroundInter();
}

// The timer is reset whether or not a video was ready, so the check is made once per waiting
// period. While the placement is unavailable it is left running.
void AdvertisingManagerQel::ActivityUpdater_OnUpdateInactivityTimer() {
    if (!IsAdModuleByPlacementAvailable(AdModule::Interstitial, AdPlacementType::Inactivity)) return;
    if (!IsVideoAvailable(AdModule::Interstitial))
        SendAdAvailabilityCheckByModule(AdModule::Interstitial, false, AdPlacementType::Inactivity,
                                        AdAvailabilityErrorType::NoAdAvailable);
    ResetInactivityTimer();
}

// The tests share ownership of the data, so it lives as long as they do. With null data each test
// is false, which closes its placement instead of failing.
std::vector<AdAvailabilityParameter> AdvertisingManagerQel::CreateCustomParameters(
    std::shared_ptr<AdvertisingData> data) {
    auto make = [&](const char* name, bool (AdvertisingData::*getter)() const) {
        return AdAvailabilityParameter(AdModule::Interstitial, name,
                                       [data, getter](const std::string&) { return data && ((*data).*getter)(); });
    };
    using C = CustomAdParametersType;
    return {make(C::BeforeFailInterstitialAvailable, &AdvertisingData::isNeedShowInterstitialBeforeFail),
            make(C::AfterFailInterstitialAvailable, &AdvertisingData::isNeedShowInterstitialAfterFail),
            make(C::ToMenuInterstitialAvailable, &AdvertisingData::isNeedShowInterstitialToMenu),
            make(C::BeforeSegmentInterstitialAvailable, &AdvertisingData::isNeedShowInterstitialBeforeSegment),
            make(C::AfterSegmentInterstitialAvailable, &AdvertisingData::isNeedShowInterstitialAfterSegment)};
}

// Each parameter name must match one made by CreateCustomParameters for the interstitial module,
// because a placement carries only the name and not the test.
std::vector<AdPlacementModel> AdvertisingManagerQel::CreateCustomPlacements() {
    auto make = [](const char* placement, const char* parameter) {
        return AdPlacementModel(AdModule::Interstitial, placement, AdPlacementType::DefaultPlacement,
                                std::vector<std::string>{parameter});
    };
    using C = CustomAdParametersType;
    using T = CustomAdPlacementType;
    return {make(T::BeforeFail, C::BeforeFailInterstitialAvailable),
            make(T::AfterFail, C::AfterFailInterstitialAvailable), make(T::ToMenu, C::ToMenuInterstitialAvailable),
            make(T::BeforeSegment, C::BeforeSegmentInterstitialAvailable),
            make(T::AfterSegment, C::AfterSegmentInterstitialAvailable)};
}

// The interfaces and start-up order are registered with the base type; this entry adds the base
// link and the constructor.
ENGINE_REGISTER_TYPE(AdvertisingManagerQel) {
    r.Name("Modules.Advertising.AdvertisingManagerQel").Base<AdvertisingManager>().Constructor<>();
}

}  // namespace Modules::Advertising
