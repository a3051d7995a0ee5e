/*
 * Checks how a ServicesInitializer starts a list of wrappers, passes them the stored consent and
 * reports one overall status. A Wrapper counts the calls it receives and, inside Initialize,
 * either raises its given status or throws. Synchronous wrappers need one world step before the
 * overall status arrives. Asynchronous ones run on worker threads, so those tests step the world
 * until a report comes.
 */
#include <gtest/gtest.h>

#include <optional>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/General/Services.h"
#include "foundation/Initialization/ServicesInitializer.h"
#include "foundation/Scheduling/Scheduler.h"
#include "tests/support/World.h"

using Modules::General::Scheduler;
using Modules::General::Services;
using Modules::General::ServicesInitialization::IInitializable;
using Modules::General::ServicesInitialization::InitializationStatus;
using Modules::General::ServicesInitialization::ServicesInitializer;

namespace ServicesInitializerTest {

// A wrapper that reports `status` from its Initialize (or throws), on whatever thread runs it.
class Wrapper : public IInitializable {
public:
    explicit Wrapper(InitializationStatus s, bool async = false, bool throws = false)
        : status(s), isAsync(async), isThrowing(throws) {}
    bool IsAsyncInitializationEnabled() const override { return isAsync; }
    void PreInitialize() override { ++preInitialized; }
    void SetUserConsent(bool isConsentAvailable) override {
        ++consents;
        lastConsent = isConsentAvailable;
    }
    void Initialize() override {
        // Counted before the throw, so a throwing wrapper still shows that it was started.
        ++initialized;
        // A throwing wrapper never raises its status, so the initializer has to turn the exception
        // into a result itself.
        if (isThrowing) throw std::runtime_error("sdk exploded");
        OnServiceInitialized.Raise(*this, status);
    }
    InitializationStatus status;
    bool isAsync, isThrowing;
    // Atomic because an asynchronous wrapper changes these on a worker thread while the test
    // thread reads them.
    std::atomic<int> preInitialized{0}, consents{0}, initialized{0};
    std::atomic<bool> lastConsent{false};
};

// Holds no consent decision; what matters to the test is that a privacy manager is registered at
// all.
class Privacy : public Modules::General::Abstraction::IPrivacyManager {
public:
    bool IsPrivacyButtonAvailable() const override { return false; }
    bool WasPersonalDataDeleted() const override { return false; }
    void SetWasPersonalDataDeleted(bool) override {}
    std::string GetTermsAndPolicyURI() const override { return {}; }
};
ENGINE_REGISTER_TYPE_INLINE(Privacy) {
    r.Interface<Modules::General::Abstraction::IPrivacyManager>();
}

}  // namespace ServicesInitializerTest

using namespace ServicesInitializerTest;

class ServicesInitializerTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::testing::World>();
        engine::platform::Preferences::UseMemory();
        // Subscribed before any Initialize call, because an empty list is answered inside that
        // call.
        initializer.OnInitialized.Add(engine::Owner::Global(),
                                      [this](InitializationStatus s) { reports.push_back(s); });
    }
    void TearDown() override {
        world.reset();
        engine::platform::Preferences::SetBackend(nullptr);
    }
    std::unique_ptr<engine::testing::World> world;
    ServicesInitializer initializer;
    std::vector<InitializationStatus> reports;
};

TEST_F(ServicesInitializerTestFixture, EmptyListAnswersNoneAtOnce) {
    initializer.Initialize({});
    EXPECT_EQ(reports, std::vector<InitializationStatus>{InitializationStatus::None});
    // An empty list must not bring a scheduler into being, as there is no later frame to wait for.
    EXPECT_EQ(Scheduler::InstanceIfExist(), nullptr);
}

TEST_F(ServicesInitializerTestFixture, OverallStatusArrivesInTheNextFrame) {
    struct Case {
        InitializationStatus first, second, overall;
    };
    // One failure makes the whole result Failed, while a warning beside a success still gives
    // Success.
    const Case cases[] = {
        {InitializationStatus::Success, InitializationStatus::Failed, InitializationStatus::Failed},
        {InitializationStatus::Warning, InitializationStatus::Success, InitializationStatus::Success},
    };
    for (const Case& c : cases) {
        // Each case gets its own initializer, so no wrapper or report carries over from the case
        // before.
        ServicesInitializer fresh;
        std::vector<InitializationStatus> seen;
        fresh.OnInitialized.Add(engine::Owner::Global(), [&](InitializationStatus s) { seen.push_back(s); });
        auto a = std::make_shared<Wrapper>(c.first);
        auto b = std::make_shared<Wrapper>(c.second);
        engine::CaptureLog quiet;
        fresh.Initialize({a, b});
        // Both wrappers have already raised their status by now, yet the overall one is held back
        // until the world steps.
        EXPECT_TRUE(seen.empty());
        world->Step();
        EXPECT_EQ(seen, std::vector<InitializationStatus>{c.overall});
        const auto available = fresh.AvailableServices();
        // Only the failed wrapper is dropped: Success with Failed leaves 1 of 2, and Warning with
        // Success keeps both.
        EXPECT_EQ(available.size(), c.overall == InitializationStatus::Failed ? 1u : 2u);
        EXPECT_EQ(a->consents, 1);
    }
}

