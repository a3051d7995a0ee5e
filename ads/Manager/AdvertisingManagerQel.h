#pragma once
// The game's ad manager, the class the start-up queue creates: coming back from the background and an
// inactivity tick only make availability checks, never requests. Also the game's lock reason, its
// extra parameter and placement names, and the parameters and placements the composition root hands
// the manager.
#include <memory>
#include <vector>

#include "ads/Manager/AdvertisingManager.h"

namespace Modules::Advertising {

struct CustomAdParametersType {
    static constexpr const char* BeforeFailInterstitialAvailable = "BeforeFailInterstitialAvailable";
    static constexpr const char* AfterFailInterstitialAvailable = "AfterFailInterstitialAvailable";
    static constexpr const char* ToMenuInterstitialAvailable = "ToMenuInterstitialAvailable";
    static constexpr const char* BeforeSegmentInterstitialAvailable = "BeforeSegmentInterstitialAvailable";
    static constexpr const char* AfterSegmentInterstitialAvailable = "AfterSegmentInterstitialAvailable";
};

struct CustomAdPlacementType {
    static constexpr const char* BeforeFail = "BeforeFail";
    static constexpr const char* AfterFail = "AfterFail";
    static constexpr const char* ToMenu = "ToMenu";
    static constexpr const char* BeforeSegment = "BeforeSegment";
    static constexpr const char* AfterSegment = "AfterSegment";
};

class AdvertisingLockReasons {
public:
    static constexpr const char* InterstitialLockRateUs = "InterstitialLockRateUs";
    static void SetLockedForRateUs(bool isLocked);
};

class AdvertisingManagerQel : public AdvertisingManager {
public:
    void ShowBackgroundInter();
    static void ShowBackgroundInterStatic();
    // Never creates the timer.
    static void ResetInactivityTimer();

    // The game's five interstitial switches, read from `data` when evaluated.
    static std::vector<AdAvailabilityParameter> CreateCustomParameters(std::shared_ptr<AdvertisingData> data);
    // Each extends "Default" with its one switch.
    static std::vector<AdPlacementModel> CreateCustomPlacements();

protected:
    void ZorvApplicationStateRegister_OnApplicationEnteredBackground(bool isEntered) override;
    void ActivityUpdater_OnUpdateInactivityTimer() override;
};

ENGINE_DECLARE_TYPE(AdvertisingManagerQel);

}  // namespace Modules::Advertising
