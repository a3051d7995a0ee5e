#pragma once
// The four module controllers: interstitials, rewarded videos, banners and cross-promotion
// interstitials, each over the networks' implementors of its module.
#include <map>
#include <memory>
#include <string>

#include "ads/Controllers/AdvertisingController.h"

namespace Modules::Advertising {

class InterstitialController : public AdvertisingController<InterstitialModuleImplementor> {
public:
    static constexpr double SEND_VIDEO_ADS_UNAVAILABLE_INTERVAL_SEC = 30.0;

    // The first network with an ad; when none has one, false with the last network asked.
    bool IsInterstitialAvailable(std::shared_ptr<IAdvertisingService>* availableService = nullptr);
    void ShowInterstitial(const std::string& adShowingPlacement, ResultCallback callback);
    // Networks cannot hide a full-screen ad: answers Error and throws.
    void HideInterstitial(ResultCallback callback);
    void SendAdAvailabilityCheck(const std::string& adShowingPlacement, bool isAdAvailable,
                                 const ServiceInfo* serviceInfo, const std::string& errorDescription = {});

    // When each placement last reported an unavailable ad (real time since start-up, seconds).
    const std::map<std::string, double>& VideoAdsUnavailableByPlacementsTime() const {
        return videoAdsUnavailableByPlacementsTime;
    }

private:
    std::map<std::string, double> videoAdsUnavailableByPlacementsTime;
};

class RewardedVideoController : public AdvertisingController<RewardedVideoModuleImplementor> {
public:
    bool IsRewardedVideoAvailable(std::shared_ptr<IAdvertisingService>* availableService = nullptr);
    void ShowVideo(const std::string& adShowingPlacement, ResultCallback callback);
    void HideRewardedVideo(ResultCallback callback);
    // Rewarded videos report no availability checks.
    void SendAdAvailabilityCheck(const std::string&, bool, const ServiceInfo*, const std::string& = {}) {}
};

class BannerController : public AdvertisingController<BannerModuleImplementor> {
public:
    // Empty unless a network has a banner.
    bool IsBannerAvailable(const std::string& placementName,
                           std::shared_ptr<IAdvertisingService>* availableService = nullptr);
    void ShowBanner(const std::string& adShowingPlacement, ResultCallback callback);
    void ShowBanner(ResultCallback callback);
    void HideBanner(ResultCallback callback);
    // The placement the next banner show uses.
    void SetAdvertisingPlacement(const std::string& placement) { advertisingPlacement = placement; }

protected:
    void AdvertisingService_OnAdShow(IAdvertisingService& service, AdModule module, AdActionResultType result,
                                     int delay, const std::string& errorDescription,
                                     const std::string& adIdentifier) override;

private:
    // The implementor of the network showing the banner.
    std::shared_ptr<BannerModuleImplementor> activeBannerServiceInfo;
};

class CrossPromoController : public AdvertisingController<CrossPromoModuleImplementor> {
public:
    static constexpr const char* TimesShownKey = "interstitialTimesShown";
    static constexpr const char* FirstShownKey = "interstitialFirstShown";

    // Runs the daily reset first; empty unless a network has an ad.
    bool IsInterstitialAvailable(const std::string& placementName,
                                 std::shared_ptr<IAdvertisingService>* availableService = nullptr);
    void ShowInterstitial(const std::string& adShowingPlacement, ResultCallback callback);
    // A day after the first show the day count starts again.
    void UpdateInterstitialDailyData();

    static int CountInterstitialShownPerDay();
    static void SetCountInterstitialShownPerDay(int value);
    static int FirstInterstitialShownDataInSeconds();
    static void SetFirstInterstitialShownDataInSeconds(int value);

protected:
    void AdvertisingService_OnAdShow(IAdvertisingService& service, AdModule module, AdActionResultType result,
                                     int delay, const std::string& errorDescription,
                                     const std::string& adIdentifier) override;
};

}  // namespace Modules::Advertising
