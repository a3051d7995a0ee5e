#pragma once
// Fixtures of the flow tests: a journal of state hooks, a recording state, a state that closes
// itself on entry, settings with a rewarded placement and an ad manager that answers its show-ads
// state.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "tests/support/World.h"
#include "foundation/Abstraction/Contracts.h"
#include "ui/FlowKit/FlowSequencer.h"
#include "ui/FlowKit/IAdvertisedScreenSettings.h"
#include "ui/FlowKit/SequencerState.h"

namespace flowtest {

using namespace Modules::UiKit::FlowKit;
namespace Abstraction = Modules::General::Abstraction;

std::vector<std::string>& Journal();

// Notes "enter X", "exit X", "suspend X", "unsuspend X" with its alias, then runs the base hook.
class RecordingState : public SequencerState {
public:
    void OnEnter() override;
    void OnExit() override;
    void OnSuspend() override;
    void OnUnsuspend() override;
};

// Closes itself as soon as it is entered.
class SelfClosingState : public RecordingState {
public:
    void OnEnter() override;
};

class PlacementSettings : public IAdvertisedScreenSettings {
public:
    explicit PlacementSettings(std::string placement) : placement(std::move(placement)) {}
    std::string Placement() const override { return placement; }
    std::string placement;
};

// Only the placement lookups do anything; an unknown placement answers Rewarded.
class FakeAdManager : public Abstraction::IAdvertisingManager {
public:
    void Initialize(const std::vector<std::shared_ptr<Abstraction::IAdvertisingService>>&,
                    const std::shared_ptr<Abstraction::IAdvertisingNecessaryInfo>&,
                    const std::vector<std::shared_ptr<Abstraction::IAdvertisingAbTestData>>&,
                    const std::vector<Abstraction::AdAvailabilityParameter>&,
                    const std::vector<Abstraction::AdPlacementModel>&) override {}
    bool IsVideoAvailable(Abstraction::AdModule) const override { return false; }
    void TryShowAdByModule(Abstraction::AdModule, const std::string&, ResultCallback) override {}
    void TryHideAdByModule(Abstraction::AdModule, ResultCallback) override {}
    bool IsAdModuleByPlacementAvailable(Abstraction::AdModule, const std::string&) const override { return false; }
    Abstraction::RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement) const override;
    void LockAd(Abstraction::AdModule, const std::string&) override {}
    void UnlockAd(Abstraction::AdModule, const std::string&) override {}
    bool NoAds() const override { return false; }
    void SetNoAds(bool) override {}
    bool CanShowInactivityInterstitial() const override { return false; }
    void SetCanShowInactivityInterstitial(bool) override {}
    std::shared_ptr<Abstraction::IAdvertisingService> GetService(engine::TypeId) const override { return nullptr; }
    bool IsFullScreenAdShowing() const override { return false; }
    void CreateInactivityTimer(std::function<bool()>) override {}

    std::map<std::string, Abstraction::RewardedVideoShowingAdsState> states;
    mutable std::vector<std::string> asked;
};
ENGINE_REGISTER_TYPE_INLINE(FakeAdManager) {
    r.Name("Tests.Flow.FakeAdManager").Interface<Abstraction::IAdvertisingManager>();
}

// A fresh world (service registry, log) with state ids from 0 and the log captured.
struct FlowFixture {
    FlowFixture();
    ~FlowFixture();

    // A recording state registered in the sequencer.
    std::shared_ptr<RecordingState> Make(const std::string& alias, const std::string& blueprint = {});
    // Registers the fake ad manager in the service registry.
    std::shared_ptr<FakeAdManager> RegisterAdManager();
    std::vector<std::string> Errors() { return log->Messages(engine::LogLevel::Error); }
    std::vector<std::string> Infos() { return log->Messages(engine::LogLevel::Info); }

    engine::testing::World world;
    engine::CaptureLog log;
    FlowSequencer sequencer;
};

}  // namespace flowtest