TEST_F(ServicesInitializerTestFixture, ThrowingWrapperReportsFailedAndTheRestStart) {
    // Its status is Success, so the Failed expected below can come only from the exception.
    auto broken = std::make_shared<Wrapper>(InitializationStatus::Success, false, true);
    auto fine = std::make_shared<Wrapper>(InitializationStatus::Success);
    engine::CaptureLog captured;
    initializer.Initialize({broken, fine});
    world->Step();
    EXPECT_EQ(fine->initialized, 1);
    EXPECT_EQ(reports, std::vector<InitializationStatus>{InitializationStatus::Failed});
    EXPECT_TRUE(captured->Contains("sdk exploded"));
}

TEST_F(ServicesInitializerTestFixture, WithoutAPrivacyManagerTheStoredDecisionIsHandedOver) {
    // Nothing stored is no consent; the consent manager's stored flag counts when above 0.
    const struct {
        std::optional<int> stored;
        bool expected;
    } rows[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, true}};
    for (const auto& row : rows) {
        // Preferences last from row to row, so the row with nothing stored needs them emptied,
        // whatever ran before.
        engine::platform::Preferences::DeleteAll();
        if (row.stored) engine::platform::Preferences::SetInt("cons", *row.stored);
        ServicesInitializer fresh;
        auto sync = std::make_shared<Wrapper>(InitializationStatus::Success);
        auto async = std::make_shared<Wrapper>(InitializationStatus::Success, true);
        int overall = 0;
        fresh.OnInitialized.Add(engine::Owner::Global(), [&](InitializationStatus) { ++overall; });
        fresh.Initialize({sync, async});
        // The asynchronous wrapper finishes at no fixed frame. The limit turns a report that never
        // comes into a failed assertion instead of an endless loop.
        for (int frame = 0; frame < 200000 && overall == 0; ++frame) world->Step();
        ASSERT_EQ(overall, 1);
        EXPECT_EQ(sync->consents, 1);
        // On failure the stored value is printed, with -1 standing for nothing stored.
        EXPECT_EQ(sync->lastConsent, row.expected) << (row.stored ? *row.stored : -1);
        EXPECT_EQ(async->consents, 1);
        EXPECT_EQ(async->lastConsent, row.expected);
    }
}

// The wrapper would otherwise get exactly one consent call, as the test above shows; with a
// manager registered it gets none.
TEST_F(ServicesInitializerTestFixture, PrivacyManagerSuppressesTheConsent) {
    Services::CreateServiceSingleton<Modules::General::Abstraction::IPrivacyManager, Privacy>(
        std::make_shared<Privacy>());
    auto wrapper = std::make_shared<Wrapper>(InitializationStatus::Success);
    initializer.Initialize({wrapper});
    EXPECT_EQ(wrapper->consents, 0);
}

TEST_F(ServicesInitializerTestFixture, AsyncWrappersStartOnWorkersOneAfterAnother) {
    auto first = std::make_shared<Wrapper>(InitializationStatus::Success, true);
    auto second = std::make_shared<Wrapper>(InitializationStatus::Warning, true);
    // Throws on a worker thread, where the exception must still end up as a Failed status.
    auto broken = std::make_shared<Wrapper>(InitializationStatus::Success, true, true);
    engine::CaptureLog captured;
    initializer.Initialize({first, second, broken});
    EXPECT_EQ(first->preInitialized, 1);
    EXPECT_EQ(second->preInitialized, 0);  // waits for the first worker start
    for (int frame = 0; frame < 200000 && reports.empty(); ++frame) {
        world->Step();
        // Gives the workers a chance to run between frames.
        std::this_thread::yield();
    }
    EXPECT_EQ(reports, std::vector<InitializationStatus>{InitializationStatus::Failed});
    EXPECT_EQ(second->initialized, 1);
    // The warning counts as available and the throwing wrapper does not, which leaves first and
    // second.
    EXPECT_EQ(initializer.AvailableServices().size(), 2u);
}
