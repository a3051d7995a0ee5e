/*
 * Holds the state that the ad rules share: the player and test data given to Initialize, the time
 * of the last full-screen ad, the count of interstitials and two switches the game can flip.
 * Initialize fills the data, the protected callbacks from the base class update time and count,
 * and TryShowAdByModule reads them all to decide on a request. Until Initialize has run, accessors
 * that need this data throw.
 */
#pragma once
// The standard ad manager: the predefined parameters and placements, the delay between interstitials,
// cross-promotion, inactivity and background rules, the no-ads switch, rewarded-placement settings and
// sound blocking while a full-screen ad shows. Started by the initialization queue (order 4).
#include <memory>
#include <optional>

#include "ads/Manager/BaseAdvertisingManager.h"
#include "ads/Manager/InGameAdvertisingData.h"
#include "ads/Rewarded/RewardedPlacements.h"
#include "engine/core/text/DateTime.h"
#include "foundation/Abstraction/RemoteConfigContracts.h"
#include "foundation/Initialization/IInitializableService.h"

namespace Modules::Advertising {

// Subclasses can change the reaction to returning from the background and to inactivity ticks by
// overriding the two virtual handlers, while the other rules stay as they are.
class AdvertisingManager : public BaseAdvertisingManager, public General::InitializationQueue::IInitializableService {
public:
    // The reason the sound manager is blocked with while a full-screen ad shows.
    static constexpr const char* SoundBlockReason = "Modules.Advertising.AdvertisingManager";

    // The registered manager; looked up again while none is registered.
    static std::shared_ptr<IAdvertisingManager> Instance();

    // When true, an inactivity interstitial ignores its switch and its inactivity delay. Read on
    // each evaluation, so it can be changed at any time.
    bool ForceShowInactivityInterstitial = false;

    // The start-up entry point. It takes the inputs from the container's settings and passes them
    // to Initialize.
    void InitializeService(Trellon::Ioc::IServiceContainer& container, CompleteCallback onCompleteCallback,
                           ErrorCallback onErrorCallback) override;
    // Throws when two test records name the same rewarded placement.
    void Initialize(const std::vector<std::shared_ptr<IAdvertisingService>>& adServices,
                    const std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo>& advertisingInfo,
                    const std::vector<std::shared_ptr<General::Abstraction::IAdvertisingAbTestData>>& abTestData,
                    const std::vector<AdAvailabilityParameter>& adAvailabilityParameters,
                    const std::vector<AdPlacementModel>& advertisingPlacements) override;

    void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement, ResultCallback callback) override;
    RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement) const override;
    bool NoAds() const override { return noAds; }
    // Only sets the flag that later show requests check; a banner already on screen is not hidden
    // by this call.
    void SetNoAds(bool value) override { noAds = value; }
    bool CanShowInactivityInterstitial() const override { return canShowInactivityInterstitial; }
    // False closes the Inactivity placement, even while ForceShowInactivityInterstitial is set.
    void SetCanShowInactivityInterstitial(bool value) override { canShowInactivityInterstitial = value; }
    void CreateInactivityTimer(std::function<bool()> checkCondition) override;

    int InterstitialTimesShown() const { return interstitialTimesShown; }

protected:
    void FillPreDefinedAvailabilityParameters() override;
    void FillPreDefinedPlacements() override;
    void Controller_OnAdHide(AdModule module, AdActionResultType result, const std::string& errorDescription,
                             const std::string& adIdentifier) override;
    void Controller_OnAdRespond(AdModule module, int delay, AdActionResultType result,
                                const std::string& errorDescription, const std::string& adIdentifier) override;
    void Controller_OnAdShow(AdModule module, AdActionResultType result, int delay, const std::string& errorDescription,
                             const std::string& adIdentifier, const std::string& placement) override;
    // Called with true on entering the background and false on coming back.
    virtual void ZorvApplicationStateRegister_OnApplicationEnteredBackground(bool isEntered);
    virtual void ActivityUpdater_OnUpdateInactivityTimer();

    // Each throws the not-implemented error while unset.
    IInGameAdvertisingAbTestData& InGameData() const;
    General::Abstraction::IAdvertisingNecessaryInfo& NecessaryInfo() const;
    General::Abstraction::ICrossPromoAdvertisingAbTestData& CrossPromoData() const;
    // True before the first full-screen ad of the run has been closed.
    bool IsInterstitialDelayOver() const;
    float InactivityTime() const;
    void SetSoundBlocked(bool isBlocked);

    // Interstitials shown successfully in this run; not stored.
    int interstitialTimesShown = 0;

private:
    // Set when an interstitial or a rewarded video is hidden, not when it appears. It is not
    // stored, so each run starts with the delay already over.
    engine::DateTime lastInterstitialShowDateTime = engine::DateTime::MinValue();
    // May stay null after Initialize if none was given; use NecessaryInfo() to read it.
    std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo> advertisingNecessaryInfo;
    std::shared_ptr<IInGameAdvertisingAbTestData> inGameAdvertisingAbTestData;
    // Empty until Initialize, which builds it from the merged reward settings.
    std::optional<AdsRewardedVideoPlacementsController> adsRewardedVideoPlacementsController;
    std::shared_ptr<General::Abstraction::ICrossPromoAdvertisingAbTestData> crossPromoAdvertisingAbTestData;
    // Filled on the first sound change and kept from then on.
    std::shared_ptr<General::Abstraction::ISoundManager> soundManager;
    bool noAds = false;
    bool canShowInactivityInterstitial = true;
    // Kept as a member so that the handler can remove itself from the event, and so that a failed
    // start-up can remove it too.
    engine::Event<General::ServicesInitialization::InitializationStatus>::Handler onInitializedOnce;
};

ENGINE_DECLARE_TYPE(AdvertisingManager);

}  // namespace Modules::Advertising
