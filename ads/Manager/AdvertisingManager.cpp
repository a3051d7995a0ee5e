/*
 * Runs the ad rules on top of the base manager: it wires in the player data and test data, defines
 * the availability tests and the placements built from them, and decides whether a request to show
 * an ad goes ahead. Start-up goes from InitializeService through Initialize to BaseInitialize, and
 * the result comes back through the OnInitialized event. An interstitial request passes the no-ads
 * switch, then the cross-promo gate, then the delay check before it reaches the base class. The
 * show and hide callbacks feed the counter and the time stamp that later requests are judged by,
 * and they also block and release the sound.
 */
#include "ads/Manager/AdvertisingManager.h"

#include <climits>
#include <map>

#include "ads/Timers/InactivityTimer.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "foundation/Runtime/GameStateHandler.h"
#include "foundation/Scheduling/Scheduler.h"

namespace Modules::Advertising {

using General::Abstraction::AdPlacementType;
using General::Abstraction::IAbTestRewardSettingsData;
using General::Abstraction::ICrossPromoAdvertisingAbTestData;
using General::ServicesInitialization::InitializationStatus;
using P = AdAvailabilityParameterType;

std::shared_ptr<IAdvertisingManager> AdvertisingManager::Instance() {
    return General::Services::AdvertisingManager();
}

// Reports the outcome through the callbacks: Failed when the settings are missing or Initialize
// throws, Warning when a network does not start, and plain completion otherwise. The completion
// callback is not called in the Warning case, so the caller has to treat Warning as a finished
// start.
void AdvertisingManager::InitializeService(Trellon::Ioc::IServiceContainer& container,
                                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) {
    auto settings = Trellon::Ioc::GetService<General::Abstraction::IAdvertisingManagerSettings>(container);
    if (!settings) {
        engine::Log::Error("AdvertisingManager: no IAdvertisingManagerSettings is registered");
        if (onErrorCallback) onErrorCallback(*this, InitializationStatus::Failed);
        return;
    }
    // One-shot: the overall status of the networks' start.
    onInitializedOnce = engine::Event<InitializationStatus>::Handler(
        [this, onCompleteCallback, onErrorCallback](InitializationStatus status) {
            // Removed first, so a later OnInitialized event cannot report the start-up a second
            // time.
            OnInitialized.Remove(onInitializedOnce);
            // None counts as success here, the same as Success.
            if (status == InitializationStatus::None || status == InitializationStatus::Success) {
                if (onCompleteCallback) onCompleteCallback();
                return;
            }
            // A network that failed to start must not stop the game's start-up.
            engine::Log::Warning("AdvertisingManager: an ad network failed to start; ads go on without it");
            if (onErrorCallback) onErrorCallback(*this, InitializationStatus::Warning);
        });
    // Subscribed before Initialize, because a status raised during that call would otherwise be
    // missed and neither callback would run.
    OnInitialized.Add(Owner(), onInitializedOnce);
    // Initialize can throw, for example on a duplicate rewarded placement name. The exception is
    // turned into a Failed report instead of leaving this method.
    try {
        Initialize(settings->AdServices(), settings->AdvertisingInfo(), settings->AbTestData(),
                   settings->AdAvailabilityParameters(), settings->AdvertisingPlacements());
    } catch (const std::exception& e) {
        // Without this, a status arriving later could call the completion callback after Failed
        // was already reported.
        OnInitialized.Remove(onInitializedOnce);
        engine::Log::Error(std::string("AdvertisingManager: start-up failed: ") + e.what());
        if (onErrorCallback) onErrorCallback(*this, InitializationStatus::Failed);
    }
}

// Stores the inputs and subscribes to the game's events before the networks are handed to the base
// class. The player info may be null: its subscriptions are then skipped, and the tests that need
// it throw from NecessaryInfo() when they are evaluated.
void AdvertisingManager::Initialize(
    const std::vector<std::shared_ptr<IAdvertisingService>>& adServices,
    const std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo>& advertisingInfo,
    const std::vector<std::shared_ptr<General::Abstraction::IAdvertisingAbTestData>>& abTestData,
    const std::vector<AdAvailabilityParameter>& adAvailabilityParameters,
    const std::vector<AdPlacementModel>& advertisingPlacements) {
    const auto owner = Owner();
    General::HelperClasses::GameStateHandler::Instance()->ApplicationPaused.Add(
        owner, {this, &AdvertisingManager::ZorvApplicationStateRegister_OnApplicationEnteredBackground});

    advertisingNecessaryInfo = advertisingInfo;
    if (advertisingNecessaryInfo) {
        // Banners depend on personal data being present, so one on screen is asked to hide as soon
        // as deletion is detected.
        advertisingNecessaryInfo->OnPersonalDataDeletingDetect.Add(
            owner, [this] { TryHideAdByModule(AdModule::Banner, nullptr); });
        // A new level may have just passed the banner's minimum, so each level update tries the
        // banner again.
        advertisingNecessaryInfo->OnPlayerLevelUpdate.Add(
            owner, [this](int) { TryShowAdByModule(AdModule::Banner, AdPlacementType::DefaultPlacement, nullptr); });
    }

    // Collects rewarded settings from all records, keyed by placement name, before the controller
    // is built from them.
    std::map<std::string, AbTestRvSettings> rewards;
    for (const auto& record : abTestData) {
        // The three casts are independent checks, not alternatives, since one record may implement
        // several of these interfaces. For the in-game and cross-promo data the last matching
        // record wins, while reward settings are merged.
        if (auto inGame = std::dynamic_pointer_cast<IInGameAdvertisingAbTestData>(record))
            inGameAdvertisingAbTestData = inGame;
        if (auto rewarded = std::dynamic_pointer_cast<IAbTestRewardSettingsData>(record)) {
            for (const auto& entry : rewarded->GetRewardsSettings())
                if (!rewards.emplace(entry.PlacementName, entry.RvSettings).second)
                    throw engine::ArgumentException("An item with the same key has already been added. Key: " +
                                                    entry.PlacementName);
        }
        if (auto crossPromo = std::dynamic_pointer_cast<ICrossPromoAdvertisingAbTestData>(record))
            crossPromoAdvertisingAbTestData = crossPromo;
    }
    // Built even when no record carries rewards, so after this line GetPlacementSettings no longer
    // throws for a missing controller.
    adsRewardedVideoPlacementsController.emplace(std::move(rewards));

    // Comes last so that the player info, test data and reward settings are in place before the
    // base class starts working with the services.
    BaseInitialize(adServices, adAvailabilityParameters, advertisingPlacements);
}

IInGameAdvertisingAbTestData& AdvertisingManager::InGameData() const {
    if (!inGameAdvertisingAbTestData)
        throw engine::NotImplementedException("Empty value for inGameAdvertisingAbTestData.");
    return *inGameAdvertisingAbTestData;
}

General::Abstraction::IAdvertisingNecessaryInfo& AdvertisingManager::NecessaryInfo() const {
    if (!advertisingNecessaryInfo)
        throw engine::NotImplementedException(
            "Empty value for advertisingNecessaryInfo. You should call Initialize before use them.");
    return *advertisingNecessaryInfo;
}

ICrossPromoAdvertisingAbTestData& AdvertisingManager::CrossPromoData() const {
    if (!crossPromoAdvertisingAbTestData)
        throw engine::NotImplementedException("Empty value for advertisingAbTestData.");
    return *crossPromoAdvertisingAbTestData;
}

// The delay is in seconds and is measured from the last time a full-screen ad was hidden. Before
// the first one the stamp is DateTime::MinValue, so the elapsed time is huge and the delay counts
// as over. With a delay of 30, 29.5 seconds is too early and exactly 30 is enough.
bool AdvertisingManager::IsInterstitialDelayOver() const {
    return (engine::DateTime::Now() - lastInterstitialShowDateTime).TotalSeconds() >=
           static_cast<double>(InGameData().delayBetweenInterstitials());
}

// Only reads an existing timer. With no timer the result is 0, which fails the inactivity delay
// test for any positive delay.
float AdvertisingManager::InactivityTime() const {
    auto* timer = InactivityTimer::InstanceIfExist();
    return timer ? timer->InactivityTime() : 0.f;
}

// Registers named tests that the placements later refer to. Each test is stored as a function and
// reads its data when evaluated, so a change of level or of a switch takes effect without
// registering again.
void AdvertisingManager::FillPreDefinedAvailabilityParameters() {
    BaseAdvertisingManager::FillPreDefinedAvailabilityParameters();
    auto& lib = *availabilityParametersLib;
    // Wraps a test without arguments into the form the library expects; the string passed at
    // evaluation is ignored.
    auto add = [&](AdModule module, const char* name, std::function<bool()> test, int priority = 0) {
        lib.Add(AdAvailabilityParameter(
            module, name, [test = std::move(test)](const std::string&) { return test(); }, priority));
    };
    // NecessaryInfo() is called inside the lambda, so missing player info throws when the test is
    // evaluated and not while it is registered.
    auto personalData = [this] { return !NecessaryInfo().IsPersonalDataDeleted(); };
    auto level = [this] { return NecessaryInfo().CurrentPlayerLevel(); };
    auto& data = *this;  // the switches are read at evaluation time

    add(AdModule::RewardedVideo, P::PersonalDataNotDeleted, personalData);
    add(AdModule::Banner, P::PersonalDataNotDeleted, personalData);
    // The comparison is strict: with a minimum of 5 the banner is first allowed at level 6. The
    // interstitial level test works the same way.
    add(AdModule::Banner, P::MinLevelForBannerShowing,
        [&data, level] { return data.InGameData().minLevelForBannerShowing() < level(); });
    // The offset and daily limit tests below call CrossPromoData(), which throws without data.
    // This test therefore has to be evaluated, and to fail, before they are reached.
    add(
        AdModule::Interstitial, P::CrossPromoAbTestDataExist,
        [this] { return crossPromoAdvertisingAbTestData != nullptr; }, INT_MIN + 1);
    // Not a real condition: it refreshes the daily data as a side effect and returns true, so it
    // cannot block the placement. It holds the lowest possible priority value, one below the
    // existence test.
    add(
        AdModule::Interstitial, P::UpdateCrossPromoDailyData,
        [this] {
            crossPromoController.UpdateInterstitialDailyData();
            return true;
        },
        INT_MIN);
    // Decides whether the coming interstitial is a cross-promo turn. The +1 makes t count from the
    // interstitial about to be shown. With a first show number of 3 and an offset of 2, two shown
    // gives t = 0 and passes, three gives t = 1 and fails, four gives t = 2 and passes.
    add(AdModule::Interstitial, P::CrossPromoPresentationOffset, [this] {
        const int t = interstitialTimesShown + 1 - CrossPromoData().xPromoFirstInterstitialShowNumber();
        if (t < 0) return false;
        const int offset = CrossPromoData().xPromoIntersititalPresentationOffset();
        // An offset of 0 means a single turn, at the first show number only. It also has to be
        // handled here because the remainder below would divide by zero.
        if (offset == 0) return t == 0;
        return t % offset == 0;
    });
    // Strictly less than, so a maximum of 3 allows the third cross-promo of the day but not a
    // fourth, and a maximum of 0 allows none.
    add(AdModule::Interstitial, P::CrossPromoDailyLimit, [this] {
        return CrossPromoController::CountInterstitialShownPerDay() < CrossPromoData().xPromoInterstitialMaxPerDay();
    });
    add(AdModule::Interstitial, P::PersonalDataNotDeleted, personalData);
    add(AdModule::Interstitial, P::DelayBetweenInterstitials, [this] { return IsInterstitialDelayOver(); });
    add(AdModule::Interstitial, P::MinLevelForIntestitialShowing,
        [&data, level] { return data.InGameData().minLevelForInterstitialShowing() < level(); });
    // Turns a getter of the in-game data into a test. The data object is fetched on each
    // evaluation, so a test registered now also works with data set later.
    auto flag = [this](bool (IInGameAdvertisingAbTestData::*getter)() const) {
        return [this, getter] { return (InGameData().*getter)(); };
    };
    using D = IInGameAdvertisingAbTestData;
    add(AdModule::Interstitial, P::GalleryOpenInterstitialAvailable, flag(&D::isNeedShowGalleryOpenInterstitials));
    add(AdModule::Interstitial, P::GalleryCloseInterstitialAvailable, flag(&D::isNeedShowGalleryCloseInterstitials));
    add(AdModule::Interstitial, P::SettingsOpenInterstitialAvailable, flag(&D::isNeedShowSettingsOpenInterstitials));
    add(AdModule::Interstitial, P::SettingsCloseInterstitialAvailable, flag(&D::isNeedShowSettingsCloseInterstitials));
    add(AdModule::Interstitial, P::AfterBackgroundInterstitialAvailable,
        flag(&D::isNeedShowInterstitialAfterBackground));
    add(AdModule::Interstitial, P::CanShowInactivityInterstitial, [this] { return CanShowInactivityInterstitial(); });
    add(AdModule::Interstitial, P::BeforeResultInterstitialAvailable, flag(&D::isNeedShowInterstitialBeforeResult));
    add(AdModule::Interstitial, P::AfterResultInterstitialAvailable, flag(&D::isNeedShowInterstitialAfterResult));
    add(AdModule::Interstitial, P::InGameRestartInterstitialAvailable, flag(&D::isNeedShowInGameRestartInterstitial));
    add(AdModule::Interstitial, P::NineChestInterstitialAvailable, flag(&D::isNeedShow9ChestInterstitial));
    // The force flag passes this switch and the inactivity delay below. It does not affect
    // CanShowInactivityInterstitial, which the Inactivity placement lists as well.
    add(AdModule::Interstitial, P::InactivityInterstitialAvailable,
        [this] { return InGameData().isNeedShowInactivityInterstitial() || ForceShowInactivityInterstitial; });
    add(AdModule::Interstitial, P::DelayBetweenInactivityInterstitials, [this] {
        return ForceShowInactivityInterstitial ||
               InactivityTime() >= InGameData().delayBetweenInactivityInterstitials();
    });
    add(AdModule::Interstitial, P::InterstitialBetweenLevelSegmentsAvailable,
        flag(&D::isNeedShowInterstitialAfterSegment));
}

// Builds the placements from the registered tests. The tests are looked up by name, so
// FillPreDefinedAvailabilityParameters has to run first.
void AdvertisingManager::FillPreDefinedPlacements() {
    BaseAdvertisingManager::FillPreDefinedPlacements();
    auto& lib = *availabilityParametersLib;
    auto& registry = *adPlacementsController;
    auto list = [&](AdModule module, std::initializer_list<const char*> names) {
        std::vector<AdAvailabilityParameter> parameters;
        for (const char* name : names) parameters.push_back(lib.GetAdAvailabilityParameter(module, name));
        return parameters;
    };
    auto standAlone = [&](AdModule module, const char* name, std::initializer_list<const char*> names) {
        auto parameters = list(module, names);
        registry.AddPlacement(std::make_shared<AdPlacementSpec>(module, name, &parameters, nullptr));
    };
    // The parent is looked up and dereferenced at once, so it must already be registered. That
    // fixes the order below: the placement without limits, then the default one, then those that
    // extend it.
    auto extending = [&](const char* name, const char* parent, std::initializer_list<const char*> names) {
        auto parameters = list(AdModule::Interstitial, names);
        registry.AddPlacement(std::make_shared<AdPlacementSpec>(
            name, *registry.GetPlacement(AdModule::Interstitial, parent), &parameters, nullptr));
    };
    using T = AdPlacementType;
    standAlone(AdModule::Banner, T::DefaultPlacement,
               {P::PersonalDataNotDeleted, P::MinLevelForBannerShowing, P::DefaultParameter});
    standAlone(AdModule::RewardedVideo, T::DefaultPlacement, {P::PersonalDataNotDeleted, P::DefaultParameter});
    // Used as a gate inside TryShowAdByModule and not as a place in the game: when it is
    // available, the interstitial request goes to cross-promotion.
    standAlone(AdModule::Interstitial, T::DefaultCrossPromoPlacement,
               {P::UpdateCrossPromoDailyData, P::CrossPromoAbTestDataExist, P::CrossPromoPresentationOffset,
                P::CrossPromoDailyLimit, P::DefaultCrossPromoAvailability});
    standAlone(AdModule::Interstitial, T::DefaultPlacementWithoutTimeAndMinLevelLimit, {P::PersonalDataNotDeleted});
    extending(T::DefaultPlacement, T::DefaultPlacementWithoutTimeAndMinLevelLimit,
              {P::DelayBetweenInterstitials, P::MinLevelForIntestitialShowing, P::PersonalDataNotDeleted});
    // Extends the placement without limits, so the delay and minimum level are not among the tests
    // listed for it. TryShowAdByModule still applies the delay when the request is not taken by
    // cross-promotion.
    extending(T::NineChests, T::DefaultPlacementWithoutTimeAndMinLevelLimit,
              {P::NineChestInterstitialAvailable, P::PersonalDataNotDeleted});
    extending(T::GalleryOpen, T::DefaultPlacement, {P::GalleryOpenInterstitialAvailable});
    extending(T::GalleryClose, T::DefaultPlacement, {P::GalleryCloseInterstitialAvailable});
    extending(T::SettingsOpen, T::DefaultPlacement, {P::SettingsOpenInterstitialAvailable});
    extending(T::SettingsClose, T::DefaultPlacement, {P::SettingsCloseInterstitialAvailable});
    extending(T::Background, T::DefaultPlacement, {P::AfterBackgroundInterstitialAvailable});
    extending(
        T::Inactivity, T::DefaultPlacement,
        {P::InactivityInterstitialAvailable, P::DelayBetweenInactivityInterstitials, P::CanShowInactivityInterstitial});
    extending(T::InGameRestart, T::DefaultPlacement, {P::InGameRestartInterstitialAvailable});
    extending(T::BeforeResult, T::DefaultPlacement, {P::BeforeResultInterstitialAvailable});
    extending(T::AfterResult, T::DefaultPlacement, {P::AfterResultInterstitialAvailable});
    extending(T::NextLevelSegment, T::DefaultPlacement, {P::InterstitialBetweenLevelSegmentsAvailable});
}

// Routes a request to show an ad. In each branch handled here the callback is optional and gets
// one result; in the others it is moved on to the base class or the cross-promo controller.
void AdvertisingManager::TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                           ResultCallback callback) {
    // Applies to every module, rewarded video included: the caller gets Success although no ad was
    // shown, so game flow waiting for an ad carries on.
    if (noAds) {
        if (callback) callback(AdActionResultType::Success);
        return;
    }
    if (module != AdModule::Interstitial) {
        BaseAdvertisingManager::TryShowAdByModule(module, adShowingPlacement, std::move(callback));
        return;
    }
    auto crossPromo =
        adPlacementsController->GetPlacement(AdModule::Interstitial, AdPlacementType::DefaultCrossPromoPlacement);
    // Once cross-promotion has its turn the request is settled here. If the requested placement is
    // not available the answer is NotAvailable, with no fallback to an ad network.
    if (crossPromo && crossPromo->IsAvailable()) {
        if (IsAdModuleByPlacementAvailable(AdModule::Interstitial, adShowingPlacement)) {
            // The banner is asked to hide before the cross-promo interstitial is shown over the
            // game.
            bannerController.HideBanner(nullptr);
            crossPromoController.ShowInterstitial(adShowingPlacement, std::move(callback));
        } else if (callback) {
            callback(AdActionResultType::NotAvailable);
        }
        return;
    }
    // Checked for every network interstitial, including placements that do not list the delay
    // among their tests.
    if (IsInterstitialDelayOver()) {
        BaseAdvertisingManager::TryShowAdByModule(AdModule::Interstitial, adShowingPlacement, std::move(callback));
        return;
    }
    if (callback) callback(AdActionResultType::NotAvailable);
}

