/*
 * Lets ad-driven UI run its success path without a network, a delay or a picture on screen. A
 * request is appended to a public list and its callback runs before the call returns, so callers
 * get their answer on the same stack. Setters, locks and initialization have empty bodies, so the
 * answers do not depend on earlier calls.
 */
#pragma once
// The showcase's stand-in for the ad manager (the ad subsystem sits above the UI kit): every request
// answers Success at once and is remembered, every rewarded placement is Rewarded with 50, no video is
// ever loaded.
#include <string>
#include <utility>
#include <vector>

#include "foundation/Abstraction/Contracts.h"

namespace Modules::UiKit::Dev {

class ShowcaseAdvertisingManager : public General::Abstraction::IAdvertisingManager {
public:
    using AdModule = General::Abstraction::AdModule;

    // Show requests in call order, repeats included. Hide requests are not recorded, and nothing
    // here clears the list.
    std::vector<std::pair<AdModule, std::string>> requests;

    void Initialize(const std::vector<std::shared_ptr<General::Abstraction::IAdvertisingService>>&,
                    const std::shared_ptr<General::Abstraction::IAdvertisingNecessaryInfo>&,
                    const std::vector<std::shared_ptr<General::Abstraction::IAdvertisingAbTestData>>&,
                    const std::vector<General::Abstraction::AdAvailabilityParameter>&,
                    const std::vector<General::Abstraction::AdPlacementModel>&) override {}
    // Stays false although a show request succeeds, so UI that checks for a loaded video first
    // takes its unavailable path.
    bool IsVideoAvailable(AdModule) const override { return false; }
    void TryShowAdByModule(AdModule module, const std::string& placement, ResultCallback callback) override {
        // Recorded before the callback runs, so a callback that inspects the list, or asks for
        // another ad, finds this request already in it.
        requests.emplace_back(module, placement);
        if (callback) callback(General::Abstraction::AdActionResultType::Success);
    }
    void TryHideAdByModule(AdModule, ResultCallback callback) override {
        if (callback) callback(General::Abstraction::AdActionResultType::Success);
    }
    bool IsAdModuleByPlacementAvailable(AdModule, const std::string&) const override { return true; }
    General::Abstraction::RewardedVideoPlacementSettings GetPlacementSettings(const std::string&) const override {
        return {General::Abstraction::RewardedVideoShowingAdsState::Rewarded, 50.f};
    }
    void LockAd(AdModule, const std::string&) override {}
    void UnlockAd(AdModule, const std::string&) override {}
    // SetNoAds is ignored, so a purchase that switches ads off is not reflected here.
    bool NoAds() const override { return false; }
    void SetNoAds(bool) override {}
    bool CanShowInactivityInterstitial() const override { return false; }
    void SetCanShowInactivityInterstitial(bool) override {}
    // Null for whichever service type is asked for, so callers must test the result.
    std::shared_ptr<General::Abstraction::IAdvertisingService> GetService(engine::TypeId) const override {
        return nullptr;
    }
    bool IsFullScreenAdShowing() const override { return false; }
    void CreateInactivityTimer(std::function<bool()>) override {}
};

ENGINE_REGISTER_TYPE_INLINE(ShowcaseAdvertisingManager) {
    r.Name("Modules.UiKit.Dev.ShowcaseAdvertisingManager").Interface<General::Abstraction::IAdvertisingManager>();
}

}  // namespace Modules::UiKit::Dev
