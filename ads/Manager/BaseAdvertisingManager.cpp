/*
 * Decides whether an ad may show and passes show and hide calls on to the module controllers. The
 * constructor hooks the controllers' events; BaseInitialize then fills the parameter library and
 * the placement registry before the networks start. Availability questions go through a placement
 * to lambdas that read the lock reasons and the full-screen state at that moment. The banner is
 * judged again by UpdateBannerVisibility after a lock, an unlock, a full-screen hide or a
 * successful banner response. Events come back through the Controller_ handlers, which drop the
 * details and raise the manager's own events.
 */
#include "ads/Manager/BaseAdvertisingManager.h"

#include <algorithm>
#include <climits>

#include "ads/AdModuleNames.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/core/meta/TypeRegistry.h"
#include "util/Debug/CustomDebug.h"

namespace Modules::Advertising {

namespace {
// These are the modules that get a reason list in the constructor and a default placement in
// FillPreDefinedPlacements. A new module has to be added in those places too, or the availability
// query turns it away here.
bool IsKnownModule(AdModule module) {
    return module == AdModule::RewardedVideo || module == AdModule::Interstitial || module == AdModule::Banner;
}
}  // namespace

// The registries are created here but filled in BaseInitialize: the Fill methods are virtual, and
// a virtual call made in a constructor would not reach a subclass's override.
BaseAdvertisingManager::BaseAdvertisingManager()
    : availabilityParametersLib(std::make_shared<AdAvailabilityParametersLib>()),
      adPlacementsController(std::make_shared<AdPlacementsController>()) {
    // Indexing a missing key inserts an empty vector. The three entries must exist from the start,
    // because LockReasons looks modules up with find and throws for one that is absent.
    lockAdReasons[AdModule::Banner];
    lockAdReasons[AdModule::Interstitial];
    lockAdReasons[AdModule::RewardedVideo];

    // Handlers are registered under this owner, which comes from the anchor that the destructor
    // kills.
    const auto owner = Owner();
    // A generic lambda serves four unrelated controller types whose events share names. The flag
    // is tested at run time, so the OnAdStarted line must compile for the cross-promo controller
    // as well.
    auto subscribe = [&](auto& controller, bool started) {
        controller.OnAdRespond.Add(owner, {this, &BaseAdvertisingManager::Controller_OnAdRespond});
        controller.OnAdShow.Add(owner, {this, &BaseAdvertisingManager::Controller_OnAdShow});
        if (started) controller.OnAdStarted.Add(owner, {this, &BaseAdvertisingManager::Controller_OnAdStarted});
        controller.OnAdHide.Add(owner, {this, &BaseAdvertisingManager::Controller_OnAdHide});
        controller.OnAdClick.Add(owner, {this, &BaseAdvertisingManager::Controller_OnAdClick});
    };
    subscribe(interstitialController, true);
    subscribe(rewardedVideoController, true);
    subscribe(bannerController, true);
    subscribe(crossPromoController, false);  // its started event goes nowhere
}

// The body runs before members are destroyed, so the anchor is killed while the controllers that
// hold the subscriptions still exist.
BaseAdvertisingManager::~BaseAdvertisingManager() {
    anchor_.Kill();
}

// The order matters: controllers get their networks, parameters go in before the placements that
// use them, and the networks start last, when a response can already be judged against complete
// tables.
void BaseAdvertisingManager::BaseInitialize(const std::vector<std::shared_ptr<IAdvertisingService>>& adServices,
                                            const std::vector<AdAvailabilityParameter>& adAvailabilityParameters,
                                            const std::vector<AdPlacementModel>& advertisingPlacements) {
    // Null and unsupported entries are dropped once, so the controllers and the initializer work
    // from the same list. Given a supported network, a null and an unsupported one, only the first
    // is kept.
    std::vector<std::shared_ptr<IAdvertisingService>> supported;
    for (const auto& service : adServices)
        if (service && service->IsSupportedByCurrentPlatform()) supported.push_back(service);
    interstitialController.Initialize(supported);
    bannerController.Initialize(supported);
    rewardedVideoController.Initialize(supported);
    crossPromoController.Initialize(supported);

    // Has to precede FillPreDefinedPlacements, which fetches the default parameters back out of
    // the library.
    FillPreDefinedAvailabilityParameters();
    availabilityParametersLib->Add(adAvailabilityParameters);
    FillPreDefinedPlacements();
    // The builder is made once the extra parameters are in the library, so placement models can
    // draw on them as well as on the predefined ones.
    AdPlacementBuilder builder(availabilityParametersLib, adPlacementsController);
    for (const auto& model : advertisingPlacements)
        adPlacementsController->AddPlacement(builder.CreatePlacementSpec(model));

    // The range constructor converts each pointer to the initializer's ServicePtr; both vectors
    // share ownership of the same service objects.
    std::vector<ServicePtr> networks(supported.begin(), supported.end());
    ServicesInitializer::Initialize(networks);
}

// The lambdas run when availability is asked, not here, so they see current locks and ads. They
// capture this as a raw pointer, so the library may be queried only while the manager lives.
void BaseAdvertisingManager::FillPreDefinedAvailabilityParameters() {
    availabilityParametersLib->Add(AdAvailabilityParameter(
        AdModule::Interstitial, AdAvailabilityParameterType::DefaultParameter,
        [this](const std::string&) {
            return !IsFullScreenAdShowing() && lockAdReasons[AdModule::Interstitial].empty();
        },
        INT_MAX));
    // Unlike the two full-screen defaults, this one also asks its controller about the placement,
    // so a banner counts as available only when the controller has one for it.
    availabilityParametersLib->Add(AdAvailabilityParameter(
        AdModule::Banner, AdAvailabilityParameterType::DefaultParameter,
        [this](const std::string& placement) {
            return !IsFullScreenAdShowing() && lockAdReasons[AdModule::Banner].empty() &&
                   bannerController.IsBannerAvailable(placement);
        },
        INT_MAX));
    // Checks only the showing state and the locks. Whether a network has a video to play is a
    // separate question, answered by IsVideoAvailable.
    availabilityParametersLib->Add(AdAvailabilityParameter(
        AdModule::RewardedVideo, AdAvailabilityParameterType::DefaultParameter,
        [this](const std::string&) {
            return !IsFullScreenAdShowing() && lockAdReasons[AdModule::RewardedVideo].empty();
        },
        INT_MAX));
    // Filed under the Interstitial module with its own type, so it stands beside the default
    // parameter. It reads the Interstitial lock list, which means that locking interstitials
    // blocks cross-promo ones too.
    availabilityParametersLib->Add(AdAvailabilityParameter(
        AdModule::Interstitial, AdAvailabilityParameterType::DefaultCrossPromoAvailability,
        [this](const std::string& placement) {
            return !IsFullScreenAdShowing() && lockAdReasons[AdModule::Interstitial].empty() &&
                   IsCrossPromoInterstitialAvailable(placement);
        },
        INT_MAX));
}

// Gives each module a default placement governed by a single condition, its default parameter,
// which must already be in the library.
void BaseAdvertisingManager::FillPreDefinedPlacements() {
    for (auto module : {AdModule::Interstitial, AdModule::RewardedVideo, AdModule::Banner}) {
        std::vector<AdAvailabilityParameter> list{availabilityParametersLib->GetAdAvailabilityParameter(
            module, AdAvailabilityParameterType::DefaultParameter)};
        adPlacementsController->AddPlacement(std::make_shared<AdPlacementSpec>(
            module, General::Abstraction::AdPlacementType::DefaultPlacement, &list, nullptr));
    }
}

bool BaseAdvertisingManager::IsCrossPromoInterstitialAvailable(const std::string& placementName) {
    return crossPromoController.IsInterstitialAvailable(placementName);
}

// Cross-promo counts as full screen, a banner does not. The result gates availability for every
// module, so one full-screen ad blocks the next and keeps the banner hidden.
bool BaseAdvertisingManager::IsFullScreenAdShowing() const {
    return interstitialController.IsShowing() || rewardedVideoController.IsShowing() ||
           crossPromoController.IsShowing();
}

// The map is keyed by the runtime class of a network, so a lookup by a base or interface type
// misses. A miss is logged and gives null, which callers have to check.
std::shared_ptr<IAdvertisingService> BaseAdvertisingManager::GetService(engine::TypeId serviceType) const {
    auto found = availableAdvertisingServices.find(serviceType);
    if (found == availableAdvertisingServices.end()) {
        CustomDebug::LogError("Service with type " + serviceType.Name() + " is empty");
        return nullptr;
    }
    return found->second;
}

bool BaseAdvertisingManager::IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName) const {
    if (!IsKnownModule(module)) {
        CustomDebug::LogError(AdModuleName(module) + " is not implemented!");
        return false;
    }
    // Asked before the placement is consulted, so the rule also holds for placements whose own
    // parameters do not test for a full-screen ad.
    if (IsFullScreenAdShowing()) return false;
    return adPlacementsController->IsAdModuleByPlacementAvailable(module, placementName);
}

