#pragma once
// Contracts through which the game reaches outside services (ad networks and the ad set-up, A/B-test
// backend, system popups, privacy and tracking managers, event sampling, localization). Several have no
// implementation in this game; a lookup of them in the global registry answers nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/meta/Event.h"
#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Abstraction/AbTestData.h"
#include "foundation/Abstraction/AdEnums.h"
#include "foundation/Abstraction/AdNetwork.h"
#include "foundation/Abstraction/AdPlacementModel.h"
#include "foundation/Abstraction/RemoteConfigContracts.h"
#include "foundation/Abstraction/RewardedVideoSettings.h"
#include "foundation/Abstraction/SoundContracts.h"
#include "foundation/Initialization/InitializationStatus.h"

namespace Modules::General::Abstraction {

class IAbTestRewardSettingsData : public IAdvertisingAbTestData {
public:
    // The same list on every call.
    virtual const std::vector<RvPlacementAbTestData>& GetRewardsSettings() const = 0;
};

// What the ad layer needs to know of the game.
class IAdvertisingNecessaryInfo {
public:
    virtual ~IAdvertisingNecessaryInfo() = default;
    virtual bool IsPersonalDataDeleted() const = 0;
    engine::Event<> OnPersonalDataDeletingDetect;
    virtual int CurrentPlayerLevel() const = 0;
    engine::Event<int> OnPlayerLevelUpdate;
};

// The record the ad manager reads its set-up from.
class IAdvertisingManagerSettings {
public:
    virtual ~IAdvertisingManagerSettings() = default;
    virtual std::vector<std::shared_ptr<IAdvertisingService>>& AdServices() = 0;
    virtual std::shared_ptr<IAdvertisingNecessaryInfo>& AdvertisingInfo() = 0;
    virtual std::vector<std::shared_ptr<IAdvertisingAbTestData>>& AbTestData() = 0;
    virtual std::vector<AdAvailabilityParameter>& AdAvailabilityParameters() = 0;
    virtual std::vector<AdPlacementModel>& AdvertisingPlacements() = 0;
};

// The ad manager every caller uses: requests by module and placement, availability, rewarded
// placement settings, locks and the no-ads switch. Every request answers through its callback.
class IAdvertisingManager {
public:
    using ResultCallback = std::function<void(AdActionResultType result)>;

    virtual ~IAdvertisingManager() = default;

    // A network answered a load request.
    engine::Event<AdModule, AdActionResultType> OnAdRespond;
    engine::Event<AdModule, AdActionResultType> OnAdShow;
    engine::Event<AdModule, AdActionResultType> OnAdHide;
    engine::Event<AdModule> OnAdClick;

    virtual void Initialize(const std::vector<std::shared_ptr<IAdvertisingService>>& adServices,
                            const std::shared_ptr<IAdvertisingNecessaryInfo>& advertisingInfo,
                            const std::vector<std::shared_ptr<IAdvertisingAbTestData>>& abTestData,
                            const std::vector<AdAvailabilityParameter>& adAvailabilityParameters,
                            const std::vector<AdPlacementModel>& advertisingPlacements) = 0;
    // Whether a network holds a loaded ad of the module.
    virtual bool IsVideoAvailable(AdModule module) const = 0;
    // The callback may be empty.
    virtual void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                   ResultCallback callback = {}) = 0;
    // Hides the banner; full-screen ads cannot be hidden.
    virtual void TryHideAdByModule(AdModule module, ResultCallback callback = {}) = 0;
    virtual bool IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName) const = 0;
    // The rewarded placement's state and reward at the current player level.
    virtual RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement) const = 0;
    // Lock reasons stack (duplicates allowed); unlocking removes one equal reason.
    virtual void LockAd(AdModule adModule, const std::string& reason) = 0;
    virtual void UnlockAd(AdModule adModule, const std::string& reason) = 0;
    // When set, every request answers Success and shows nothing.
    virtual bool NoAds() const = 0;
    virtual void SetNoAds(bool value) = 0;
    // Gates the inactivity placement.
    virtual bool CanShowInactivityInterstitial() const = 0;
    virtual void SetCanShowInactivityInterstitial(bool value) = 0;
    // The started network of exactly that class, or null.
    virtual std::shared_ptr<IAdvertisingService> GetService(engine::TypeId serviceType) const = 0;
    virtual bool IsFullScreenAdShowing() const = 0;
    // Hooks the manager to the inactivity timer; the condition may be empty.
    virtual void CreateInactivityTimer(std::function<bool()> checkCondition = {}) = 0;

    template <class T>
    std::shared_ptr<T> GetService() const {
        return std::dynamic_pointer_cast<T>(GetService(engine::TypeOf<T>()));
    }
};

