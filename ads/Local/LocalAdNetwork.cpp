/*
 * Plays the part of an ad network without showing anything. The constructor pairs each offered
 * module's state with an implementor: controllers call the implementor, which forwards to the
 * LocalModule, and that raises events back through the implementor. A successful Initialize starts
 * the first load of each module; after that a full-screen ad goes round from load to show to hide
 * and to the next load. Calls and events go into two lists guarded by one mutex.
 */
#include "ads/Local/LocalAdNetwork.h"

#include "ads/AdModuleNames.h"
#include "engine/core/base/MainThreadQueue.h"
#include "engine/tween/Tweens.h"
#include "foundation/Abstraction/AdEnums.h"

namespace Modules::Advertising {

namespace {
// Adding 0.5 rounds to the nearest millisecond where a bare cast would cut off: 1.9996 seconds
// gives 2000, not 1999.
int Milliseconds(float seconds) {
    return static_cast<int>(seconds * 1000.f + 0.5f);
}
}  // namespace

// The state one module keeps between loads, shows and hides. Every delayed step is bound to the
// network's lifetime and carries the load generation it belongs to, so an expiry of an ad that has
// since been shown does nothing.
class LocalAdNetwork::LocalModule {
public:
    // CrossPromo is kept apart from Interstitial although both report AdModule::Interstitial, so
    // the recorded texts and ad ids still tell them apart.
    enum class Kind { Interstitial, RewardedVideo, Banner, CrossPromo };

    LocalModule(LocalAdNetwork& network, Kind kind, const LocalAdNetworkSettings::Module& settings)
        : network(network), kind(kind), settings(settings), random(settings.seed) {}

    // Asking is itself recorded, so availability checks take their place in Calls() between the
    // other calls.
    bool Available() const {
        network.Record(std::string(Label()) + " Is" + (kind == Kind::Banner ? "BannerAvailable" : "Available"));
        return available;
    }
    void SetAvailable(bool value) { available = value; }

    void Load() {
        const std::string id = AdId();
        Raise("OnAdRequested", [&](EventAdsImplementor& e) { e.Invoke_OnAdRequested(id); });
        bool filled;
        float latency;
        // The script uses up one step per load and draws no random number. With two steps, the
        // third load takes the first draw of the seeded sequence.
        if (scriptIndex < settings.fillScript.size()) {
            filled = settings.fillScript[scriptIndex].filled;
            latency = settings.fillScript[scriptIndex].latency;
            ++scriptIndex;
        } else {
            filled = random.NextDouble() < static_cast<double>(settings.fillRate);
            latency = settings.fillLatency;
        }
        // The callback keeps the number of its own load. If this load is 1 and a show or newer
        // load raises the counter to 2 before the fill arrives, FinishLoad sees 1 and drops it.
        const int generation = ++loadGeneration;
        After(latency, [this, filled, latency, generation] { FinishLoad(filled, latency, generation); });
    }

    // Does not test available: the caller is expected to have asked first, as the controllers do.
    void Show(const std::string& placement) {
        network.Record(std::string(Label()) + " Show " + placement);
        const std::string id = AdId();
        // The generation is left alone too, so an expiry already running for this ad still
        // applies.
        if (!settings.showOnScreen) {
            Raise("OnAdShow Error",
                  [&](EventAdsImplementor& e) { e.Invoke_OnAdShow(AdActionResultType::Error, 0, "ShowError", id); });
            return;
        }
        // Cleared before the event, so a listener that asks from inside OnAdShow no longer finds
        // this ad.
        available = false;
        ++loadGeneration;  // a pending expiry of this ad no longer applies
        Raise("OnAdShow Success",
              [&](EventAdsImplementor& e) { e.Invoke_OnAdShow(AdActionResultType::Success, 0, "", id); });
        if (settings.click) Raise("OnAdClick", [&](EventAdsImplementor& e) { e.Invoke_OnAdClick(id); });
        // A banner has no watch time: it stays up without a hide event, and no new load starts
        // from here.
        if (kind == Kind::Banner) return;
        // The id is captured so that show and hide name the same ad. The counter moves after the
        // hide event, so ad 0 is hidden before ad 1 is requested. With a watch time of 0 all this
        // happens before Show returns.
        After(settings.watchTime, [this, id] {
            const auto result = settings.hideResult;
            const char* name = General::Abstraction::ToString(result, "?");
            Raise(std::string("OnAdHide ") + name,
                  [&](EventAdsImplementor& e) { e.Invoke_OnAdHide(result, "", id, name); });
            ++adCounter;
            Load();
        });
    }

    // Leaves the module's state as it is and raises no event.
    void HideBanner() { network.Record(std::string(Label()) + " HideBanner"); }

    const char* Label() const {
        switch (kind) {
            case Kind::Interstitial:
                return "Interstitial";
            case Kind::RewardedVideo:
                return "RewardedVideo";
            case Kind::Banner:
                return "Banner";
            case Kind::CrossPromo:
                return "CrossPromo";
        }
        return "?";
    }