// Asks the controllers directly, without looking at locks, placements or a showing ad. Banner and
// other modules give false without a log entry.
bool BaseAdvertisingManager::IsVideoAvailable(AdModule module) const {
    // The queries pick a network; nothing of the controllers' state changes.
    auto& self = const_cast<BaseAdvertisingManager&>(*this);
    if (module == AdModule::RewardedVideo) return self.rewardedVideoController.IsRewardedVideoAvailable();
    if (module == AdModule::Interstitial) return self.interstitialController.IsInterstitialAvailable();
    return false;
}

void BaseAdvertisingManager::TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                               ResultCallback callback) {
    if (module == AdModule::Banner) ShowAdByModule(AdModule::Banner, adShowingPlacement, callback);
    if (IsAdModuleByPlacementAvailable(module, adShowingPlacement)) {
        TrySendVideoAdsAvailableNoInternet(module, adShowingPlacement);
        if (callback) callback(AdActionResultType::NoInternet);
    } else if (callback) {
        callback(AdActionResultType::NotAvailable);
    }
}

// Does not check availability for full-screen modules; the caller has to do that first. For
// banners the check is made in UpdateBannerVisibility.
void BaseAdvertisingManager::ShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                            ResultCallback callback) {
    // Raised before the module is examined, so listeners hear it even when a banner then stays
    // hidden.
    OnAdBeforeShow.Raise(module);
    switch (module) {
        case AdModule::RewardedVideo:
            // Hides the banner but leaves isNeedShowBanner alone, so Controller_OnAdHide can bring
            // the banner back once the video closes.
            bannerController.HideBanner(nullptr);
            rewardedVideoController.ShowVideo(adShowingPlacement, std::move(callback));
            break;
        case AdModule::Interstitial:
            bannerController.HideBanner(nullptr);
            interstitialController.ShowInterstitial(adShowingPlacement, std::move(callback));
            break;
        case AdModule::Banner:
            // The wish and the placement are stored before the visibility check. If the banner
            // cannot show now, later refreshes read both and can show it without a new request.
            isNeedShowBanner = true;
            bannerController.SetAdvertisingPlacement(adShowingPlacement);
            UpdateBannerVisibility(adShowingPlacement, std::move(callback));
            break;
        default:
            CustomDebug::LogError(AdModuleName(module) + " is not implemented!");
    }
}

