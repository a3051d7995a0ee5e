#pragma once
// A local test ad network: it starts, fills, shows and hides ads by a script (or a seeded fill rate)
// on the engine clock, so a virtual-clock run repeats exactly, and records in order every call made on
// it and every event it raised. Library code for tests; the game binds no network.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ads/Implementors/EventAdsImplementor.h"
#include "engine/core/base/Lifetime.h"
#include "engine/core/math/Random.h"

namespace Modules::Advertising {

using General::ServicesInitialization::InitializationStatus;

struct LocalAdNetworkSettings {
    // One load attempt: its outcome, reported after `latency` seconds.
    struct FillStep {
        bool filled = true;
        float latency = 0.f;
    };
    struct Module {
        bool offered = true;
        // Load outcomes in order; once used up, each load fills with `fillRate` after `fillLatency`.
        std::vector<FillStep> fillScript;
        float fillRate = 1.f;
        float fillLatency = 0.f;
        int seed = 1;
        // False: a show is reported as Error and the ad stays loaded.
        bool showOnScreen = true;
        // Seconds a full-screen ad stays up before it hides.
        float watchTime = 1.f;
        AdActionResultType hideResult = AdActionResultType::Success;
        bool click = false;
        // Seconds a loaded ad stays valid (0: for ever).
        float expiry = 0.f;
    };

    bool supported = true;
    InitializationStatus startStatus = InitializationStatus::Success;
    // Asks the initializer for a start on a worker task; the network hands it back to the main thread.
    bool workerStart = false;
    float startLatency = 0.f;
    Module interstitial;
    Module rewardedVideo;
    Module banner;
    Module crossPromo;
};

class LocalAdNetwork : public IAdvertisingService {
public:
    explicit LocalAdNetwork(LocalAdNetworkSettings settings = {});
    ~LocalAdNetwork() override;

    bool IsSupportedByCurrentPlatform() const override;
    std::string ServiceName() const override { return "LocalAdNetwork"; }
    std::vector<std::shared_ptr<General::Abstraction::IEventAds>> SupportedAdsModules() const override;

    bool IsAsyncInitializationEnabled() const override { return settings_.workerStart; }
    void PreInitialize() override;
    void SetUserConsent(bool consent) override;
    void Initialize() override;

    // Every call made on the network, in order ("ShowInterstitial Inactivity", "SetUserConsent true").
    std::vector<std::string> Calls() const;
    // Every event it raised, in order ("Interstitial OnAdRespond Success").
    std::vector<std::string> Events() const;
    const LocalAdNetworkSettings& Settings() const { return settings_; }

    class LocalModule;

private:
    friend class LocalModule;
    void Record(std::string call) const;
    void RecordEvent(std::string event) const;
    void Start();
    engine::Owner Owner() const { return anchor_.GetOwner(); }

    LocalAdNetworkSettings settings_;
    std::vector<std::shared_ptr<LocalModule>> modules_;
    mutable std::mutex recordMutex_;
    mutable std::vector<std::string> calls_;
    mutable std::vector<std::string> events_;
    engine::LifetimeAnchor anchor_;
};

// A second class of the local network, so two can start side by side (the manager keys started
// networks by class).
class SecondLocalAdNetwork : public LocalAdNetwork {
public:
    using LocalAdNetwork::LocalAdNetwork;
    std::string ServiceName() const override { return "SecondLocalAdNetwork"; }
};

ENGINE_DECLARE_TYPE(LocalAdNetwork);
ENGINE_DECLARE_TYPE(SecondLocalAdNetwork);

}  // namespace Modules::Advertising