    std::shared_ptr<General::Abstraction::IEventAds> implementor;
    // The same object as implementor, which owns it. The second pointer is needed because
    // IEventAds is a virtual base, from which static_cast cannot go back down to
    // EventAdsImplementor.
    EventAdsImplementor* events = nullptr;

private:
    // The id changes with adCounter, which moves after a hide or an expiry; a retry after a
    // no-fill therefore asks again under the same id.
    std::string AdId() const { return network.ServiceName() + "_" + Label() + "_" + std::to_string(adCounter); }

    void FinishLoad(bool filled, float latency, int generation) {
        if (generation != loadGeneration) return;
        const std::string id = AdId();
        if (filled) {
            // Set before the event, so a listener can show the ad straight from OnAdRespond. That
            // show raises the generation, and the expiry timer started below then does nothing.
            available = true;
            Raise("OnAdRespond Success", [&](EventAdsImplementor& e) {
                e.Invoke_OnAdRespond(Milliseconds(latency), AdActionResultType::Success, "", id);
            });
            // Zero must be tested here, since After would run the expiry at once.
            if (settings.expiry > 0.f)
                After(settings.expiry, [this, generation] {
                    // The generation does not cover SetAvailable(false), which leaves it
                    // unchanged; the second test keeps such an ad from expiring.
                    if (generation != loadGeneration || !available) return;
                    available = false;
                    const std::string expired = AdId();
                    Raise("OnAdExpire",
                          [&](EventAdsImplementor& e) { e.Invoke_OnAdExpire(Milliseconds(settings.expiry), expired); });
                    ++adCounter;
                    Load();
                });
            return;
        }
        Raise("OnAdRespond Error", [&](EventAdsImplementor& e) {
            e.Invoke_OnAdRespond(Milliseconds(latency), AdActionResultType::Error, "NoFill", id);
        });
        // Try again: a no-fill with no latency waits a frame, so a zero fill rate never spins.
        engine::tween::DelayedCall(
            network.Owner(), 0.f, [this] { Load(); }, true);
    }

    template <class F>
    void Raise(const std::string& what, F&& invoke) {
        // Recorded before the listeners run, so events they cause in turn come after this one in
        // the list.
        network.RecordEvent(std::string(Label()) + " " + what);
        invoke(*events);
    }

    // Without a delay fn runs before After returns, so a caller must have its state in order
    // first. Latencies of 0 thus let a whole load finish inside Load.
    template <class F>
    void After(float seconds, F fn) {
        if (seconds <= 0.f) {
            fn();
            return;
        }
        engine::tween::DelayedCall(network.Owner(), seconds, std::move(fn), true);
    }

    LocalAdNetwork& network;
    Kind kind;
    LocalAdNetworkSettings::Module settings;
    // One generator per module, so loads of one module do not shift the random sequence of
    // another.
    engine::SeededRandom random;
    size_t scriptIndex = 0;
    int loadGeneration = 0;
    int adCounter = 0;
    bool available = false;
};

namespace {
using Module = LocalAdNetwork::LocalModule;

// Forwards to a module it holds by reference. A shared pointer would close a cycle, as the module
// owns its implementor. A caller that keeps the implementor must therefore not use it once the
// network is gone.
class LocalInterstitial final : public InterstitialModuleImplementor {
public:
    LocalInterstitial(IAdvertisingService& network, Module& module)
        : InterstitialModuleImplementor(network), module(module) {}
    bool IsInterstitialAvailable() const override { return module.Available(); }
    void SetInterstitialAvailable(bool value) override { module.SetAvailable(value); }
    void ShowInterstitial(const std::string& placement) override { module.Show(placement); }
    Module& module;
};

class LocalRewardedVideo final : public RewardedVideoModuleImplementor {
public:
    LocalRewardedVideo(IAdvertisingService& network, Module& module)
        : RewardedVideoModuleImplementor(network), module(module) {}
    bool IsVideoAvailable() const override { return module.Available(); }
    void SetVideoAvailable(bool value) override { module.SetAvailable(value); }
    void ShowVideo(const std::string& placement) override { module.Show(placement); }
    Module& module;
};

class LocalBanner final : public BannerModuleImplementor {
public:
    LocalBanner(IAdvertisingService& network, Module& module) : BannerModuleImplementor(network), module(module) {}
    bool IsBannerAvailable() const override { return module.Available(); }
    void SetBannerAvailable(bool value) override { module.SetAvailable(value); }
    void ShowBanner(const std::string& placementName) override { module.Show(placementName); }
    void HideBanner() override { module.HideBanner(); }
    Module& module;
};

class LocalCrossPromo final : public CrossPromoModuleImplementor {
public:
    LocalCrossPromo(IAdvertisingService& network, Module& module)
        : CrossPromoModuleImplementor(network), module(module) {}
    bool IsInterstitialAvailable() const override { return module.Available(); }
    void SetInterstitialAvailable(bool value) override { module.SetAvailable(value); }
    // Cross-promotion passes no placement, so the recorded call ends after "Show ".
    void ShowInterstitial() override { module.Show(""); }
    Module& module;
};
}  // namespace

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkSettings settings) : settings_(std::move(settings)) {
    // A module that is not offered is left out altogether and does not appear in
    // SupportedAdsModules. The order of the add calls below is also the order of that list and of
    // the first loads.
    auto add = [&](Module::Kind kind, const LocalAdNetworkSettings::Module& moduleSettings, auto make) {
        if (!moduleSettings.offered) return;
        auto module = std::make_shared<Module>(*this, kind, moduleSettings);
        auto implementor = make(*module);
        // Taken before the move on the next line empties the local pointer, and while its concrete
        // type is still known.
        module->events = implementor.get();
        module->implementor = std::move(implementor);
        modules_.push_back(std::move(module));
    };
    add(Module::Kind::Interstitial, settings_.interstitial,
        [&](Module& m) { return std::make_shared<LocalInterstitial>(*this, m); });
    add(Module::Kind::RewardedVideo, settings_.rewardedVideo,
        [&](Module& m) { return std::make_shared<LocalRewardedVideo>(*this, m); });
    add(Module::Kind::Banner, settings_.banner, [&](Module& m) { return std::make_shared<LocalBanner>(*this, m); });
    add(Module::Kind::CrossPromo, settings_.crossPromo,
        [&](Module& m) { return std::make_shared<LocalCrossPromo>(*this, m); });
}