class IInitializationResultNotifier {
public:
    virtual ~IInitializationResultNotifier() = default;
    engine::Event<ServicesInitialization::InitializationStatus> OnInitialized;
};

class IAbTestService {
public:
    virtual ~IAbTestService() = default;
    virtual bool IsReady() const = 0;
    // Every test's data received so far.
    virtual std::vector<std::shared_ptr<IAbTestData>> TestsData() const = 0;
    virtual bool ShouldUseTestUrl() const = 0;
    // The manifest last received, or null.
    virtual std::shared_ptr<IAbTestManifestModel> RemoteManifestModel() const = 0;
    virtual std::string GetDefaultGroupName() const = 0;
    virtual std::string CurrentGroupName() const = 0;
    // The test data of that type, or null.
    virtual std::shared_ptr<IAbTestData> GetTestData(engine::TypeId dataType) const = 0;
    // Reads the backend's stored data (group, received tests).
    virtual void LoadServiceData() = 0;
    virtual void SetManifest(std::shared_ptr<IAbTestManifestModel> manifest) = 0;
    virtual void ResetAbTestData() = 0;

    template <class T>
    std::shared_ptr<T> GetTestData() const {
        return std::dynamic_pointer_cast<T>(GetTestData(engine::TypeOf<T>()));
    }
};

class ISystemPopupService {
public:
    virtual ~ISystemPopupService() = default;
    virtual void ShowPopupWithoutButtons(const std::string& header, const std::string& message) = 0;
    virtual void HidePopupWithoutButtons() = 0;
    virtual void ShowPopUp(const std::string& header, const std::string& message, const std::string& buttonText,
                           std::function<void()> onButton) = 0;
    virtual void ShowPopUpWithTwoButtons(const std::string& header, const std::string& message,
                                         const std::string& firstButtonText, std::function<void()> onFirst,
                                         const std::string& secondButtonText, std::function<void()> onSecond) = 0;
};

class IPrivacyManager {
public:
    virtual ~IPrivacyManager() = default;
    virtual bool IsPrivacyButtonAvailable() const = 0;
    virtual bool WasPersonalDataDeleted() const = 0;
    virtual void SetWasPersonalDataDeleted(bool value) = 0;
    virtual std::string GetTermsAndPolicyURI() const = 0;
};

class IAtTrackingManager {
public:
    virtual ~IAtTrackingManager() = default;
    virtual UserAuthorizationStatus AuthorizationStatus() const = 0;
    virtual void Initialize() = 0;
};

class IEventsSamplingService {
public:
    virtual ~IEventsSamplingService() = default;
    virtual bool IsBlockingEventsEnabledForModule(const std::string& module) const = 0;
    virtual std::vector<std::string> FindBlockedEventsListForModule(const std::string& module) const = 0;
};

class ILocalizationManager {
public:
    virtual ~ILocalizationManager() = default;
    engine::Event<const std::string&> OnLocaleChanged;
    virtual std::string CurrentLocale() const = 0;
    virtual std::string DeviceLocale() const = 0;
    virtual bool HasLocale(const std::string& locale) const = 0;
    virtual bool TrySetLocale(const std::string& locale, bool isForce) = 0;
    virtual std::vector<std::string> GetAllLocales() const = 0;
    virtual std::string GetLocalizedText(const std::string& key) const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IAbTestRewardSettingsData) {
    r.Name("Modules.General.Abstraction.IAbTestRewardSettingsData").AsInterface().Interface<IAdvertisingAbTestData>();
}
ENGINE_REGISTER_TYPE_INLINE(IAdvertisingNecessaryInfo) {
    r.Name("Modules.General.Abstraction.IAdvertisingNecessaryInfo").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IAdvertisingManagerSettings) {
    r.Name("Modules.General.Abstraction.IAdvertisingManagerSettings").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IAdvertisingManager) {
    r.Name("Modules.General.Abstraction.IAdvertisingManager").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IInitializationResultNotifier) {
    r.Name("Modules.General.Abstraction.IInitializationResultNotifier").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IAbTestService) {
    r.Name("Modules.General.Abstraction.IAbTestService").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(ISystemPopupService) {
    r.Name("Modules.General.Abstraction.ISystemPopupService").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IPrivacyManager) {
    r.Name("Modules.General.Abstraction.IPrivacyManager").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IAtTrackingManager) {
    r.Name("Modules.General.Abstraction.IAtTrackingManager").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IEventsSamplingService) {
    r.Name("Modules.General.Abstraction.IEventsSamplingService").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(ILocalizationManager) {
    r.Name("Modules.General.Abstraction.ILocalizationManager").AsInterface();
}

}  // namespace Modules::General::Abstraction
