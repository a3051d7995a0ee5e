/*
 * Looks for a network with an ad ready and hands it the show request, for each of four ad modules.
 * A show stores its callback and sets isShowing before it calls the implementor, since a network
 * may raise its events inside that call. While isShowing is set, a further request is answered on
 * the spot and starts nothing on a network. The outcome of a started show comes back later through
 * network events, not from the show method. Cross-promotion also keeps a show count and a
 * first-show time in Preferences, so both outlast the controller.
 */
#include "ads/Controllers/ModuleControllers.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Time.h"
#include "engine/core/text/DateTime.h"
#include "engine/platform/prefs/Preferences.h"

namespace Modules::Advertising {

namespace {
// A null out means the caller does not want to know the network. A null info empties *out, so a
// pointer left there from an earlier query cannot be mistaken for an answer.
template <class Info>
void Output(Info* info, std::shared_ptr<IAdvertisingService>* out) {
    if (out) *out = info ? info->advertisingService : nullptr;
}
}  // namespace

// --- interstitials

bool InterstitialController::IsInterstitialAvailable(std::shared_ptr<IAdvertisingService>* availableService) {
    bool found = false;
    // The lambda copies each answer into found because info alone does not tell whether there is
    // an ad: with true as the last argument it can name a network that had none.
    auto* info =
        FindAvailable([&](InterstitialModuleImplementor& e) { return found = e.IsInterstitialAvailable(); }, true);
    Output(info, availableService);
    return found;
}

// The networks are asked even when a show is already open. In that case the stored placement and
// callback stay those of the open show, and the new caller gets NotAvailable through its own
// callback.
void InterstitialController::ShowInterstitial(const std::string& adShowingPlacement, ResultCallback callback) {
    bool found = false;
    auto* info =
        FindAvailable([&](InterstitialModuleImplementor& e) { return found = e.IsInterstitialAvailable(); }, true);
    if (!isShowing && !advertisingServiceInfos.empty()) {
        advertisingPlacement = adShowingPlacement;
        advertisingHideCallback = callback;
        if (found) {
            // Set before the network call: LocalAdNetwork, for one, raises its show event inside
            // ShowInterstitial, and a nested request must already find the controller busy.
            isShowing = true;
            SendAdAvailabilityCheck(adShowingPlacement, true, info);
            info->controlledElement->ShowInterstitial(adShowingPlacement);
            return;
        }
        // Answered below: a later stray event must not answer this request again.
        advertisingHideCallback = nullptr;
    }
    SendAdAvailabilityCheck(adShowingPlacement, false, info);
    if (callback) callback(AdActionResultType::NotAvailable);
}

void InterstitialController::HideInterstitial(ResultCallback callback) {
    isShowing = false;
    if (callback) callback(AdActionResultType::Error);
    throw engine::NotImplementedException("HideInterstitial method for IInterstitial not implemented");
}

// Keeps one time per placement and moves it at most once per interval. With refusals at 100, 120
// and 131 seconds, 100 is stored, 120 is skipped as 20 is below 30, and 131 is stored as 31 is
// not. A skipped refusal leaves the time alone, so frequent requests cannot put off the next entry
// for ever.
void InterstitialController::SendAdAvailabilityCheck(const std::string& adShowingPlacement, bool isAdAvailable,
                                                     const ServiceInfo*, const std::string&) {
    if (advertisingServiceInfos.empty() || isAdAvailable) return;
    const double now = engine::Time::RealtimeSinceStartup();
    auto it = videoAdsUnavailableByPlacementsTime.find(adShowingPlacement);
    if (it != videoAdsUnavailableByPlacementsTime.end() && now - it->second < SEND_VIDEO_ADS_UNAVAILABLE_INTERVAL_SEC)
        return;
    videoAdsUnavailableByPlacementsTime[adShowingPlacement] = now;
}

// --- rewarded videos

bool RewardedVideoController::IsRewardedVideoAvailable(std::shared_ptr<IAdvertisingService>* availableService) {
    bool found = false;
    auto* info = FindAvailable([&](RewardedVideoModuleImplementor& e) { return found = e.IsVideoAvailable(); }, true);
    Output(info, availableService);
    return found;
}

// Works as ShowInterstitial does, but a refusal leaves no availability record behind.
void RewardedVideoController::ShowVideo(const std::string& adShowingPlacement, ResultCallback callback) {
    bool found = false;
    auto* info = FindAvailable([&](RewardedVideoModuleImplementor& e) { return found = e.IsVideoAvailable(); }, true);
    if (!isShowing && !advertisingServiceInfos.empty()) {
        advertisingPlacement = adShowingPlacement;
        advertisingHideCallback = callback;
        if (found) {
            isShowing = true;
            info->controlledElement->ShowVideo(adShowingPlacement);
            return;
        }
        advertisingHideCallback = nullptr;
    }
    if (callback) callback(AdActionResultType::NotAvailable);
}

void RewardedVideoController::HideRewardedVideo(ResultCallback callback) {
    isShowing = false;
    if (callback) callback(AdActionResultType::Error);
    throw engine::NotImplementedException("HideRewardedVideo method for IRewardedVideo not implemented");
}

// --- banners

bool BannerController::IsBannerAvailable(const std::string&, std::shared_ptr<IAdvertisingService>* availableService) {
    // With false as the last argument a null result means that no network has a banner, so no
    // separate flag is needed.
    auto* info = FindAvailable([](BannerModuleImplementor& e) { return e.IsBannerAvailable(); }, false);
    Output(info, availableService);
    return info != nullptr;
}

void BannerController::ShowBanner(const std::string& adShowingPlacement, ResultCallback callback) {
    // An empty placement keeps the one set earlier, by SetAdvertisingPlacement or a previous show.
    if (!adShowingPlacement.empty()) advertisingPlacement = adShowingPlacement;
    ShowBanner(std::move(callback));
}

// A banner already up counts as Success without a network call, so a changed placement takes
// effect at the next real show.
void BannerController::ShowBanner(ResultCallback callback) {
    advertisingHideCallback = callback;
    if (!isShowing && !advertisingServiceInfos.empty()) {
        if (auto* info = FindAvailable([](BannerModuleImplementor& e) { return e.IsBannerAvailable(); }, false)) {
            isShowing = true;
            // Remembered before the call, so a callback that runs inside ShowBanner can already
            // hide this banner.
            activeBannerServiceInfo = info->controlledElement;
            info->controlledElement->ShowBanner(advertisingPlacement);
            return;
        }
    }
    // Answered here, so a later show event does not answer it again.
    advertisingHideCallback = nullptr;
    if (callback) callback(isShowing ? AdActionResultType::Success : AdActionResultType::NotAvailable);
}

void BannerController::HideBanner(ResultCallback callback) {
    if (isShowing && !activeBannerServiceInfo) {
        CustomDebug::LogError("No active banner showing");
        if (callback) callback(AdActionResultType::Error);
        return;
    }
    if (isShowing) {
        isShowing = false;
        // The member is emptied before the network is called, so a nested HideBanner finds nothing
        // left to hide; the local pointer keeps the implementor alive for the call. Hiding with no
        // banner up falls through to Success.
        auto element = std::exchange(activeBannerServiceInfo, nullptr);
        element->HideBanner();
    }
    if (callback) callback(AdActionResultType::Success);
}

void BannerController::AdvertisingService_OnAdShow(IAdvertisingService& service, AdModule module,
                                                   AdActionResultType result, int delay,
                                                   const std::string& errorDescription,
                                                   const std::string& adIdentifier) {
    AdvertisingController::AdvertisingService_OnAdShow(service, module, result, delay, errorDescription, adIdentifier);
    // The stored callback is taken out before it runs. It may therefore start another ShowBanner
    // and store a new callback without losing it, and a repeated show event finds nothing to
    // answer.
    if (auto callback = std::exchange(advertisingHideCallback, nullptr)) callback(result);
}

// --- cross-promotion

bool CrossPromoController::IsInterstitialAvailable(const std::string&,
                                                   std::shared_ptr<IAdvertisingService>* availableService) {
    UpdateInterstitialDailyData();
    auto* info = FindAvailable([](CrossPromoModuleImplementor& e) { return e.IsInterstitialAvailable(); }, false);
    Output(info, availableService);
    return info != nullptr;
}

void CrossPromoController::ShowInterstitial(const std::string& adShowingPlacement, ResultCallback callback) {
    if (!isShowing && !advertisingServiceInfos.empty()) {
        advertisingPlacement = adShowingPlacement;
        advertisingHideCallback = callback;
        if (auto* info =
                FindAvailable([](CrossPromoModuleImplementor& e) { return e.IsInterstitialAvailable(); }, false)) {
            // Counted before the network call, because AdvertisingService_OnAdShow reads the count
            // and may run inside ShowInterstitial. Counted afterwards, the first show would be
            // seen as 0 and its time would not be stored.
            SetCountInterstitialShownPerDay(CountInterstitialShownPerDay() + 1);
            isShowing = true;
            info->controlledElement->ShowInterstitial();
            return;
        }
        advertisingHideCallback = nullptr;
    }
    if (callback) callback(AdActionResultType::NotAvailable);
}

// With a first show at 1000000, a call at 1086400 keeps the count, as the difference is exactly
// 86400, and one at 1086401 clears it. The first-show time itself stays until the next counted
// show replaces it.
void CrossPromoController::UpdateInterstitialDailyData() {
    const auto now = static_cast<int32_t>(engine::DateTime::UtcNow().ToUnixTimeSeconds());
    // 64-bit difference: a first-show time of -1 must not overflow against a current time near the limit.
    if (static_cast<int64_t>(now) - FirstInterstitialShownDataInSeconds() > 86400) SetCountInterstitialShownPerDay(0);
}

int CrossPromoController::CountInterstitialShownPerDay() {
    return engine::platform::Preferences::GetInt(TimesShownKey, 0);
}
void CrossPromoController::SetCountInterstitialShownPerDay(int value) {
    engine::platform::Preferences::SetInt(TimesShownKey, value);
}
int CrossPromoController::FirstInterstitialShownDataInSeconds() {
    return engine::platform::Preferences::GetInt(FirstShownKey, -1);
}
void CrossPromoController::SetFirstInterstitialShownDataInSeconds(int value) {
    engine::platform::Preferences::SetInt(FirstShownKey, value);
}

void CrossPromoController::AdvertisingService_OnAdShow(IAdvertisingService& service, AdModule module,
                                                       AdActionResultType result, int delay,
                                                       const std::string& errorDescription,
                                                       const std::string& adIdentifier) {
    AdvertisingController::AdvertisingService_OnAdShow(service, module, result, delay, errorDescription, adIdentifier);
    // A count of 1 marks the first show since the reset. Later shows leave the time alone, so the
    // day runs from the first show and not from the latest.
    if (CountInterstitialShownPerDay() == 1)
        SetFirstInterstitialShownDataInSeconds(static_cast<int32_t>(engine::DateTime::UtcNow().ToUnixTimeSeconds()));
}

}  // namespace Modules::Advertising
