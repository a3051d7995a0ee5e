/*
 * Carries the ad manager's inputs from the place that fills them to InitializeService, which reads
 * them once at start-up. They must be complete before that, since later changes to these lists are
 * not read again by it.
 */
#pragma once
// The start-up inputs of the ad manager, filled by the composition root.
#include "foundation/Abstraction/Contracts.h"

namespace Modules::Advertising {

// There are no setters: the accessors return references to the members, and the object is filled
// through them.
class AdvertisingManagerSettings : public General::Abstraction::IAdvertisingManagerSettings {
public:
    using ServiceList = std::vector<std::shared_ptr<General::Abstraction::IAdvertisingService>>;
    using AbTestList = std::vector<std::shared_ptr<General::Abstraction::IAdvertisingAbTestData>>;

    ServiceList& AdServices() override { return adServices; }
    // A reference to the pointer itself, so it can be assigned. It is null until then.
    std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo>& AdvertisingInfo() override {
        return advertisingInfo;
    }
    AbTestList& AbTestData() override { return abTestData; }
    std::vector<General::Abstraction::AdAvailabilityParameter>& AdAvailabilityParameters() override {
        return adAvailabilityParameters;
    }
    std::vector<General::Abstraction::AdPlacementModel>& AdvertisingPlacements() override {
        return advertisingPlacements;
    }

private:
    ServiceList adServices;
    std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo> advertisingInfo;
    AbTestList abTestData;
    std::vector<General::Abstraction::AdAvailabilityParameter> adAvailabilityParameters;
    std::vector<General::Abstraction::AdPlacementModel> advertisingPlacements;
};

ENGINE_REGISTER_TYPE_INLINE(AdvertisingManagerSettings) {
    r.Name("Modules.Advertising.AdvertisingManagerSettings")
        .Interface<General::Abstraction::IAdvertisingManagerSettings>();
}

}  // namespace Modules::Advertising