// The one place that weighs the wish for a banner against its availability. With isNeedShowBanner
// true and a Banner lock held, the default parameter fails and the banner is hidden; when the last
// lock goes, the same call can show it.
void BaseAdvertisingManager::UpdateBannerVisibility(const std::string& placement, ResultCallback callback) {
    if (isNeedShowBanner && IsAdModuleByPlacementAvailable(AdModule::Banner, placement))
        bannerController.ShowBanner(placement, std::move(callback));
    else
        bannerController.HideBanner(nullptr);
}

void BaseAdvertisingManager::TryHideAdByModule(AdModule module, ResultCallback callback) {
    switch (module) {
        case AdModule::Banner:
            // Cleared before hiding; otherwise the next unlock or full-screen hide would bring the
            // banner back.
            isNeedShowBanner = false;
            bannerController.HideBanner(std::move(callback));
            break;
        case AdModule::RewardedVideo:
            rewardedVideoController.HideRewardedVideo(std::move(callback));
            break;
        case AdModule::Interstitial:
            interstitialController.HideInterstitial(std::move(callback));
            break;
        default:
            CustomDebug::LogError(AdModuleName(module) + " is not implemented!");
    }
}

// Uses find rather than indexing, so an unknown module throws instead of quietly gaining a list.
// The reference is to the live list and changes with later LockAd and UnlockAd calls.
const std::vector<std::string>& BaseAdvertisingManager::LockReasons(AdModule module) const {
    auto found = lockAdReasons.find(module);
    if (found == lockAdReasons.end())
        throw engine::KeyNotFoundException("The given key '" + AdModuleName(module) +
                                           "' was not present in the dictionary.");
    return found->second;
}

// Reasons are not merged: locking twice with the same text stores two entries, and the module
// stays locked until both are removed. Only the banner needs a refresh, since the full-screen
// modules read their list at the next query.
void BaseAdvertisingManager::LockAd(AdModule adModule, const std::string& reason) {
    const_cast<std::vector<std::string>&>(LockReasons(adModule)).push_back(reason);
    if (adModule == AdModule::Banner) UpdateBannerVisibility(bannerController.AdvertisingPlacement(), nullptr);
}

void BaseAdvertisingManager::UnlockAd(AdModule adModule, const std::string& reason) {
    auto& reasons = const_cast<std::vector<std::string>&>(LockReasons(adModule));
    // Removes the first match only, pairing one unlock with one lock. An unknown reason changes
    // nothing in the list.
    if (auto it = std::find(reasons.begin(), reasons.end(), reason); it != reasons.end()) reasons.erase(it);
    if (adModule == AdModule::Banner) UpdateBannerVisibility(bannerController.AdvertisingPlacement(), nullptr);
}

