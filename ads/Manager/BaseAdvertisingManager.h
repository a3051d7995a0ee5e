/*
 * Declares the shared base for an ad manager: a subclass calls the protected BaseInitialize once
 * its networks, parameters and placements are known, and can override the Fill methods and most
 * event handlers. Public calls then work on the state held here: the wish for a banner, the lock
 * reasons and the controllers. LockAd, UnlockAd and the hide and respond handlers all lead to
 * UpdateBannerVisibility, so the banner follows that state without the caller's help.
 */
#pragma once
// The network-independent core of the ad service: the module controllers, the parameter library and
// placement registry, lock reasons, banner visibility and the request path. It answers every request
// through its callback; with no network bound the decision logic alone answers.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/Controllers/ModuleControllers.h"
#include "ads/Placements/AdPlacementsController.h"
#include "engine/core/base/Lifetime.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/Initialization/ServicesInitializer.h"

namespace Modules::Advertising {

using General::Abstraction::IAdvertisingManager;

class BaseAdvertisingManager : public General::ServicesInitialization::ServicesInitializer, public IAdvertisingManager {
public:
    // Compared with a difference of RealtimeSinceStartup values, per placement; a gap of exactly
    // 60 still counts as inside the interval.
    static constexpr int VIDEO_ADS_AVAILABLE_INTERVAL_SEC = 60;

    BaseAdvertisingManager();
    ~BaseAdvertisingManager() override;

    // Raised by ShowAdByModule before the controller is called, so it does not promise that an ad
    // will appear.
    engine::Event<AdModule> OnAdBeforeShow;
    // Fed by the interstitial, rewarded and banner controllers; a cross-promo start does not reach
    // it.
    engine::Event<AdModule, AdActionResultType> OnAdStarted;

    bool IsFullScreenAdShowing() const override;
    std::shared_ptr<IAdvertisingService> GetService(engine::TypeId serviceType) const override;
    bool IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName) const override;
    void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement, ResultCallback callback) override;
    void TryHideAdByModule(AdModule module, ResultCallback callback) override;
    // A module without a reason list (anything but Banner, Interstitial, RewardedVideo) is the
    // missing-key error.
    void LockAd(AdModule adModule, const std::string& reason) override;
    void UnlockAd(AdModule adModule, const std::string& reason) override;
    bool IsVideoAvailable(AdModule module) const override;
    // Virtual, and called from the cross-promo availability lambda, so an override changes what
    // that parameter answers.
    virtual bool IsCrossPromoInterstitialAvailable(const std::string& placementName);

    // Shows through the module's controller: before-show, banner hidden for full-screen ads.
    void ShowAdByModule(AdModule module, const std::string& adShowingPlacement, ResultCallback callback);
    bool IsBannerShowing() const { return bannerController.IsShowing(); }
    // Empty means unlocked. Throws for the same modules as LockAd.
    const std::vector<std::string>& LockReasons(AdModule module) const;

protected:
    // Keeps the supported networks, starts the controllers, registers the parameters and placements
    // (predefined first, then the extra ones) and starts the networks.
    void BaseInitialize(const std::vector<std::shared_ptr<IAdvertisingService>>& adServices,
                        const std::vector<AdAvailabilityParameter>& adAvailabilityParameters,
                        const std::vector<AdPlacementModel>& advertisingPlacements);
    // Called from BaseInitialize before the extra parameters are added. An override must still
    // register a DefaultParameter for each module that FillPreDefinedPlacements handles.
    virtual void FillPreDefinedAvailabilityParameters();
    virtual void FillPreDefinedPlacements();
    // An override that does not call the base version stops both the banner refresh and the
    // OnAdHide event.
    virtual void Controller_OnAdHide(AdModule module, AdActionResultType result, const std::string& errorDescription,
                                     const std::string& adIdentifier);
    virtual void Controller_OnAdRespond(AdModule module, int delay, AdActionResultType result,
                                        const std::string& errorDescription, const std::string& adIdentifier);
    virtual void Controller_OnAdShow(AdModule module, AdActionResultType result, int delay,
                                     const std::string& errorDescription, const std::string& adIdentifier,
                                     const std::string& placement);
    virtual void Controller_OnAdStarted(AdModule module, AdActionResultType result, int delay,
                                        const std::string& errorDescription, const std::string& adIdentifier,
                                        const std::string& placement);
    void Controller_OnAdClick(AdModule module, const std::string& adIdentifier, const std::string& placement);
    void AvailableServices_OnCollectionChanged(const engine::ObservableCollection<ServicePtr>& sender,
                                               const engine::CollectionChangedArgs<ServicePtr>& change) override;

    // Safe to repeat, as it derives the outcome from current state; internal refreshes pass a null
    // callback.
    void UpdateBannerVisibility(const std::string& placement, ResultCallback callback);
    void TrySendVideoAdsAvailableNoInternet(AdModule module, const std::string& placement);
    void SendAdAvailabilityCheckByModule(AdModule module, bool isAdAvailable, const std::string& placement,
                                         const std::string& errorDescription);
    engine::Owner Owner() const { return anchor_.GetOwner(); }

    // Shared with the placement builder during BaseInitialize. Its predefined parameters point
    // back to this manager.
    std::shared_ptr<AdAvailabilityParametersLib> availabilityParametersLib;
    std::shared_ptr<AdPlacementsController> adPlacementsController;
    InterstitialController interstitialController;
    RewardedVideoController rewardedVideoController;
    BannerController bannerController;
    CrossPromoController crossPromoController;
    // Running networks by runtime class, at most one for each class.
    std::map<engine::TypeId, std::shared_ptr<IAdvertisingService>> availableAdvertisingServices;
    // What the game asked for, not what is on screen: it stays true while a lock or a full-screen
    // ad hides the banner.
    bool isNeedShowBanner = false;
    // Time of the last no-internet report by placement name; a missing entry means none was sent,
    // so the first report goes straight out.
    std::map<std::string, double> videoAdsAvailableIfNoInternetPlacementsTime;
    // A list rather than a flag, so independent callers can each hold a lock; the module is free
    // only when its list is empty.
    std::map<AdModule, std::vector<std::string>> lockAdReasons;

private:
    // Declared last, so it is constructed after the controllers and destroyed before them.
    engine::LifetimeAnchor anchor_;
};

}  // namespace Modules::Advertising
