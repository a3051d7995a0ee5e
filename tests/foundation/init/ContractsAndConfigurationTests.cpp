/*
 * Checks how start-up configuration and required test data are read from content, edited in code
 * and applied, and how the service contracts answer with and without an implementation. Bindings
 * name service classes; the initialization queue turns them into objects, registers them and
 * starts them, after which they are found through Services. The test services write to a shared
 * log so that the order can be compared. The content root must be set before a configuration or
 * storage instance is requested, and the fixture restores it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentCheck.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/base/Log.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/Abstraction/RequiredAbDataStorage.h"
#include "foundation/General/Services.h"
#include "foundation/Initialization/InitializationQueue.h"
#include "tests/support/FakeAdManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/World.h"

using engine::content::ContentPaths;
using Modules::General::Services;
using Modules::General::Abstraction::RequiredAbData;
using Modules::General::Abstraction::RequiredAbDataStorage;
using Modules::General::InitializationQueue::IInitializableService;
using Modules::General::InitializationQueue::InitializationQueue;
using Modules::General::InitializationQueue::InitializationQueueConfiguration;
namespace Abstraction = Modules::General::Abstraction;

namespace ContractsTest {

// A global pointer, because the services are built by the queue and have no parameter through
// which a log could be passed. The fixture points it at its own log, and it must be set before one
// of these services is built or initialised.
std::vector<std::string>* started = nullptr;

class IEarly {
public:
    virtual ~IEarly() = default;
};
class ILate {
public:
    virtual ~ILate() = default;
};
class IAssetService {
public:
    virtual ~IAssetService() = default;
};

// EarlyService and LateService log in their constructors, so their entries show when the objects
// were made, not when they were started.
class EarlyService : public IEarly {
public:
    EarlyService() { started->push_back("early"); }
};
class LateService : public ILate {
public:
    LateService() { started->push_back("late"); }
};
// A data asset that is its own service.
class AssetService : public IAssetService, public IInitializableService {
public:
    void InitializeService(Modules::Trellon::Ioc::IServiceContainer&, CompleteCallback onComplete,
                           ErrorCallback) override {
        // The label becomes part of the entry, so the log tells a content asset from one that
        // still has the default text. Completion is reported at once, inside the call.
        started->push_back("asset:" + label);
        onComplete();
    }
    std::string label = "code default";
};

class RequiredData : public Abstraction::IAbTestData, public RequiredAbData {};
class OtherData : public Abstraction::IAbTestData {};

// The explicit names matter beyond display: bindings and the required-data storage keep classes as
// these strings, so a renamed type would no longer match its stored name.
ENGINE_REGISTER_TYPE(IEarly) {
    r.Name("ContractsTest.IEarly").AsInterface();
}
ENGINE_REGISTER_TYPE(ILate) {
    r.Name("ContractsTest.ILate").AsInterface();
}
ENGINE_REGISTER_TYPE(IAssetService) {
    r.Name("ContractsTest.IAssetService").AsInterface();
}
ENGINE_REGISTER_TYPE(EarlyService) {
    // The declared orders are -5, 10 and 50 for early, asset and late. This differs from the order
    // in which the objects are made, late first, so the two cannot be confused.
    r.Name("ContractsTest.EarlyService").Interface<IEarly>().StartUp<IEarly>(-5);
}
ENGINE_REGISTER_TYPE(LateService) {
    r.Name("ContractsTest.LateService").Interface<ILate>().StartUp<ILate>(50);
}
ENGINE_REGISTER_TYPE(AssetService) {
    r.Name("ContractsTest.AssetService")
        .Interface<IAssetService>()
        .Interface<IInitializableService>()
        .StartUp<IAssetService>(10)
        .Field("label", &AssetService::label);
}
ENGINE_REGISTER_TYPE(RequiredData) {
    // Listing RequiredAbData as an interface is what IsDefinedOn detects; OtherData leaves it out
    // and serves as the negative case.
    r.Name("ContractsTest.RequiredData").Interface<Abstraction::IAbTestData>().Interface<RequiredAbData>();
}
ENGINE_REGISTER_TYPE(OtherData) {
    r.Name("ContractsTest.OtherData").Interface<Abstraction::IAbTestData>();
}

using FakeAdvertisingManager = testsupport::FakeAdManager;

}  // namespace ContractsTest

using namespace ContractsTest;

namespace {

const std::string FixtureRoot = std::string(GAME_SOURCE_DIR) + "/content/Tests/Foundation";

// Gives each test a fresh world and log, and puts the global content root back.
class ContractsAndConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved first, since tests replace the root and later tests need the old one.
        previousRoot = ContentPaths::Root();
        world = std::make_unique<engine::testing::World>();
        started = &log;
    }
    void TearDown() override {
        // Undoes the set-up: the log pointer is dropped, then the world goes, and the old root
        // returns last.
        started = nullptr;
        world.reset();
        ContentPaths::SetRoot(previousRoot);
    }

    std::string previousRoot;
    std::unique_ptr<engine::testing::World> world;
    std::vector<std::string> log;
};

TEST_F(ContractsAndConfigurationTest, FixtureContentIsClean) {
    const auto report = engine::content::ContentCheck::Run(FixtureRoot);
    EXPECT_TRUE(report.IsClean()) << report.ToString();
    // Without a minimum, a wrong path with no files to check could pass as a clean report.
    EXPECT_GE(report.filesChecked, 3u);
}

TEST_F(ContractsAndConfigurationTest, ConfigurationFromContentQueuesItsBindings) {
    ContentPaths::SetRoot(FixtureRoot);
    ASSERT_TRUE(InitializationQueueConfiguration::DoesInstanceExist());
    auto configuration = InitializationQueueConfiguration::Instance();
    EXPECT_EQ(InitializationQueueConfiguration::Instance(), configuration);
    // Four bindings give three log entries below. The fourth names ContractsTest.MissingService,
    // which is not a registered type, so it is reported in the log and skipped while the others go
    // on.
    ASSERT_EQ(configuration->ServiceBindings().size(), 4u);
    const auto* assetBinding = configuration->GetBinding(engine::TypeOf<AssetService>());
    ASSERT_NE(assetBinding, nullptr);
    EXPECT_TRUE(assetBinding->serviceAsset.Is<AssetService>());
    // Bindings are looked up by service class, so the interface a class serves finds nothing.
    EXPECT_EQ(configuration->GetBinding(engine::TypeOf<IEarly>()), nullptr);

    engine::CaptureLog captured;
    int completed = 0;
    InitializationQueue queue;
    // The callback is set before Apply because these services finish synchronously, so the whole
    // queue can complete before Apply returns.
    queue.SetOnComplete([&] { ++completed; }).Apply(*configuration);

    // Objects are made in binding order, then started by declared order.
    EXPECT_EQ(log, (std::vector<std::string>{"late", "early", "asset:from content"}));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Services::GetService<IEarly>());
    EXPECT_TRUE(Services::GetService<ILate>());
    auto asset = Services::GetService<IAssetService>();
    ASSERT_TRUE(asset);
    // The asset loaded from content is itself the service, not a template for a copy. The
    // interface pointer is cast to AssetService so that both sides compare the same kind of
    // address.
    EXPECT_EQ(dynamic_cast<AssetService*>(asset.get()), assetBinding->serviceAsset.As<AssetService>().get());
    EXPECT_TRUE(captured->Contains(
        "Type ContractsTest.MissingService doesn't exists. Check your Initialization Queue Configurator"));
}

TEST_F(ContractsAndConfigurationTest, MissingConfigurationIsAnEmptyDefault) {
    // An existing but empty directory serves as the root, so there is no configuration to find and
    // Instance must supply a default.
    const test_support::TempDir empty("contracts_no_content");
    ContentPaths::SetRoot(empty.Path());
    engine::CaptureLog quiet;
    EXPECT_FALSE(InitializationQueueConfiguration::DoesInstanceExist());
    auto configuration = InitializationQueueConfiguration::Instance();
    ASSERT_TRUE(configuration);
    EXPECT_TRUE(configuration->ServiceBindings().empty());

    int completed = 0;
    InitializationQueue queue;
    queue.SetOnComplete([&] { ++completed; }).Apply(*configuration);
    // A queue with nothing to start must still report completion, exactly once, or a caller
    // waiting for it would never go on.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(ContractsAndConfigurationTest, BindingsAreKeptOncePerClass) {
    InitializationQueueConfiguration configuration;
    configuration.AddBinding(engine::TypeOf<LateService>(), nullptr, nullptr);
    // An empty type is ignored and adds no entry.
    configuration.AddBinding(engine::TypeId(), nullptr, nullptr);
    auto asset = engine::ObjectPtr::From(std::make_shared<AssetService>());
    // Adding the same class again updates its entry: the size stays 1 and the asset changes from
    // null to the new object.
    configuration.AddBinding(engine::TypeOf<LateService>(), nullptr, asset);
    ASSERT_EQ(configuration.ServiceBindings().size(), 1u);
    EXPECT_EQ(configuration.ServiceBindings()[0].serviceClass, "ContractsTest.LateService");
    EXPECT_EQ(configuration.ServiceBindings()[0].serviceAsset, asset);
    // Removing a class that has no binding changes nothing.
    configuration.RemoveBinding(engine::TypeOf<EarlyService>());
    EXPECT_EQ(configuration.ServiceBindings().size(), 1u);
    configuration.RemoveBinding(engine::TypeOf<LateService>());
    EXPECT_TRUE(configuration.ServiceBindings().empty());
}

TEST_F(ContractsAndConfigurationTest, RequiredAbDataStorageResolvesItsNames) {
    ContentPaths::SetRoot(FixtureRoot);
    auto storage = RequiredAbDataStorage::Instance();
    // The stored name ContractsTest.GoneData matches no type, so it resolves to an empty TypeId
    // but keeps its place in the result.
    EXPECT_EQ(storage->GetAllTestDataTypes(), (std::vector<engine::TypeId>{engine::TypeOf<RequiredData>(), {}}));

    // Of these three additions only OtherData is appended: RequiredData is already listed and the
    // empty type is skipped. The unresolved name survives, so editing the list loses no entries.
    storage->AddTestData(engine::TypeOf<RequiredData>());
    storage->AddTestData(engine::TypeOf<OtherData>());
    storage->AddTestData(engine::TypeId());
    EXPECT_EQ(
        storage->requiredAbDataClasses,
        (std::vector<std::string>{"ContractsTest.RequiredData", "ContractsTest.GoneData", "ContractsTest.OtherData"}));
    storage->RemoveTestData(engine::TypeOf<RequiredData>());
    // The repeated removal finds nothing and must leave the other two names alone.
    storage->RemoveTestData(engine::TypeOf<RequiredData>());
    EXPECT_EQ(storage->requiredAbDataClasses,
              (std::vector<std::string>{"ContractsTest.GoneData", "ContractsTest.OtherData"}));

    EXPECT_TRUE(RequiredAbData::IsDefinedOn(engine::TypeOf<RequiredData>()));
    EXPECT_FALSE(RequiredAbData::IsDefinedOn(engine::TypeOf<OtherData>()));
    // The marker type does not count as carrying itself.
    EXPECT_FALSE(RequiredAbData::IsDefinedOn(engine::TypeOf<RequiredAbData>()));
}

TEST_F(ContractsAndConfigurationTest, ContractsWithoutImplementationAnswerNothing) {
    EXPECT_EQ(Services::AdvertisingManager(), nullptr);
    EXPECT_EQ(Services::SoundManager(), nullptr);
    EXPECT_EQ(Services::AbTestService(), nullptr);
    EXPECT_EQ(Services::AdvertisingManagerSettings(), nullptr);
    EXPECT_EQ(Services::AtTrackingManager(), nullptr);
    EXPECT_EQ(Services::PrivacyManager(), nullptr);
    EXPECT_EQ(Services::SystemPopupService(), nullptr);
    EXPECT_EQ(Services::EventsSamplingService(), nullptr);
    EXPECT_EQ(Services::LocalizationManager(), nullptr);
    EXPECT_EQ(Services::GetService<Abstraction::ICrossPromoTracker>(), nullptr);
    EXPECT_EQ(Services::GetService<Abstraction::IAudioSourceWrapper>(), nullptr);

    // A miss is asked again: a manager registered later is found, and its events reach subscribers.
    auto manager = std::make_shared<FakeAdvertisingManager>();
    // Makes the fake raise OnAdShow, which the subscription below needs in order to record a
    // module.
    manager->raisesOnAdShow = true;
    Services::CreateServiceSingleton<Abstraction::IAdvertisingManager, FakeAdvertisingManager>(manager);
    auto found = Services::AdvertisingManager();
    ASSERT_EQ(found.get(), manager.get());
    std::vector<Abstraction::AdModule> shown;
    found->OnAdShow.Add(engine::Owner::Global(), [&](Abstraction::AdModule module, Abstraction::AdActionResultType) {
        shown.push_back(module);
    });
    found->SetNoAds(true);
    // Starts as Error, so reading Success afterwards proves that the callback ran, and ran before
    // TryShowAdByModule returned.
    Abstraction::AdActionResultType answer = Abstraction::AdActionResultType::Error;
    found->TryShowAdByModule(Abstraction::AdModule::Interstitial, Abstraction::AdPlacementType::DefaultPlacement,
                             [&](Abstraction::AdActionResultType result) { answer = result; });
    EXPECT_EQ(answer, Abstraction::AdActionResultType::Success);
    EXPECT_EQ(shown, std::vector<Abstraction::AdModule>{Abstraction::AdModule::Interstitial});
}

}  // namespace