// The settings depend on the player's current level, so they are worked out on each call. Throws
// until Initialize has built the controller, and also when there is no player info.
RewardedVideoPlacementSettings AdvertisingManager::GetPlacementSettings(const std::string& placement) const {
    if (!adsRewardedVideoPlacementsController)
        throw engine::NotImplementedException("Empty value for inGameAdvertisingAbTestData.");
    return adsRewardedVideoPlacementsController->GetPlacementSettings(placement, NecessaryInfo().CurrentPlayerLevel());
}

// Connects the timer's ticks to this manager. The condition is held by the timer itself, and a
// later call replaces it.
void AdvertisingManager::CreateInactivityTimer(std::function<bool()> checkCondition) {
    auto* timer = InactivityTimer::Instance();
    if (!timer) return;
    timer->OnUpdateInactivityTimer.Add(Owner(), {this, &AdvertisingManager::ActivityUpdater_OnUpdateInactivityTimer});
    timer->UpdateTimerCondition = std::move(checkCondition);
}

// Acts only on the return to the foreground, when isEntered is false.
void AdvertisingManager::ZorvApplicationStateRegister_OnApplicationEnteredBackground(bool isEntered) {
    if (isEntered) return;
    auto scheduler = General::Scheduler::Instance();
    if (!scheduler) return;
    // The ad is requested through the scheduler with zero delay and not directly inside the pause
    // event. Without a scheduler no background ad is requested.
    scheduler->CallMethodWithDelay(
        General::SchedulerTarget(this, Owner()),
        [this] { TryShowAdByModule(AdModule::Interstitial, AdPlacementType::Background, nullptr); }, 0.f, false);
}