LocalAdNetwork::~LocalAdNetwork() {
    // Delayed calls hold plain pointers to the network and its modules, so their owner has to end
    // before the members are destroyed.
    anchor_.Kill();
}

bool LocalAdNetwork::IsSupportedByCurrentPlatform() const {
    Record("IsSupportedByCurrentPlatform");
    return settings_.supported;
}

std::vector<std::shared_ptr<General::Abstraction::IEventAds>> LocalAdNetwork::SupportedAdsModules() const {
    std::vector<std::shared_ptr<General::Abstraction::IEventAds>> list;
    for (const auto& module : modules_) list.push_back(module->implementor);
    return list;
}

void LocalAdNetwork::PreInitialize() {
    Record("PreInitialize");
}

void LocalAdNetwork::SetUserConsent(bool consent) {
    Record(std::string("SetUserConsent ") + (consent ? "true" : "false"));
}

void LocalAdNetwork::Initialize() {
    Record("Initialize");
    if (engine::MainThreadQueue::IsMainThread() && !settings_.workerStart) {
        Start();
        return;
    }
    // Started on a worker: everything after this runs on the main thread, and only while we live.
    engine::MainThreadQueue::Post([this, owner = Owner()] {
        if (owner.IsAlive()) Start();
    });
}

void LocalAdNetwork::Start() {
    auto finish = [this] {
        RecordEvent(std::string("OnServiceInitialized ") +
                    (settings_.startStatus == InitializationStatus::Success ? "Success" : "NotSuccess"));
        // Raised before the loads, so a listener that attaches to the modules during this event
        // still receives their first OnAdRequested.
        OnServiceInitialized.Raise(*this, settings_.startStatus);
        if (settings_.startStatus != InitializationStatus::Success) return;
        for (const auto& module : modules_) module->Load();
    };
    if (settings_.startLatency <= 0.f)
        finish();
    else
        engine::tween::DelayedCall(Owner(), settings_.startLatency, finish, true);
}

// The lock is needed because Initialize may record from a worker. It is released before listeners
// run; they may cause further records, and std::mutex must not be locked twice by one thread.
void LocalAdNetwork::Record(std::string call) const {
    std::lock_guard lock(recordMutex_);
    calls_.push_back(std::move(call));
}

void LocalAdNetwork::RecordEvent(std::string event) const {
    std::lock_guard lock(recordMutex_);
    events_.push_back(std::move(event));
}

// Returns a copy made under the lock, so the caller can walk it while recording goes on.
std::vector<std::string> LocalAdNetwork::Calls() const {
    std::lock_guard lock(recordMutex_);
    return calls_;
}

std::vector<std::string> LocalAdNetwork::Events() const {
    std::lock_guard lock(recordMutex_);
    return events_;
}

}  // namespace Modules::Advertising

namespace Modules::Advertising {

ENGINE_REGISTER_TYPE(LocalAdNetwork) {
    r.Name("Modules.Advertising.LocalAdNetwork").Interface<IAdvertisingService>();
}
ENGINE_REGISTER_TYPE(SecondLocalAdNetwork) {
    r.Name("Modules.Advertising.SecondLocalAdNetwork").Base<LocalAdNetwork>();
}

}  // namespace Modules::Advertising