// Limits the report to one per placement within the interval. After a report at 100.0, a call at
// 160.0 is skipped because 60 <= 60, while one at 160.5 is sent. The key is the placement name
// alone, so modules sharing a name share the window.
void BaseAdvertisingManager::TrySendVideoAdsAvailableNoInternet(AdModule module, const std::string& placement) {
    const double now = engine::Time::RealtimeSinceStartup();
    auto found = videoAdsAvailableIfNoInternetPlacementsTime.find(placement);
    if (found != videoAdsAvailableIfNoInternetPlacementsTime.end() &&
        now - found->second <= VIDEO_ADS_AVAILABLE_INTERVAL_SEC)
        return;
    // The stored time moves only when a report goes out, so skipped calls do not extend the wait.
    videoAdsAvailableIfNoInternetPlacementsTime[placement] = now;
    SendAdAvailabilityCheckByModule(module, false, placement, AdAvailabilityErrorType::NoInternet);
}

void BaseAdvertisingManager::SendAdAvailabilityCheckByModule(AdModule module, bool isAdAvailable,
                                                             const std::string& placement,
                                                             const std::string& errorDescription) {
    if (module == AdModule::RewardedVideo) {
        rewardedVideoController.IsRewardedVideoAvailable();
    } else if (module == AdModule::Interstitial) {
        std::shared_ptr<IAdvertisingService> network;
        // The controller writes the network it picked into the out parameter; the loop then finds
        // that network's record by pointer identity.
        interstitialController.IsInterstitialAvailable(&network);
        // Stays null when no record matches. It keeps the address of a list element, so the
        // controller's list must remain in place until the send below is done.
        const InterstitialController::ServiceInfo* info = nullptr;
        for (const auto& candidate : interstitialController.AdvertisingServiceInfos())
            if (candidate.advertisingService == network) info = &candidate;
        interstitialController.SendAdAvailabilityCheck(placement, isAdAvailable, info, errorDescription);
    }
}

void BaseAdvertisingManager::Controller_OnAdHide(AdModule module, AdActionResultType result, const std::string&,
                                                 const std::string&) {
    // A full-screen ad has closed, so the banner hidden for it is judged again before listeners
    // hear of the hide.
    if (module == AdModule::RewardedVideo || module == AdModule::Interstitial)
        UpdateBannerVisibility(bannerController.AdvertisingPlacement(), nullptr);
    OnAdHide.Raise(module, result);
}

void BaseAdvertisingManager::Controller_OnAdRespond(AdModule module, int, AdActionResultType result, const std::string&,
                                                    const std::string&) {
    // Banner availability depends on the controller, so a successful response can make a banner
    // possible that an earlier request had to leave hidden.
    if (module == AdModule::Banner && result == AdActionResultType::Success)
        UpdateBannerVisibility(bannerController.AdvertisingPlacement(), nullptr);
    OnAdRespond.Raise(module, result);
}

void BaseAdvertisingManager::Controller_OnAdShow(AdModule module, AdActionResultType result, int, const std::string&,
                                                 const std::string&, const std::string&) {
    OnAdShow.Raise(module, result);
}

void BaseAdvertisingManager::Controller_OnAdStarted(AdModule module, AdActionResultType result, int, const std::string&,
                                                    const std::string&, const std::string&) {
    OnAdStarted.Raise(module, result);
}

void BaseAdvertisingManager::Controller_OnAdClick(AdModule module, const std::string&, const std::string&) {
    OnAdClick.Raise(module);
}

// Keeps the lookup behind GetService in step with the running services. It reads the front item of
// a change, so it relies on services being added and removed one at a time.
void BaseAdvertisingManager::AvailableServices_OnCollectionChanged(
    const engine::ObservableCollection<ServicePtr>& sender, const engine::CollectionChangedArgs<ServicePtr>& change) {
    ServicesInitializer::AvailableServices_OnCollectionChanged(sender, change);
    if (change.action == engine::CollectionChangeAction::Add && !change.newItems.empty()) {
        // The base collection can hold services of other kinds; the cast gives null for those and
        // they are left out of the map.
        auto service = std::dynamic_pointer_cast<IAdvertisingService>(change.newItems.front());
        if (!service) return;
        // The type is taken from the object itself, not from the pointer's static type, so two
        // different networks get separate keys.
        const auto type = engine::TypeRegistry::RuntimeTypeOf(*service);
        // A second network of one class is refused: the first keeps its place.
        if (!availableAdvertisingServices.emplace(type, service).second)
            engine::Log::Error("Advertising: a second network of class " + type.Name() + " was started; it is ignored");
    } else if (change.action == engine::CollectionChangeAction::Remove && !change.oldItems.empty()) {
        if (auto service = std::dynamic_pointer_cast<IAdvertisingService>(change.oldItems.front()))
            availableAdvertisingServices.erase(engine::TypeRegistry::RuntimeTypeOf(*service));
    }
}

}  // namespace Modules::Advertising
