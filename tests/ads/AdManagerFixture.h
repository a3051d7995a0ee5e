#pragma once
// A test world for the ad manager: the game's manager over the game's default data, a necessary-info
// record whose level and deletion flag the test sets, a recording sound manager, and optional local
// networks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/Local/LocalAdNetwork.h"
#include "ads/Manager/AdvertisingManagerQel.h"
#include "engine/platform/prefs/Preferences.h"
#include "tests/support/World.h"
#include "foundation/Abstraction/SoundContracts.h"
#include "foundation/General/Services.h"

namespace AdsTest {

using namespace Modules::Advertising;
using Modules::General::Abstraction::IAdvertisingAbTestData;
using Modules::General::Abstraction::IAdvertisingNecessaryInfo;
using Results = std::vector<AdActionResultType>;

struct FakeInfo : IAdvertisingNecessaryInfo {
    bool IsPersonalDataDeleted() const override { return deleted; }
    int CurrentPlayerLevel() const override { return level; }
    bool deleted = false;
    int level = 3;
};

struct RecordingSoundManager : Modules::General::Abstraction::ISoundManager {
    using Handle = Modules::General::Abstraction::AudioHandle;
    bool IsSoundEnabled() const override { return true; }
    void SetIsSoundEnabled(bool) override {}
    bool IsMusicEnabled() const override { return true; }
    void SetIsMusicEnabled(bool) override {}
    Handle Play(const std::string&, FinishCallback) override { return {}; }
    void Pause(const Handle&, const std::string&) override {}
    void Unpause(const Handle&, const std::string&) override {}
    bool Stop(const Handle&) override { return false; }
    void SetBlocked(bool isBlocked, const std::string& reason) override {
        calls.push_back(std::string(isBlocked ? "block " : "unblock ") + reason);
    }
    void StopAll() override { calls.push_back("stop all"); }
    void SetIsMutedGlobally(bool) override {}
    void AddSound(const std::string&, const std::shared_ptr<Modules::General::Abstraction::ISoundConfig>&, bool,
                  int) override {}
    void AddSound(const std::string&, Clip, bool, int) override {}
    bool ContainsSound(const std::string&) const override { return false; }
    Modules::General::Abstraction::AudioHandle InstantiateSound(const std::string&, const engine::Vector3&,
                                                                FinishCallback) override {
        return {};
    }
    Modules::General::Abstraction::AudioHandle AddSoundAndPlay(const std::string&, Clip, FinishCallback) override {
        return {};
    }
    Modules::General::Abstraction::AudioHandle Play(const std::string&, const engine::Vector3&,
                                                    FinishCallback) override {
        return {};
    }
    void PlaySoundWithFade(const Modules::General::Abstraction::AudioHandle&, float, float, FinishCallback) override {}
    void StopSoundWithFade(const Modules::General::Abstraction::AudioHandle&, float, std::function<void()>) override {}
    void Play(const Modules::General::Abstraction::AudioHandle&) override {}
    void PauseAll(const std::string&) override {}
    void UnpauseAll(const std::string&) override {}
    void Mute(const Modules::General::Abstraction::AudioHandle&, const std::string&) override {}
    void MuteAll(const std::string&) override {}
    void Unmute(const Modules::General::Abstraction::AudioHandle&, const std::string&) override {}
    void UnmuteAll(const std::string&) override {}
    void SetMuted(const Modules::General::Abstraction::AudioHandle&, bool, const std::string&) override {}
    void SetMutedAll(bool, const std::string&) override {}
    void ToggleSoundAvailability(bool) override {}
    std::vector<std::string> calls;
};

ENGINE_REGISTER_TYPE_INLINE(RecordingSoundManager) {
    r.Name("AdsTest.RecordingSoundManager").Interface<Modules::General::Abstraction::ISoundManager>();
}

struct CrossPromoRecord : Modules::General::Abstraction::ICrossPromoAdvertisingAbTestData {
    int xPromoIntersititalPresentationOffset() const override { return offset; }
    int xPromoInterstitialMaxPerDay() const override { return maxPerDay; }
    int xPromoFirstInterstitialShowNumber() const override { return firstShow; }
    int offset = 1;
    int maxPerDay = 2;
    int firstShow = 1;
};

// Opens the manager's tables and counters to the tests.
class TestManager : public AdvertisingManagerQel {
public:
    using AdvertisingManager::InterstitialTimesShown;
    std::shared_ptr<AdPlacementsController> Placements() { return adPlacementsController; }
    std::shared_ptr<AdAvailabilityParametersLib> Parameters() { return availabilityParametersLib; }
    bool IsBannerWanted() const { return isNeedShowBanner; }
    void SetInterstitialTimesShown(int value) { interstitialTimesShown = value; }
};

class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::platform::Preferences::UseMemory();
        Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::ISoundManager,
                                                           RecordingSoundManager>(sound);
    }
    void TearDown() override { engine::platform::Preferences::SetBackend(nullptr); }

    void Start(std::vector<std::shared_ptr<IAdvertisingService>> networks = {},
               std::vector<std::shared_ptr<IAdvertisingAbTestData>> extra = {}) {
        std::vector<std::shared_ptr<IAdvertisingAbTestData>> records{data, rewarded};
        records.insert(records.end(), extra.begin(), extra.end());
        manager->Initialize(networks, info, records, AdvertisingManagerQel::CreateCustomParameters(data),
                            AdvertisingManagerQel::CreateCustomPlacements());
    }
    AdActionResultType Ask(AdModule module, const std::string& placement) {
        Results results;
        manager->TryShowAdByModule(module, placement, [&](AdActionResultType r) { results.push_back(r); });
        EXPECT_EQ(results.size(), 1u) << placement;
        return results.empty() ? AdActionResultType::Error : results.front();
    }
    static int Count(const std::vector<std::string>& list, const std::string& entry) {
        return static_cast<int>(std::count(list.begin(), list.end(), entry));
    }

    engine::testing::World world;
    std::shared_ptr<RecordingSoundManager> sound = std::make_shared<RecordingSoundManager>();
    std::shared_ptr<FakeInfo> info = std::make_shared<FakeInfo>();
    std::shared_ptr<AdvertisingData> data = std::make_shared<AdvertisingData>();
    std::shared_ptr<RewardedVideoData> rewarded = std::make_shared<RewardedVideoData>();
    std::shared_ptr<TestManager> manager = std::make_shared<TestManager>();
};

}  // namespace AdsTest
