/*
 * Checks the order in which an InitializationQueue starts its services, what it registers, and
 * when it stops. Each probe appends its order number to a log reached through a global pointer and
 * then answers through one of two callbacks, so a test scripts failures before Apply and reads the
 * start sequence after it. The fixture builds a new World, switches preferences to memory and
 * points the global at its own log before each test. Later tests queue real services, or occupy a
 * contract beforehand to see how the queue treats it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/Abstraction/RemoteAvailabilityService.h"
#include "foundation/General/Services.h"
#include "foundation/Initialization/InitializationQueue.h"
#include "foundation/Scheduling/Scheduler.h"
#include "foundation/State/DataStateService.h"
#include "foundation/Statistics/StatisticsManager.h"
#include "tests/support/World.h"

using Modules::General::Services;
using Modules::General::InitializationQueue::IInitializableService;
using Modules::General::InitializationQueue::InitializationQueue;
using Modules::General::ServicesInitialization::InitializationStatus;
namespace Abstraction = Modules::General::Abstraction;

namespace InitQueueTest {

// What a probe does when started, by its order; unlisted orders complete at once.
struct Script {
    // Any entry goes through the error callback, whatever its status, so even Success listed here
    // is sent as an error.
    std::map<int, InitializationStatus> errors;
    // Orders are appended as probes start, so this is the actual start sequence, including a probe
    // that then reports an error.
    std::vector<int> started;
};
// Tests queue probes by type alone and have no constructor argument to hand a log over, so probes
// reach it through this global. It must be set before a probe starts, because InitializeService
// dereferences it unchecked.
Script* script = nullptr;

class IProbe {
public:
    virtual ~IProbe() = default;
};

// Each Order makes a separate type with its own registration, so every probe can be looked up on
// its own as Probe<N>.
template <int Order>
class Probe : public IProbe, public IInitializableService {
public:
    void InitializeService(Modules::Trellon::Ioc::IServiceContainer&, CompleteCallback onComplete,
                           ErrorCallback onError) override {
        // Recorded before answering, so a probe that fails still shows up as started.
        script->started.push_back(Order);
        auto it = script->errors.find(Order);
        // Either callback runs inside this call. A queue of probes has therefore run to its end
        // when Apply returns, and tests can assert right after it.
        if (it == script->errors.end())
            onComplete();
        else
            onError(*this, it->second);
    }
};

// A subclass queued in place of its base starts with the base's declaration.
class DerivedProbe : public Probe<42> {};

// A service without its own start-up step.
class Plain {};

class AbTests : public Abstraction::IAbTestService {
public:
    bool IsReady() const override { return true; }
    std::vector<std::shared_ptr<Abstraction::IAbTestData>> TestsData() const override { return {availability}; }
    bool ShouldUseTestUrl() const override { return false; }
    std::shared_ptr<Abstraction::IAbTestManifestModel> RemoteManifestModel() const override { return nullptr; }
    std::string GetDefaultGroupName() const override { return "a"; }
    std::string CurrentGroupName() const override { return "a"; }
    // Answers for the one known data type and gives null for any other, as a service without that
    // test would.
    std::shared_ptr<Abstraction::IAbTestData> GetTestData(engine::TypeId type) const override {
        return type == engine::TypeOf<Abstraction::RemoteAvailabilityAbTestData>() ? availability : nullptr;
    }
    void LoadServiceData() override {}
    void SetManifest(std::shared_ptr<Abstraction::IAbTestManifestModel>) override {}
    void ResetAbTestData() override {}
    // Public and shared, so a test can flip IsApplicationEnabled after the service has been
    // registered.
    std::shared_ptr<Abstraction::RemoteAvailabilityAbTestData> availability =
        std::make_shared<Abstraction::RemoteAvailabilityAbTestData>();
};

class Popups : public Abstraction::ISystemPopupService {
public:
    void ShowPopupWithoutButtons(const std::string& header, const std::string& message) override {
        // Header and text are joined into one string, so a single comparison checks both: "Error"
        // and "Sorry" would be stored as "Error|Sorry".
        shown.push_back(header + "|" + message);
    }
    void HidePopupWithoutButtons() override {}
    void ShowPopUp(const std::string&, const std::string&, const std::string&, std::function<void()>) override {}
    void ShowPopUpWithTwoButtons(const std::string&, const std::string&, const std::string&, std::function<void()>,
                                 const std::string&, std::function<void()>) override {}
    std::vector<std::string> shown;
};

ENGINE_REGISTER_TYPE_INLINE(IProbe) {
    r.AsInterface();
}
// Declares no start-up order of its own. The 42 that the queue reports for this type can come only
// through the Base link.
ENGINE_REGISTER_TYPE_INLINE(DerivedProbe) {
    r.Base<Probe<42>>();
}
ENGINE_REGISTER_TYPE_INLINE(Plain) {
    r.StartUp<Plain>(0);
}
ENGINE_REGISTER_TYPE_INLINE(AbTests) {
    r.Interface<Abstraction::IAbTestService>();
}
ENGINE_REGISTER_TYPE_INLINE(Popups) {
    r.Interface<Abstraction::ISystemPopupService>();
}

}  // namespace InitQueueTest

// Registers all probes at once: a partial specialization covers every Order, where the macro used
// above takes one concrete type. It stands outside InitQueueTest because a specialization must be
// declared in a namespace that encloses the engine template.
template <int Order>
struct engine::TypeRegistration<InitQueueTest::Probe<Order>> {
    static void Register(engine::TypeBuilder<InitQueueTest::Probe<Order>>& r) {
        // Adding 1000 keeps the suffix free of a minus sign for the orders used here: -667 becomes
        // Probe333 and 999 becomes Probe1999. The calls below need the template keyword because
        // the type of r depends on Order.
        r.Name("InitQueueTest.Probe" + std::to_string(Order + 1000))
            .template Interface<InitQueueTest::IProbe>()
            .template Interface<IInitializableService>()
            .template StartUp<InitQueueTest::Probe<Order>>(Order);
    }
};

using namespace InitQueueTest;

class InitializationQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::testing::World>();
        engine::platform::Preferences::UseMemory();
        script = &log;
    }
    // The global is cleared first, since it points into this fixture. The world goes down while
    // the memory preferences are still installed, and the backend is cleared last.
    void TearDown() override {
        script = nullptr;
        world.reset();
        engine::platform::Preferences::SetBackend(nullptr);
    }
    // The eleven start-up positions of the game, queued in a scrambled order.
    static void AddElevenScrambled(InitializationQueue& queue) {
        // No two orders are equal, so exactly one start sequence is right and no test depends on
        // how ties are broken.
        queue.AddService<Probe<4>>().AddService<Probe<5>>().AddService<Probe<-10>>().AddService<Probe<23>>();
        queue.AddService<Probe<-250>>().AddService<Probe<21>>().AddService<Probe<999>>().AddService<Probe<690>>();
        queue.AddService<Probe<700>>().AddService<Probe<-667>>().AddService<Probe<3>>();
    }
    // Asks for the concrete probe type, because IProbe is shared by all of them and could not tell
    // one from another.
    template <int Order>
    static bool IsRegistered() {
        return Services::GetService<Probe<Order>>() != nullptr;
    }

    std::unique_ptr<engine::testing::World> world;
    Script log;
    int completed = 0;
    std::vector<InitializationStatus> errors;
};

TEST_F(InitializationQueueTest, StartsInDeclaredOrderWhateverTheAddOrder) {
    InitializationQueue queue;
    AddElevenScrambled(queue);
    int preInit = 0, postInit = 0;
    // Both events are counted separately: each must be raised once for every one of the eleven
    // services.
    queue.OnServicePreInit.Add(engine::Owner::Global(), [&](const engine::ObjectPtr& service) {
        EXPECT_TRUE(service);
        ++preInit;
    });
    queue.OnServicePostInit.Add(engine::Owner::Global(), [&] { ++postInit; });
    queue.SetOnComplete([&] { ++completed; }).Apply();
    EXPECT_EQ(log.started, (std::vector<int>{-667, -250, -10, 3, 4, 5, 21, 23, 690, 700, 999}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(preInit, 11);
    EXPECT_EQ(postInit, 11);
    EXPECT_TRUE(IsRegistered<999>());
}

TEST_F(InitializationQueueTest, OnlyAWarningSentAsAnErrorLetsTheQueueGoOn) {
    // Success or None sent through the error callback stop the queue just as Failed does.
    const struct {
        InitializationStatus status;
        bool goesOn;
    } rows[] = {{InitializationStatus::Warning, true},
                {InitializationStatus::Success, false},
                {InitializationStatus::None, false}};
    for (const auto& row : rows) {
        // The old world is destroyed before the next is built; a plain assignment would construct
        // the new one while the old still existed. The first row leaves both probes registered,
        // and the later rows expect to find neither.
        world.reset();
        world = std::make_unique<engine::testing::World>();
        engine::CaptureLog quiet;
        // Assigned in place, so the global pointer to this log stays valid while the started list
        // is emptied.
        log = Script{{{-10, row.status}}, {}};
        errors.clear();
        completed = 0;
        InitializationQueue queue;
        // The probe at 999 is added first but starts second. Whether it starts at all shows if the
        // queue went on after -10 answered.
        queue.AddService<Probe<999>>().AddService<Probe<-10>>();
        queue.SetOnComplete([&] { ++completed; }).SetOnError([&](const engine::ObjectPtr&, InitializationStatus s) {
            errors.push_back(s);
        });
        queue.Apply();
        SCOPED_TRACE(static_cast<int>(row.status));
        // The error handler hears of the warning too, although that row still completes.
        EXPECT_EQ(errors, std::vector<InitializationStatus>{row.status});
        EXPECT_EQ(IsRegistered<-10>(), row.goesOn);
        EXPECT_EQ(IsRegistered<999>(), row.goesOn);
        EXPECT_EQ(log.started, row.goesOn ? (std::vector<int>{-10, 999}) : std::vector<int>{-10});
        EXPECT_EQ(completed, row.goesOn ? 1 : 0);
    }
}

TEST_F(InitializationQueueTest, FailedAtTheFourthStopsForGood) {
    // In sorted order -667, -250 and -10 come before 3, which makes this the fourth start.
    log.errors[3] = InitializationStatus::Failed;
    engine::CaptureLog captured;
    InitializationQueue queue;
    AddElevenScrambled(queue);
    queue.SetOnComplete([&] { ++completed; }).SetOnError([&](const engine::ObjectPtr& service, InitializationStatus s) {
        EXPECT_TRUE(service.Is<Probe<3>>());
        errors.push_back(s);
    });
    queue.Apply();
    EXPECT_EQ(errors, std::vector<InitializationStatus>{InitializationStatus::Failed});
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(log.started, (std::vector<int>{-667, -250, -10, 3}));
    EXPECT_TRUE(IsRegistered<-667>() && IsRegistered<-250>() && IsRegistered<-10>());
    // The failed service itself is not registered either, not only those queued behind it.
    EXPECT_FALSE(IsRegistered<3>() || IsRegistered<4>() || IsRegistered<999>());
    EXPECT_EQ(captured->Count(engine::LogLevel::Error), 1u);
}

TEST_F(InitializationQueueTest, EmptyQueueCompletesAtOnce) {
    InitializationQueue queue;
    queue.SetOnComplete([&] { ++completed; }).Apply();
    EXPECT_EQ(completed, 1);
}

TEST_F(InitializationQueueTest, DeclarationIsRequiredAndInherited) {
    InitializationQueue queue;
    try {
        // Popups is a registered type but declares no start-up order, so it is refused when added
        // rather than in Apply.
        queue.AddService<Popups>();
        FAIL() << "no declaration accepted";
    } catch (const engine::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Type Popups must implement by InitQueueServiceAttribute attribute!");
    }
    // The refused type leaves no entry behind, and the same queue is used again below.
    EXPECT_TRUE(queue.Services().empty());
    queue.AddService<DerivedProbe>().AddService<Plain>().Apply();
    // Entry 0 is the service added first, although Plain declares the lower order 0, so this list
    // does not follow the start order.
    EXPECT_EQ(queue.Services()[0].order, 42);
    EXPECT_EQ(log.started, std::vector<int>{42});
    EXPECT_NE(Services::GetService<Plain>(), nullptr);  // no start step: finished once created
}

TEST_F(InitializationQueueTest, StartsTheRealServicesAndKeepsOneRegisteredEarly) {
    // Created before the queue runs. The queue is later asked to add the same type and must keep
    // this instance.
    auto early = Modules::General::DataStateService::Instance();
    // A detached object carrying a Scheduler component serves as the template that is handed to
    // AddService below.
    auto blueprint = std::shared_ptr<engine::scene::SceneObject>(engine::scene::SceneObject::CreateDetached("Sched"));
    blueprint->AddComponent<Modules::General::Scheduler>();

    engine::CaptureLog captured;
    auto& queue = InitializationQueue::Instance();
    queue.AddService<Abstraction::RemoteAvailabilityService>()
        .AddService<Modules::General::StatisticsManager>()
        .AddService<Modules::General::Scheduler>(blueprint)
        .AddService<Modules::General::DataStateService>()
        .SetOnComplete([&] { ++completed; })
        .Apply();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Services::GetService<Modules::General::IDataStateService>(), early);
    EXPECT_EQ(Modules::General::DataStateService::Instance(), early);
    EXPECT_EQ(captured->Count(engine::LogLevel::Warning), 1u);
    EXPECT_NE(Services::StatisticsManager(), nullptr);
    EXPECT_EQ(Services::GetService<Abstraction::RemoteAvailabilityService>(), nullptr);

    auto scheduler = Services::GetService<Abstraction::IScheduler>();
    ASSERT_NE(scheduler, nullptr);
    EXPECT_EQ(Modules::General::Scheduler::Instance(), scheduler);
    int fired = 0;
    // Shows that the scheduler made from the template is driven by the world: a call with zero
    // delay has run after one step.
    scheduler->CallMethodWithDelay(this, Abstraction::IScheduler::Callback([&] { ++fired; }), 0.f, false);
    world->Step(1, 0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(InitializationQueueTest, RemoteAvailabilityRefusalStopsTheStart) {
    auto abTests = std::make_shared<AbTests>();
    auto popups = std::make_shared<Popups>();
    // Both services are registered directly, without the queue, so they are already in place when
    // the availability check starts.
    Services::CreateServiceSingleton<Abstraction::IAbTestService, AbTests>(abTests);
    Services::CreateServiceSingleton<Abstraction::ISystemPopupService, Popups>(popups);

    abTests->availability->IsApplicationEnabled = true;
    {
        // The scope ends the first queue before the second, refused start begins.
        InitializationQueue queue;
        queue.AddService<Abstraction::RemoteAvailabilityService>().SetOnComplete([&] { ++completed; }).Apply();
        EXPECT_EQ(completed, 1);
        EXPECT_TRUE(popups->shown.empty());
    }

    abTests->availability->IsApplicationEnabled = false;
    engine::CaptureLog captured;
    InitializationQueue queue;
    // The probe at 999 is there only to show that nothing starts after the refusal.
    queue.AddService<Abstraction::RemoteAvailabilityService>().AddService<Probe<999>>();
    queue.SetOnComplete([&] { ++completed; }).SetOnError([&](const engine::ObjectPtr&, InitializationStatus s) {
        errors.push_back(s);
    });
    queue.Apply();
    EXPECT_EQ(popups->shown, std::vector<std::string>{"Error|Sorry, this game is unavailable in your country"});
    EXPECT_EQ(errors, std::vector<InitializationStatus>{InitializationStatus::Failed});
    // Still 1 from the first, permitted start; the refused one adds nothing.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(IsRegistered<999>());
    EXPECT_TRUE(captured->Contains("Application is not allowed to run"));
}

namespace InitQueueTest {
// Another implementation of the first probe's contract, to hold an exclusive binding.
class Rival : public Probe<1> {};
ENGINE_REGISTER_TYPE_INLINE(Rival) {
    r.Base<Probe<1>>();
}
}  // namespace InitQueueTest

TEST_F(InitializationQueueTest, ARefusalOtherThanAnEarlierSelfIsAFailure) {
    // Another type holds the contract exclusively: the probe cannot be registered, so the start fails
    // there instead of reading as "kept".
    Modules::Trellon::Ioc::CreateService(Services::Container(), engine::ObjectPtr::Make<Rival>())
        .SetImplementationType(engine::TypeOf<Rival>())
        .BindTo<Probe<1>>(Modules::Trellon::Ioc::ServiceBindingOptions::Exclusive)
        .AsSingleton();
    engine::CaptureLog captured;
    InitializationQueue queue;
    // Counts the event raised after a service is finished. It must stay at 0, since the first
    // probe never gets past registration.
    int postInits = 0;
    queue.OnServicePostInit.Add(engine::Owner::Global(), [&] { ++postInits; });
    queue.AddService<Probe<1>>().AddService<Probe<2>>();
    queue.SetOnComplete([&] { ++completed; }).SetOnError([&](const engine::ObjectPtr&, InitializationStatus s) {
        errors.push_back(s);
    });
    queue.Apply();
    // No error is scripted for order 1, so the probe itself completes and this Failed comes from
    // the registration step after it.
    EXPECT_EQ(errors, std::vector<InitializationStatus>{InitializationStatus::Failed});
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(postInits, 0);
    EXPECT_EQ(log.started, std::vector<int>{1});
    // The cast gives null for a plain Probe<1>, so a match with the looked-up pointer means that
    // the Rival still holds the contract.
    EXPECT_EQ(std::dynamic_pointer_cast<Rival>(Services::GetService<Probe<1>>()), Services::GetService<Probe<1>>());
    EXPECT_FALSE(IsRegistered<2>());
    EXPECT_EQ(captured->Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(captured->Contains("could not be registered"));
}

TEST_F(InitializationQueueTest, ADestroyedTemplateServiceReadsAsMissing) {
    auto blueprint = std::shared_ptr<engine::scene::SceneObject>(engine::scene::SceneObject::CreateDetached("Sched"));
    blueprint->AddComponent<Modules::General::Scheduler>();
    InitializationQueue queue;
    queue.AddService<Modules::General::Scheduler>(blueprint).SetOnComplete([&] { ++completed; }).Apply();
    ASSERT_EQ(completed, 1);
    auto scheduler = Services::GetService<Abstraction::IScheduler>();
    ASSERT_NE(scheduler, nullptr);
    // The cached path, asked for the scheduler's contract, caches the live service.
    ASSERT_EQ(Services::StatisticsManager<Abstraction::IScheduler>(), scheduler);

    auto& object = std::dynamic_pointer_cast<Modules::General::Scheduler>(scheduler)->GetSceneObject();
    // The test lets go of its own reference first, so that it is not what keeps the service alive
    // when the object is destroyed.
    scheduler.reset();
    engine::scene::Runtime::Current().DestroyImmediate(&object);
    world->Step();
    EXPECT_EQ(Services::GetService<Abstraction::IScheduler>(), nullptr);
    // The cached path was filled with the live scheduler above, so it must notice the destruction
    // instead of returning the remembered pointer.
    EXPECT_EQ(Services::StatisticsManager<Abstraction::IScheduler>(), nullptr);
}
