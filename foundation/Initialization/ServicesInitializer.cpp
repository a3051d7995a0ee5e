/*
 * Starts a list of wrappers and waits until the last one has reported. Initialize enters them in
 * initializingServices, then StartFrom walks them, running a start in place or on a worker task
 * whose continuation resumes the walk. Each report, including one made from a caught exception,
 * passes through OnServiceReport, which takes the wrapper off that list under the lock and files
 * it in availableServices unless it failed. The report that empties the list posts Announce
 * through the scheduler.
 */
#include "foundation/Initialization/ServicesInitializer.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "engine/platform/tasks/Task.h"
#include "engine/scene/Object.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/General/Services.h"
#include "foundation/Scheduling/Scheduler.h"

namespace Modules::General::ServicesInitialization {

namespace {
// The consent manager stores the user's acceptance under this key; any value above 0 is consent.
constexpr const char* kStoredConsentKey = "cons";

// An exception_ptr can be read only by rethrowing it. A null pointer and an exception not derived
// from std::exception both end at the fixed text.
std::string MessageOf(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown exception";
}
}  // namespace

ServicesInitializer::ServicesInitializer() {
    availableServices.CollectionChanged.Add(anchor.GetOwner(),
                                            [this](const engine::ObservableCollection<ServicePtr>& sender,
                                                   const engine::CollectionChangedArgs<ServicePtr>& change) {
                                                AvailableServices_OnCollectionChanged(sender, change);
                                            });
}

ServicesInitializer::~ServicesInitializer() {
    // Done before the members are destroyed, so that subscriptions and continuations tied to the
    // anchor end while the object is still whole.
    anchor.Kill();
}

std::vector<ServicesInitializer::ServicePtr> ServicesInitializer::AvailableServices() const {
    // Workers may report meanwhile, so the list is copied under the lock.
    std::lock_guard lock(serviceInitializationLock);
    return availableServices.Items();
}

void ServicesInitializer::Initialize(const std::vector<ServicePtr>& services) {
    if (services.empty()) {
        BeforeInitializationCallback(InitializationStatus::None);
        OnInitialized.Raise(InitializationStatus::None);
        return;
    }
    // The scheduler is found here, on the main thread; reports from other threads post through it.
    if (!scheduler) scheduler = General::Scheduler::Instance();

    auto startList = std::make_shared<std::vector<ServicePtr>>();
    {
        // The list is filled before the first start. Otherwise a wrapper that reports inside its
        // Initialize would leave the list empty and the overall status would go out too early;
        // with three wrappers, two must still be waiting.
        std::lock_guard lock(serviceInitializationLock);
        for (const ServicePtr& service : services) {
            // A wrapper passed twice, or one that is still starting, is not started again.
            if (!service || std::find(initializingServices.begin(), initializingServices.end(), service) !=
                                initializingServices.end())
                continue;
            initializingServices.push_back(service);
            startList->push_back(service);
        }
    }
    const bool isConsentShouldBeSet = General::Services::PrivacyManager<Abstraction::IPrivacyManager>() == nullptr;
    // Without a privacy manager the wrappers get the decision the user made, and no when none is stored:
    // consent is never assumed.
    std::optional<bool> consent;
    if (isConsentShouldBeSet) consent = engine::platform::Preferences::GetInt(kStoredConsentKey, 0) > 0;
    StartFrom(std::move(startList), 0, consent);
}

// For A in place, B on a worker and C in place, this call runs A, launches B and returns; B's
// continuation re-enters with index 2 for C. It waits for B's Initialize to return, not for B's
// report.
void ServicesInitializer::StartFrom(std::shared_ptr<std::vector<ServicePtr>> startList, size_t index,
                                    std::optional<bool> consent) {
    for (; index < startList->size(); ++index) {
        const ServicePtr service = (*startList)[index];
        if (!service->IsAsyncInitializationEnabled()) {
            try {
                StartService(service, consent);
            } catch (...) {
                ReportException(*service, -1, std::current_exception());
            }
            continue;
        }
        try {
            service->PreInitialize();
        } catch (...) {
            ReportException(*service, -1, std::current_exception());
            continue;
        }
        // The next wrapper starts on the main thread once this one's worker start has returned.
        auto work = engine::platform::Task<>::Run([this, service, consent] { StartService(service, consent); });
        work.ContinueWith(
            [this, startList, index, service, consent](engine::platform::Task<> done) {
                // An exception on the worker is kept in the task until it is read here. Without
                // this, a wrapper that threw before reporting would stay in initializingServices
                // and hold back the announcement.
                if (done.IsFaulted()) ReportException(*service, done.Id(), done.Exception());
                StartFrom(startList, index + 1, consent);
            },
            anchor.GetOwner());
        return;
    }
}

void ServicesInitializer::StartService(const ServicePtr& service, std::optional<bool> consent) {
    if (consent) service->SetUserConsent(*consent);
    // Subscribed before Initialize, which may report before it returns.
    service->OnServiceInitialized.Add(anchor.GetOwner(), [this](IInitializable& reporter, InitializationStatus status) {
        OnServiceReport(reporter, status);
    });
    service->Initialize();
}

void ServicesInitializer::ReportException(IInitializable& service, int taskId, const std::exception_ptr& error) {
    // This is the normal report path, so a wrapper that reported Success and then threw keeps its
    // Success, and only the log line is added.
    OnServiceReport(service, InitializationStatus::Failed);
    engine::Log::Error("Task " + (taskId >= 0 ? std::to_string(taskId) : std::string()) + " Exception Message " +
                       MessageOf(error));
}

void ServicesInitializer::OnServiceReport(IInitializable& service, InitializationStatus status) {
    // The mutex is recursive, so a collection hook run by Add or Remove may call AvailableServices
    // on this thread.
    std::lock_guard lock(serviceInitializationLock);
    auto it = std::find_if(initializingServices.begin(), initializingServices.end(),
                           [&](const ServicePtr& s) { return s.get() == &service; });
    if (it == initializingServices.end()) return;  // not started by this initializer, or reported already
    const ServicePtr reporter = *it;
    if (status == InitializationStatus::Failed) {
        isAnyServiceInitializationFailed = true;
        engine::Log::Error("Service " + engine::scene::TypeName(typeid(service)) + " initialized with status Failed");
        availableServices.Remove(reporter);
    } else if (!availableServices.Contains(reporter)) {
        availableServices.Add(reporter);
    }
    initializingServices.erase(it);
    if (!initializingServices.empty()) return;

    // None and Warning do not count as failures: Success with Warning gives Success, Success with
    // Failed gives Failed.
    const InitializationStatus overall =
        isAnyServiceInitializationFailed ? InitializationStatus::Failed : InitializationStatus::Success;
    if (!scheduler) return;
    const engine::Owner owner = anchor.GetOwner();
    scheduler->CallMethodWithDelay(SchedulerTarget(this, owner),
                                   Abstraction::IScheduler::Callback([this, overall] { Announce(overall); }), 0.0f,
                                   false);
}

void ServicesInitializer::Announce(InitializationStatus status) {
    BeforeInitializationCallback(status);
    OnInitialized.Raise(status);
    AfterInitializationCallback(status);
}

}  // namespace Modules::General::ServicesInitialization
