#pragma once
// Starts a set of SDK wrappers, in turn or on worker tasks, collects their reports and announces
// one overall status through OnInitialized on the main thread (a zero-delay one-shot of the
// scheduler). A wrapper whose start throws is reported Failed and the others still start. The
// posted announcement and the worker continuations are bound to this object's lifetime.
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/base/Lifetime.h"
#include "engine/core/meta/Event.h"
#include "engine/core/meta/ObservableCollection.h"
#include "foundation/Initialization/IInitializable.h"
#include "foundation/Scheduling/IScheduler.h"

namespace Modules::General::ServicesInitialization {

class ServicesInitializer {
public:
    using ServicePtr = std::shared_ptr<IInitializable>;

    ServicesInitializer();
    virtual ~ServicesInitializer();
    ServicesInitializer(const ServicesInitializer&) = delete;
    ServicesInitializer& operator=(const ServicesInitializer&) = delete;

    engine::Event<InitializationStatus> OnInitialized;

    // Main thread. With an empty list OnInitialized(None) is raised before this returns.
    void Initialize(const std::vector<ServicePtr>& services);

    // Wrappers that reported anything but Failed.
    std::vector<ServicePtr> AvailableServices() const;

protected:
    virtual void BeforeInitializationCallback(InitializationStatus /*status*/) {}
    virtual void AfterInitializationCallback(InitializationStatus /*status*/) {}
    virtual void AvailableServices_OnCollectionChanged(const engine::ObservableCollection<ServicePtr>& /*sender*/,
                                                       const engine::CollectionChangedArgs<ServicePtr>& /*change*/) {}

    engine::ObservableCollection<ServicePtr> availableServices;

private:
    // `consent`: the decision handed to each wrapper; none when a privacy manager decides instead.
    void StartFrom(std::shared_ptr<std::vector<ServicePtr>> startList, size_t index, std::optional<bool> consent);
    void StartService(const ServicePtr& service, std::optional<bool> consent);
    void OnServiceReport(IInitializable& service, InitializationStatus status);
    void ReportException(IInitializable& service, int taskId, const std::exception_ptr& error);
    void Announce(InitializationStatus status);

    mutable std::recursive_mutex serviceInitializationLock;
    std::vector<ServicePtr> initializingServices;
    bool isAnyServiceInitializationFailed = false;
    std::shared_ptr<Abstraction::IScheduler> scheduler;
    engine::LifetimeAnchor anchor;
};

}  // namespace Modules::General::ServicesInitialization
