/*
 * Runs the ad manager against simulated time and in-memory preferences, so delays and stored
 * counters can be tested quickly and repeatably. SetUp prepares the shared services, the test
 * calls Start with the networks it wants, and then it asks for ads and moves the world's clock.
 * The info and data records stay shared with the manager, so a test can change the level or a
 * setting after Start.
 */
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
#include "foundation/Abstraction/SoundContracts.h"
#include "foundation/General/Services.h"
#include "tests/support/FakeSoundManager.h"
#include "tests/support/World.h"

namespace AdsTest {

using namespace Modules::Advertising;
using Modules::General::Abstraction::IAdvertisingAbTestData;
using Modules::General::Abstraction::IAdvertisingNecessaryInfo;
using Results = std::vector<AdActionResultType>;

struct FakeInfo : IAdvertisingNecessaryInfo {
    bool IsPersonalDataDeleted() const override { return deleted; }
    int CurrentPlayerLevel() const override { return level; }
    bool deleted = false;
    // Level 3 passes the default level rule for interstitials, while level 2 is refused.
    int level = 3;
};

using RecordingSoundManager = testsupport::FakeSoundManager;  // records "block <reason>", "stop all"

// Pacing values for cross-promotion, as plain fields so that a test can change them between
// queries on a running manager.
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
    // Hands out the manager's own table, so a test sees placements that requests have added.
    std::shared_ptr<AdPlacementsController> Placements() { return adPlacementsController; }
    std::shared_ptr<AdAvailabilityParametersLib> Parameters() { return availabilityParametersLib; }
    bool IsBannerWanted() const { return isNeedShowBanner; }
    // Sets the counter directly, which lets a test reach a count such as 7 without showing seven
    // ads.
    void SetInterstitialTimesShown(int value) { interstitialTimesShown = value; }
};

class AdManagerTest : public ::testing::Test {
protected:
    // Runs before Start, so the manager finds memory preferences and the recording sound manager
    // from its first access.
    void SetUp() override {
        engine::platform::Preferences::UseMemory();
        Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::ISoundManager,
                                                           RecordingSoundManager>(sound);
    }
    // The backend is static and outlives the fixture, so it is cleared here to keep one test's
    // counters from the next.
    void TearDown() override { engine::platform::Preferences::SetBackend(nullptr); }

    void Start(std::vector<std::shared_ptr<IAdvertisingService>> networks = {},
               std::vector<std::shared_ptr<IAdvertisingAbTestData>> extra = {}) {
        // The two default records come first and extras follow. An extra that repeats a default's
        // placements would clash with it.
        std::vector<std::shared_ptr<IAdvertisingAbTestData>> records{data, rewarded};
        records.insert(records.end(), extra.begin(), extra.end());
        manager->Initialize(networks, info, records, AdvertisingManagerQel::CreateCustomParameters(data),
                            AdvertisingManagerQel::CreateCustomPlacements());
    }
    // For requests that answer before returning: the list is local and captured by reference, so a
    // later answer would reach a dead object. It also checks for exactly one answer. A show that
    // ends after its watch time needs a list owned by the test.
    AdActionResultType Ask(AdModule module, const std::string& placement) {
        Results results;
        manager->TryShowAdByModule(module, placement, [&](AdActionResultType r) { results.push_back(r); });
        EXPECT_EQ(results.size(), 1u) << placement;
        return results.empty() ? AdActionResultType::Error : results.front();
    }
    // Compares whole strings, so a call is counted only if its placement matches too.
    static int Count(const std::vector<std::string>& list, const std::string& entry) {
        return static_cast<int>(std::count(list.begin(), list.end(), entry));
    }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::testing::World world;
    std::shared_ptr<RecordingSoundManager> sound = std::make_shared<RecordingSoundManager>();
    std::shared_ptr<FakeInfo> info = std::make_shared<FakeInfo>();
    std::shared_ptr<AdvertisingData> data = std::make_shared<AdvertisingData>();
    std::shared_ptr<RewardedVideoData> rewarded = std::make_shared<RewardedVideoData>();
    std::shared_ptr<TestManager> manager = std::make_shared<TestManager>();
};

}  // namespace AdsTest
