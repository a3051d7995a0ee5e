#pragma once
// Availability parameters (small named tests bound to one ad module) registered once in a library,
// and placements: named, ordered selections of them that may extend another placement of the same
// module. Every availability check of the ad manager ends here.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Abstraction/AdPlacementModel.h"

namespace Modules::Advertising {

using General::Abstraction::AdAvailabilityParameter;
using General::Abstraction::AdModule;
using General::Abstraction::AdPlacementModel;

struct AdAvailabilityParameterType {
    static constexpr const char* DefaultParameter = "Default";
    static constexpr const char* PersonalDataNotDeleted = "PersonalDataNotDeleted";
    static constexpr const char* DelayBetweenInterstitials = "DelayBetweenInterstitials";
    static constexpr const char* MinLevelForIntestitialShowing = "MinLevelForIntestitialShowing";
    static constexpr const char* GalleryOpenInterstitialAvailable = "GalleryOpenInterstitialAvailable";
    static constexpr const char* GalleryCloseInterstitialAvailable = "GalleryCloseInterstitialAvailable";
    static constexpr const char* SettingsOpenInterstitialAvailable = "SettingsOpenInterstitialAvailable";
    static constexpr const char* SettingsCloseInterstitialAvailable = "SettingsCloseInterstitialAvailable";
    static constexpr const char* AfterBackgroundInterstitialAvailable = "AfterBackgroundInterstitialAvailable";
    static constexpr const char* CanShowInactivityInterstitial = "CanShowInactivityInterstitial";
    static constexpr const char* BeforeResultInterstitialAvailable = "BeforeResultInterstitialAvailable";
    static constexpr const char* AfterResultInterstitialAvailable = "AfterResultInterstitialAvailable";
    static constexpr const char* InGameRestartInterstitialAvailable = "InGameRestartInterstitialAvailable";
    static constexpr const char* NineChestInterstitialAvailable = "NineChestInterstitialAvailable";
    static constexpr const char* InactivityInterstitialAvailable = "InactivityInterstitialAvailable";
    static constexpr const char* InterstitialBetweenLevelSegmentsAvailable =
        "InterstitialBetweenLevelSegmentsAvailable";
    static constexpr const char* DelayBetweenInactivityInterstitials = "DelayBetweenInactivityInterstitials";
    static constexpr const char* CrossPromoAbTestDataExist = "CrossPromoAbTestDataExist";
    static constexpr const char* UpdateCrossPromoDailyData = "UpdateCrossPromoDailyData";
    static constexpr const char* CrossPromoPresentationOffset = "CrossPromoPresentationOffset";
    static constexpr const char* CrossPromoDailyLimit = "CrossPromoDailyLimit";
    static constexpr const char* DefaultCrossPromoAvailability = "DefaultCrossPromoAvailability";
    static constexpr const char* MinLevelForBannerShowing = "MinLevelForBannerShowing";
};

struct AdAvailabilityErrorType {
    static constexpr const char* NoAdAvailable = "NoAdAvailable";
    static constexpr const char* AdIsShowing = "AdIsShowing";
    static constexpr const char* NoAdServiceAvailable = "NoAdServiceAvailable";
    static constexpr const char* NoInternet = "NoInternet";
};

class AdAvailabilityParametersLib {
public:
    // Registers under (module, name); a name already there is replaced with a warning.
    void Add(const AdAvailabilityParameter& availabilityParameter);
    void Add(const std::vector<AdAvailabilityParameter>& availabilityParameters);
    // An unregistered module or key is the missing-key error.
    const AdAvailabilityParameter& GetAdAvailabilityParameter(AdModule adModule, const std::string& key) const;

private:
    std::map<AdModule, std::map<std::string, AdAvailabilityParameter>> adParameters;
};

class AdPlacementSpec {
public:
    using Checker = std::function<bool(const std::string& placement)>;

    // Stand-alone: the parameters (when given) sorted by ascending priority, stable.
    AdPlacementSpec(AdModule placementModule, std::string placementName,
                    const std::vector<AdAvailabilityParameter>* adAvailabilityParameters, Checker checker);
    // Extending: the own parameters, then the parent's list as it is now, sorted; the checker becomes
    // both checkers, each always run.
    AdPlacementSpec(std::string placementName, const AdPlacementSpec& parent,
                    const std::vector<AdAvailabilityParameter>* adAvailabilityParameters, Checker checker);

    AdModule PlacementModule() const { return placementModule; }
    const std::string& PlacementName() const { return placementName; }
    const std::vector<AdAvailabilityParameter>& AdAvailabilityParameters() const { return adAvailabilityParameters; }
    const Checker& PlacementAvailabilityChecker() const { return placementAvailabilityChecker; }
    // The parameters in order, stopping at the first false; then the checker.
    bool IsAvailable() const;

private:
    void Sort();

    AdModule placementModule;
    std::string placementName;
    std::vector<AdAvailabilityParameter> adAvailabilityParameters;
    Checker placementAvailabilityChecker;
};

class AdPlacementsController {
public:
    // A placement of the same module and name is replaced silently.
    void AddPlacement(std::shared_ptr<AdPlacementSpec> placementSpec);
    std::shared_ptr<AdPlacementSpec> GetPlacement(AdModule adModule, const std::string& placementName) const;
    // An interstitial name without a placement gets a copy of "Default" stored under it.
    bool IsAdModuleByPlacementAvailable(AdModule adModule, const std::string& placementName);

private:
    std::map<AdModule, std::map<std::string, std::shared_ptr<AdPlacementSpec>>> advertisingPlacements;
};

class AdPlacementBuilder {
public:
    AdPlacementBuilder(std::shared_ptr<AdAvailabilityParametersLib> availabilityParametersLib,
                       std::shared_ptr<AdPlacementsController> placementsController);
    // Unregistered keys are the missing-key error; extending a missing placement the argument error
    // "<module> placement with name <name> doesn't exist".
    std::shared_ptr<AdPlacementSpec> CreatePlacementSpec(const AdPlacementModel& placementModel) const;

private:
    std::shared_ptr<AdAvailabilityParametersLib> availabilityParametersLib;
    std::shared_ptr<AdPlacementsController> placementsController;
};

}  // namespace Modules::Advertising
