#pragma once
// The data and tracker contracts of cross-promotion and of the remote A/B configuration (manifest,
// per-test data, remote config, the alternative store's services). Nothing in this game implements or
// reads them; they exist so that an A/B backend or a cross-promotion module can plug in.
#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Abstraction/AbTestData.h"

namespace Modules::General::Abstraction {

// The cross-promotion interstitial's pacing: from which interstitial on, every how many, and how many a day.
class ICrossPromoAdvertisingAbTestData : public IAdvertisingAbTestData {
public:
    virtual int xPromoIntersititalPresentationOffset() const = 0;
    virtual int xPromoInterstitialMaxPerDay() const = 0;
    virtual int xPromoFirstInterstitialShowNumber() const = 0;
};

// One advertised game of the cross-promotion.
class ICrossPromoAdData {
public:
    virtual ~ICrossPromoAdData() = default;
};

// Reports cross-promotion impressions and clicks.
class ICrossPromoTracker {
public:
    virtual ~ICrossPromoTracker() = default;
};

// One test's data as delivered by the backend.
class IAbTestDataModel {
public:
    virtual ~IAbTestDataModel() = default;
};

// What the manifest says about one test.
class IAbTestManifestInfo {
public:
    virtual ~IAbTestManifestInfo() = default;
};

// The remote list of running tests.
class IAbTestManifestModel {
public:
    virtual ~IAbTestManifestModel() = default;
};

// The backend's own stored data (group, received tests).
class IAbTestServiceData {
public:
    virtual ~IAbTestServiceData() = default;
};

class IRemoteConfigModel {
public:
    virtual ~IRemoteConfigModel() = default;
};

class IHuaweiServices {
public:
    virtual ~IHuaweiServices() = default;
};

ENGINE_REGISTER_TYPE_INLINE(ICrossPromoAdvertisingAbTestData) {
    r.Name("Modules.General.Abstraction.ICrossPromoAdvertisingAbTestData")
        .AsInterface()
        .Interface<IAdvertisingAbTestData>();
}
ENGINE_REGISTER_TYPE_INLINE(ICrossPromoAdData) {
    r.Name("Modules.General.Abstraction.ICrossPromoAdData").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(ICrossPromoTracker) {
    r.Name("Modules.General.Abstraction.ICrossPromoTracker").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IAbTestDataModel) {
    r.Name("Modules.General.Abstraction.IAbTestDataModel").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IAbTestManifestInfo) {
    r.Name("Modules.General.Abstraction.IAbTestManifestInfo").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IAbTestManifestModel) {
    r.Name("Modules.General.Abstraction.IAbTestManifestModel").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IAbTestServiceData) {
    r.Name("Modules.General.Abstraction.IAbTestServiceData").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IRemoteConfigModel) {
    r.Name("Modules.General.Abstraction.IRemoteConfigModel").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IHuaweiServices) {
    r.Name("Modules.General.Abstraction.IHuaweiServices").AsInterface();
}

}  // namespace Modules::General::Abstraction
