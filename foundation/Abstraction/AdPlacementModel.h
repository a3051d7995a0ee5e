/*
 * Both classes are value holders that tie an ad module and a name to an optional callback taking
 * the placement name. A placement carries string keys instead of parameter objects, and nothing
 * here checks that a key or an extended placement name exists. The constants at the end supply
 * ready-made placement names.
 */
#pragma once
// Placements and availability tests handed to the ad manager: a named test of one ad module asked
// with a placement name, a custom placement extending an existing one, and the standard names.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Abstraction/AdEnums.h"

namespace Modules::General::Abstraction {

class AdAvailabilityParameter {
public:
    using AvailabilityCheck = std::function<bool(const std::string& placement)>;

    AdAvailabilityParameter(AdModule parameterModule, std::string parameterName, AvailabilityCheck availabilityFunc,
                            int priority = 0)
        : availabilityCheckFunc(std::move(availabilityFunc)),
          ParameterModule(parameterModule),
          ParameterName(std::move(parameterName)),
          Priority(priority) {}

    // A parameter without a test counts as unavailable.
    bool IsAvailable(const std::string& placement) const {
        // The first operand guards the call, because invoking an empty std::function throws
        // std::bad_function_call.
        return availabilityCheckFunc && availabilityCheckFunc(placement);
    }

private:
    AvailabilityCheck availabilityCheckFunc;

public:
    // These three fields stay writable after construction, while the test can only be replaced by
    // assigning a whole new object.
    AdModule ParameterModule;
    std::string ParameterName;
    // Only stored here; parameters built without an explicit priority all tie at 0.
    int Priority = 0;
};

class AdPlacementModel {
public:
    using PlacementCheck = std::function<bool(const std::string& placement)>;

    // For a placement that extends nothing: it forwards an empty existing name to the constructor
    // below, so the members are set up in one place.
    AdPlacementModel(AdModule placementModule, std::string placementName,
                     std::vector<std::string> availabilityParametersKeys,
                     PlacementCheck placementAvailabilityChecker = {})
        : AdPlacementModel(placementModule, std::move(placementName), std::string(),
                           std::move(availabilityParametersKeys), std::move(placementAvailabilityChecker)) {}
    // Each parameter hides the member of the same name and has been moved from once the
    // initialisers finish. Code added to the body must therefore use this->placementName and the
    // like to see the stored value.
    AdPlacementModel(AdModule placementModule, std::string placementName, std::string existedPlacementName,
                     std::vector<std::string> availabilityParametersKeys,
                     PlacementCheck placementAvailabilityChecker = {})
        : placementModule(placementModule),
          placementName(std::move(placementName)),
          existedPlacementName(std::move(existedPlacementName)),
          availabilityParametersKeys(std::move(availabilityParametersKeys)),
          placementAvailabilityChecker(std::move(placementAvailabilityChecker)) {}

    AdModule PlacementModule() const { return placementModule; }
    const std::string& PlacementName() const { return placementName; }
    // Empty when the placement extends nothing.
    const std::string& ExistedPlacementName() const { return existedPlacementName; }
    // The reference points into this model, so copy the list if it must outlive the model.
    const std::vector<std::string>& AvailabilityParametersKeys() const { return availabilityParametersKeys; }
    // Holds an empty function when no checker was given; test it before calling.
    const PlacementCheck& PlacementAvailabilityChecker() const { return placementAvailabilityChecker; }

private:
    AdModule placementModule;
    std::string placementName;
    std::string existedPlacementName;
    std::vector<std::string> availabilityParametersKeys;
    PlacementCheck placementAvailabilityChecker;
};

// These are C strings, so comparing two with == compares addresses; convert one side to
// std::string to compare the text.
struct AdPlacementType {
    static constexpr const char* GalleryOpen = "GalleryOpen";
    static constexpr const char* GalleryClose = "GalleryClose";
    static constexpr const char* SettingsOpen = "SettingsOpen";
    static constexpr const char* SettingsClose = "SettingsClose";
    static constexpr const char* Background = "Background";
    static constexpr const char* Inactivity = "Inactivity";
    static constexpr const char* BeforeResult = "BeforeResult";
    static constexpr const char* AfterResult = "AfterResult";
    static constexpr const char* InGameRestart = "InGameRestart";
    // The text differs from the constant's name, so searching logs or data for NineChests will not
    // find it.
    static constexpr const char* NineChests = "9ChestInterstitial";
    static constexpr const char* NextLevelSegment = "NextLevelSegment";
    static constexpr const char* DefaultPlacement = "Default";
    static constexpr const char* DefaultPlacementWithoutTimeAndMinLevelLimit = "Default_WithoutTimeAndMinLevelLimit";
    static constexpr const char* DefaultCrossPromoPlacement = "DefaultCrossPromo";
};

}  // namespace Modules::General::Abstraction
