#pragma once
// What an ad network must offer the ad framework: its module implementors, each an event hub for one
// ad module (interstitial, rewarded video, banner, cross-promotion), and the start-up contract of an
// outside SDK wrapper. The game binds no network; tests bind the local test network.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/meta/Event.h"
#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Abstraction/AdEnums.h"
#include "foundation/Initialization/IInitializable.h"

namespace Modules::General::Abstraction {

class IAdvertisingService;

// The events of one ad module of one network. The network reports through the Invoke_ operations,
// which raise the event of the same name with the owning network and the module.
class IEventAds {
public:
    virtual ~IEventAds() = default;

    engine::Event<IAdvertisingService&, AdModule, const std::string& /*impressionJsonData*/,
                  const std::string& /*adIdentifier*/, float /*revenue*/>
        OnImpressionDataReceive;
    engine::Event<IAdvertisingService&, AdModule, const std::string& /*adIdentifier*/> OnAdRequested;
    engine::Event<IAdvertisingService&, AdModule, int /*delay*/, AdActionResultType,
                  const std::string& /*errorDescription*/, const std::string& /*adIdentifier*/>
        OnAdRespond;
    engine::Event<IAdvertisingService&, AdModule, AdActionResultType, int /*delay*/,
                  const std::string& /*errorDescription*/, const std::string& /*adIdentifier*/>
        OnAdShow;
    engine::Event<IAdvertisingService&, AdModule, AdActionResultType, const std::string& /*errorDescription*/,
                  const std::string& /*adIdentifier*/, const std::string& /*result*/>
        OnAdHide;
    engine::Event<IAdvertisingService&, AdModule, const std::string& /*adIdentifier*/> OnAdClick;
    engine::Event<IAdvertisingService&, AdModule, int /*delay*/, const std::string& /*adIdentifier*/> OnAdExpire;

    virtual void Invoke_OnImpressionDataReceive(const std::string& impressionJsonData, const std::string& adIdentifier,
                                                float revenue) = 0;
    virtual void Invoke_OnAdRequested(const std::string& adIdentifier) = 0;
    virtual void Invoke_OnAdRespond(int delay, AdActionResultType responseResultType,
                                    const std::string& errorDescription, const std::string& adIdentifier) = 0;
    virtual void Invoke_OnAdShow(AdActionResultType responseResultType, int delay, const std::string& errorDescription,
                                 const std::string& adIdentifier) = 0;
    virtual void Invoke_OnAdHide(AdActionResultType responseResultType, const std::string& errorDescription,
                                 const std::string& adIdentifier, const std::string& result) = 0;
    virtual void Invoke_OnAdClick(const std::string& adIdentifier) = 0;
    virtual void Invoke_OnAdExpire(int delay, const std::string& adIdentifier) = 0;
    // The module these events belong to.
    virtual AdModule GetAdModule() const = 0;
};

class IInterstitial : public virtual IEventAds {
public:
    virtual bool IsInterstitialAvailable() const = 0;
    virtual void SetInterstitialAvailable(bool value) = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
};

class IRewardedVideo : public virtual IEventAds {
public:
    virtual bool IsVideoAvailable() const = 0;
    virtual void SetVideoAvailable(bool value) = 0;
    virtual void ShowVideo(const std::string& placement) = 0;
};

class IBanner : public virtual IEventAds {
public:
    virtual bool IsBannerAvailable() const = 0;
    virtual void SetBannerAvailable(bool value) = 0;
    virtual void ShowBanner(const std::string& placementName) = 0;
    virtual void HideBanner() = 0;
};

// A cross-promotion interstitial: shown without a placement.
class ICrossPromo : public virtual IEventAds {
public:
    virtual bool IsInterstitialAvailable() const = 0;
    virtual void SetInterstitialAvailable(bool value) = 0;
    virtual void ShowInterstitial() = 0;
};

// An ad network. It raises OnServiceInitialized once when started; only a Success start makes it
// usable by the ad controllers.
class IAdvertisingService : public ServicesInitialization::IInitializable {
public:
    // Read once at start-up; a network answering false is dropped before anything else.
    virtual bool IsSupportedByCurrentPlatform() const = 0;
    // Used only inside log texts.
    virtual std::string ServiceName() const = 0;
    // The module implementors the network offers.
    virtual std::vector<std::shared_ptr<IEventAds>> SupportedAdsModules() const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IEventAds) {
    r.Name("Modules.General.Abstraction.IEventAds").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IInterstitial) {
    r.Name("Modules.General.Abstraction.IInterstitial").AsInterface().Interface<IEventAds>();
}
ENGINE_REGISTER_TYPE_INLINE(IRewardedVideo) {
    r.Name("Modules.General.Abstraction.IRewardedVideo").AsInterface().Interface<IEventAds>();
}
ENGINE_REGISTER_TYPE_INLINE(IBanner) {
    r.Name("Modules.General.Abstraction.IBanner").AsInterface().Interface<IEventAds>();
}
ENGINE_REGISTER_TYPE_INLINE(ICrossPromo) {
    r.Name("Modules.General.Abstraction.ICrossPromo").AsInterface().Interface<IEventAds>();
}
ENGINE_REGISTER_TYPE_INLINE(IAdvertisingService) {
    r.Name("Modules.General.Abstraction.IAdvertisingService").AsInterface();
}

}  // namespace Modules::General::Abstraction
