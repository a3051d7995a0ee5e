#pragma once
// The event hub of one ad module of one network, and the four module implementors a network
// derives from; the members left abstract are what a network supplies.
#include <string>

#include "foundation/Abstraction/AdNetwork.h"

namespace Modules::Advertising {

using General::Abstraction::AdActionResultType;
using General::Abstraction::AdModule;
using General::Abstraction::IAdvertisingService;

class EventAdsImplementor : public virtual General::Abstraction::IEventAds {
public:
    // The network owns its implementors, so the reference stays valid for the implementor's life.
    explicit EventAdsImplementor(IAdvertisingService& advertisingService) : advertisingService(advertisingService) {}

    // Not part of the module contract: only some networks report a started ad.
    engine::Event<IAdvertisingService&, AdModule, AdActionResultType, int, const std::string&, const std::string&>
        OnAdStarted;

    void Invoke_OnImpressionDataReceive(const std::string& impressionJsonData, const std::string& adIdentifier,
                                        float revenue) override;
    void Invoke_OnAdRequested(const std::string& adIdentifier) override;
    void Invoke_OnAdRespond(int delay, AdActionResultType responseResultType, const std::string& errorDescription,
                            const std::string& adIdentifier) override;
    void Invoke_OnAdShow(AdActionResultType responseResultType, int delay, const std::string& errorDescription,
                         const std::string& adIdentifier) override;
    void Invoke_OnAdHide(AdActionResultType responseResultType, const std::string& errorDescription,
                         const std::string& adIdentifier, const std::string& result) override;
    void Invoke_OnAdClick(const std::string& adIdentifier) override;
    void Invoke_OnAdExpire(int delay, const std::string& adIdentifier) override;
    void Invoke_OnAdStarted(AdActionResultType responseResultType, int delay, const std::string& errorDescription,
                            const std::string& adIdentifier);

    IAdvertisingService& AdvertisingService() const { return advertisingService; }

protected:
    IAdvertisingService& advertisingService;
};

class InterstitialModuleImplementor : public EventAdsImplementor, public General::Abstraction::IInterstitial {
public:
    using EventAdsImplementor::EventAdsImplementor;
    AdModule GetAdModule() const override { return AdModule::Interstitial; }
};

class RewardedVideoModuleImplementor : public EventAdsImplementor, public General::Abstraction::IRewardedVideo {
public:
    using EventAdsImplementor::EventAdsImplementor;
    AdModule GetAdModule() const override { return AdModule::RewardedVideo; }
};

class BannerModuleImplementor : public EventAdsImplementor, public General::Abstraction::IBanner {
public:
    using EventAdsImplementor::EventAdsImplementor;
    AdModule GetAdModule() const override { return AdModule::Banner; }
};

// Cross-promotion interstitials report as the Interstitial module.
class CrossPromoModuleImplementor : public EventAdsImplementor, public General::Abstraction::ICrossPromo {
public:
    using EventAdsImplementor::EventAdsImplementor;
    AdModule GetAdModule() const override { return AdModule::Interstitial; }
};

}  // namespace Modules::Advertising