// Checks availability first, so a tick that finds the placement closed leaves the timer running
// and a later tick can try again. Once an attempt has been answered the timer is reset whatever
// the result, so a failed show also starts a new waiting period.
void AdvertisingManager::ActivityUpdater_OnUpdateInactivityTimer() {
    if (!IsAdModuleByPlacementAvailable(AdModule::Interstitial, AdPlacementType::Inactivity)) return;
    TryShowAdByModule(AdModule::Interstitial, AdPlacementType::Inactivity, [](AdActionResultType) {
        if (auto* timer = InactivityTimer::InstanceIfExist()) timer->ResetInactivityTimer();
    });
}

// The sound manager is looked up on first use and then kept. While none is registered the request
// is dropped and the lookup is repeated on the next call.
void AdvertisingManager::SetSoundBlocked(bool isBlocked) {
    if (!soundManager) soundManager = General::Services::SoundManager();
    if (soundManager) soundManager->SetBlocked(isBlocked, SoundBlockReason);
}

// Both kinds of full-screen ad restart the interstitial delay, so closing a rewarded video also
// holds back the next interstitial. The result is not checked: sound has to be released after a
// failed ad too.
void AdvertisingManager::Controller_OnAdHide(AdModule module, AdActionResultType result,
                                             const std::string& errorDescription, const std::string& adIdentifier) {
    BaseAdvertisingManager::Controller_OnAdHide(module, result, errorDescription, adIdentifier);
    if (module == AdModule::RewardedVideo || module == AdModule::Interstitial) {
        lastInterstitialShowDateTime = engine::DateTime::Now();
        SetSoundBlocked(false);
    }
}

