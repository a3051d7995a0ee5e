/*
 * Decides whether an ad may be shown at a named placement. Parameters are registered in the
 * library first; the builder then picks them by key and makes a placement, which the caller must
 * still hand to the controller with AddPlacement. A placement that extends another needs its
 * parent in the controller before it is built. Placements hold copies of their parameters and of
 * the parent's list, so later changes to the library or the parent do not reach them. A check on
 * the controller finds the placement, or derives one from "Default", and runs its tests.
 */
#include "ads/Placements/AdPlacementsController.h"

#include <algorithm>

#include "ads/AdModuleNames.h"
#include "engine/core/base/Exceptions.h"
#include "util/Debug/CustomDebug.h"

namespace Modules::Advertising {

namespace {
constexpr const char* kDefault = "Default";
}

// --- library

void AdAvailabilityParametersLib::Add(const AdAvailabilityParameter& availabilityParameter) {
    auto& names = adParameters[availabilityParameter.ParameterModule];
    // The test must come before the insertion, since afterwards the name would be found every
    // time.
    if (names.count(availabilityParameter.ParameterName))
        CustomDebug::LogWarning("Update " + AdModuleName(availabilityParameter.ParameterModule) + " " + "placement " +
                                availabilityParameter.ParameterName + " availability");
    names.insert_or_assign(availabilityParameter.ParameterName, availabilityParameter);
}

void AdAvailabilityParametersLib::Add(const std::vector<AdAvailabilityParameter>& availabilityParameters) {
    for (const auto& parameter : availabilityParameters) Add(parameter);
}

const AdAvailabilityParameter& AdAvailabilityParametersLib::GetAdAvailabilityParameter(AdModule adModule,
                                                                                       const std::string& key) const {
    // The two lookups are separate so that the error names what is absent: the module if nothing
    // was registered for it, otherwise the key. The returned reference points into the map, and
    // registering the same name again changes the value behind it.
    auto module = adParameters.find(adModule);
    if (module == adParameters.end())
        throw engine::KeyNotFoundException("The given key '" + AdModuleName(adModule) +
                                           "' was not present in the dictionary.");
    auto parameter = module->second.find(key);
    if (parameter == module->second.end())
        throw engine::KeyNotFoundException("The given key '" + key + "' was not present in the dictionary.");
    return parameter->second;
}

// --- placement

AdPlacementSpec::AdPlacementSpec(AdModule placementModule, std::string placementName,
                                 const std::vector<AdAvailabilityParameter>* parameters, Checker checker)
    : placementModule(placementModule),
      placementName(std::move(placementName)),
      placementAvailabilityChecker(std::move(checker)) {
    if (parameters) {
        adAvailabilityParameters = *parameters;
        Sort();
    }
}

AdPlacementSpec::AdPlacementSpec(std::string placementName, const AdPlacementSpec& parent,
                                 const std::vector<AdAvailabilityParameter>* parameters, Checker checker)
    : placementModule(parent.placementModule), placementName(std::move(placementName)) {
    if (parameters) adAvailabilityParameters = *parameters;
    // Nothing removes duplicates: a parameter selected by both the child and the parent is in the
    // list twice and can be tested twice. Own entries go in first, so the stable sort keeps them
    // ahead of inherited ones of equal priority. Own priorities 2 and 1 with inherited 1 and 3
    // give own 1, inherited 1, own 2, inherited 3.
    adAvailabilityParameters.insert(adAvailabilityParameters.end(), parent.adAvailabilityParameters.begin(),
                                    parent.adAvailabilityParameters.end());
    Sort();
    // Both checkers are captured by value, so the parent may be replaced or destroyed later. An
    // empty one counts as true. The results are stored before they are combined because a direct
    // && would skip the parent's checker whenever the own one fails. The inherited checker
    // receives the child's placement name, not the parent's.
    placementAvailabilityChecker = [own = std::move(checker),
                                    inherited = parent.placementAvailabilityChecker](const std::string& name) {
        const bool ownResult = !own || own(name);
        const bool parentResult = !inherited || inherited(name);
        return ownResult && parentResult;
    };
}

void AdPlacementSpec::Sort() {
    std::stable_sort(
        adAvailabilityParameters.begin(), adAvailabilityParameters.end(),
        [](const AdAvailabilityParameter& a, const AdAvailabilityParameter& b) { return a.Priority < b.Priority; });
}

bool AdPlacementSpec::IsAvailable() const {
    // Each parameter is asked about this placement's name, also when it was inherited. With no
    // parameters and no checker the placement is available.
    for (const auto& parameter : adAvailabilityParameters)
        if (!parameter.IsAvailable(placementName)) return false;
    return placementAvailabilityChecker ? placementAvailabilityChecker(placementName) : true;
}

// --- registry

void AdPlacementsController::AddPlacement(std::shared_ptr<AdPlacementSpec> placementSpec) {
    if (!placementSpec) return;
    // std::move is only a cast here, so the pointer is still intact while the module and the name
    // are read from it.
    advertisingPlacements[placementSpec->PlacementModule()].insert_or_assign(placementSpec->PlacementName(),
                                                                             std::move(placementSpec));
}

std::shared_ptr<AdPlacementSpec> AdPlacementsController::GetPlacement(AdModule adModule,
                                                                      const std::string& placementName) const {
    // Using find leaves the registry unchanged for unknown modules. Unlike the availability check,
    // this lookup does not fall back to "Default".
    auto module = advertisingPlacements.find(adModule);
    if (module == advertisingPlacements.end()) return nullptr;
    auto placement = module->second.find(placementName);
    return placement == module->second.end() ? nullptr : placement->second;
}

bool AdPlacementsController::IsAdModuleByPlacementAvailable(AdModule adModule, const std::string& placementName) {
    auto module = advertisingPlacements.find(adModule);
    if (module == advertisingPlacements.end()) {
        CustomDebug::LogError("Can't find " + AdModuleName(adModule) + " placement for " + placementName);
        return false;
    }
    auto& placements = module->second;
    if (auto found = placements.find(placementName); found != placements.end()) return found->second->IsAvailable();
    // Only interstitials log the fallback, but the copy below is made for whichever module was
    // asked.
    if (adModule == AdModule::Interstitial)
        CustomDebug::LogWarning("Can't find " + AdModuleName(adModule) + " placement for " + placementName + ". " +
                                "Default placements configuration will be used");
    // A query for "Default" itself also gets here when that placement is absent, and ends in the
    // error below.
    auto fallback = placements.find(kDefault);
    if (fallback == placements.end()) {
        CustomDebug::LogError("Can't find " + AdModuleName(adModule) + " placement for " + kDefault);
        return false;
    }
    // The copy has the new name, so inherited tests are asked about that name. Storing it means
    // the next query for the name is answered by the first lookup, without another warning. It
    // also means that replacing "Default" later does not change names already derived from it.
    auto copy = std::make_shared<AdPlacementSpec>(placementName, *fallback->second, nullptr, nullptr);
    placements.insert_or_assign(placementName, copy);
    return copy->IsAvailable();
}

// --- builder

AdPlacementBuilder::AdPlacementBuilder(std::shared_ptr<AdAvailabilityParametersLib> availabilityParametersLib,
                                       std::shared_ptr<AdPlacementsController> placementsController)
    : availabilityParametersLib(std::move(availabilityParametersLib)),
      placementsController(std::move(placementsController)) {}

std::shared_ptr<AdPlacementSpec> AdPlacementBuilder::CreatePlacementSpec(const AdPlacementModel& model) const {
    std::vector<AdAvailabilityParameter> parameters;
    // Keys are resolved before the parent is looked up, so an unregistered key is reported first.
    // Their order matters only between parameters of equal priority.
    for (const auto& key : model.AvailabilityParametersKeys())
        parameters.push_back(availabilityParametersLib->GetAdAvailabilityParameter(model.PlacementModule(), key));
    if (model.ExistedPlacementName().empty())
        return std::make_shared<AdPlacementSpec>(model.PlacementModule(), model.PlacementName(), &parameters,
                                                 model.PlacementAvailabilityChecker());
    auto parent = placementsController->GetPlacement(model.PlacementModule(), model.ExistedPlacementName());
    if (!parent)
        throw engine::ArgumentException(AdModuleName(model.PlacementModule()) + " placement with name " +
                                        model.PlacementName() + " doesn't exist");
    return std::make_shared<AdPlacementSpec>(model.PlacementName(), *parent, &parameters,
                                             model.PlacementAvailabilityChecker());
}

}  // namespace Modules::Advertising
