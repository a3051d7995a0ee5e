#pragma once
// The tests' ad manager (the foundation's IAdvertisingManager): no ad is ever shown. It records every
// show request and answers it at once with `answer` (not at all when `answer` is empty), or keeps the
// answer in `held` while `holdAnswers`. Placement settings come from `placements`, an unknown
// placement answering `otherPlacements`; every lookup is recorded in `asked`.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Abstraction/Contracts.h"

namespace testsupport {

class FakeAdManager : public Modules::General::Abstraction::IAdvertisingManager {
public:
    using AdModule = Modules::General::Abstraction::AdModule;
    using AdActionResultType = Modules::General::Abstraction::AdActionResultType;
    using PlacementSettings = Modules::General::Abstraction::RewardedVideoPlacementSettings;

    std::optional<AdActionResultType> answer = AdActionResultType::Success;
    bool holdAnswers = false;
    std::vector<ResultCallback> held;
    bool answersHides = false;    // a hide request answers Success
    bool raisesOnAdShow = false;  // a show request raises OnAdShow(module, Success) first
    std::vector<std::pair<AdModule, std::string>> requests;

    std::map<std::string, PlacementSettings> placements;
    PlacementSettings otherPlacements;
    mutable std::vector<std::string> asked;
    bool placementsAvailable = true;  // IsAdModuleByPlacementAvailable
    bool videoAvailable = false;
    bool noAds = false;
    bool canShowInactivityInterstitial = false;

    // The requests as "<module number>:<placement>", and their placements alone.
    std::vector<std::string> RequestLines() const {
        std::vector<std::string> lines;
        for (const auto& [module, placement] : requests)
            lines.push_back(std::to_string(static_cast<int>(module)) + ":" + placement);
        return lines;
    }
    std::vector<std::string> RequestedPlacements() const {
        std::vector<std::string> lines;
        for (const auto& request : requests) lines.push_back(request.second);
        return lines;
    }

    void Initialize(const std::vector<std::shared_ptr<Modules::General::Abstraction::IAdvertisingService>>&,
                    const std::shared_ptr<Modules::General::Abstraction::IAdvertisingNecessaryInfo>&,
                    const std::vector<std::shared_ptr<Modules::General::Abstraction::IAdvertisingAbTestData>>&,
                    const std::vector<Modules::General::Abstraction::AdAvailabilityParameter>&,
                    const std::vector<Modules::General::Abstraction::AdPlacementModel>&) override {}
    bool IsVideoAvailable(AdModule) const override { return videoAvailable; }
    void TryShowAdByModule(AdModule module, const std::string& placement, ResultCallback callback) override {
        requests.emplace_back(module, placement);
        if (raisesOnAdShow) OnAdShow.Raise(module, AdActionResultType::Success);
        if (holdAnswers)
            held.push_back(std::move(callback));
        else if (callback && answer)
            callback(*answer);
    }
    void TryHideAdByModule(AdModule, ResultCallback callback) override {
        if (answersHides && callback) callback(AdActionResultType::Success);
    }
    bool IsAdModuleByPlacementAvailable(AdModule, const std::string&) const override { return placementsAvailable; }
    PlacementSettings GetPlacementSettings(const std::string& placement) const override {
        asked.push_back(placement);
        auto it = placements.find(placement);
        return it == placements.end() ? otherPlacements : it->second;
    }
    void LockAd(AdModule, const std::string&) override {}
    void UnlockAd(AdModule, const std::string&) override {}
    bool NoAds() const override { return noAds; }
    void SetNoAds(bool) override {}  // the switch is the test's: `noAds`
    bool CanShowInactivityInterstitial() const override { return canShowInactivityInterstitial; }
    void SetCanShowInactivityInterstitial(bool) override {}
    std::shared_ptr<Modules::General::Abstraction::IAdvertisingService> GetService(engine::TypeId) const override {
        return nullptr;
    }
    bool IsFullScreenAdShowing() const override { return false; }
    void CreateInactivityTimer(std::function<bool()>) override {}
};

ENGINE_REGISTER_TYPE_INLINE(FakeAdManager) {
    r.Name("TestSupport.FakeAdManager").Interface<Modules::General::Abstraction::IAdvertisingManager>();
}

// Every show and hide succeeds and every placement is Rewarded with 50 (what the showcases' stand-in
// answers).
inline std::shared_ptr<FakeAdManager> RewardingAdManager() {
    auto ads = std::make_shared<FakeAdManager>();
    ads->answersHides = true;
    ads->otherPlacements = {Modules::General::Abstraction::RewardedVideoShowingAdsState::Rewarded, 50.f};
    return ads;
}

}  // namespace testsupport