// A banner is shown as soon as it has loaded. The request goes through TryShowAdByModule, so the
// no-ads switch still applies.
void AdvertisingManager::Controller_OnAdRespond(AdModule module, int delay, AdActionResultType result,
                                                const std::string& errorDescription, const std::string& adIdentifier) {
    BaseAdvertisingManager::Controller_OnAdRespond(module, delay, result, errorDescription, adIdentifier);
    if (module == AdModule::Banner && result == AdActionResultType::Success)
        TryShowAdByModule(AdModule::Banner, AdPlacementType::DefaultPlacement, nullptr);
}

void AdvertisingManager::Controller_OnAdShow(AdModule module, AdActionResultType result, int delay,
                                             const std::string& errorDescription, const std::string& adIdentifier,
                                             const std::string& placement) {
    BaseAdvertisingManager::Controller_OnAdShow(module, result, delay, errorDescription, adIdentifier, placement);
    // A failed show is neither counted nor allowed to block the sound.
    if (result != AdActionResultType::Success) return;
    // This count sets the cross-promo turn in the CrossPromoPresentationOffset test.
    if (module == AdModule::Interstitial) ++interstitialTimesShown;
    if (module == AdModule::RewardedVideo || module == AdModule::Interstitial) SetSoundBlocked(true);
}

ENGINE_REGISTER_TYPE(AdvertisingManager) {
    r.Name("Modules.Advertising.AdvertisingManager")
        .Interface<IAdvertisingManager>()
        .Interface<General::InitializationQueue::IInitializableService>()
        .StartUp<IAdvertisingManager>(4);
}

}  // namespace Modules::Advertising
