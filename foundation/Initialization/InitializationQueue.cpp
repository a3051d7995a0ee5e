/*
 * Starts a list of services one at a time and puts each finished one in the container. AddService
 * records entries in `services`; Apply builds a sorted `queue` of created objects from them, and
 * StartNext hands the entry at nextIndex its two callbacks. A completion goes to Finish, which
 * registers the service and then starts the next or calls onComplete; an error goes to Fail, which
 * reaches Finish only for a warning. A service that reports at once nests these calls inside one
 * another.
 */
#include "foundation/Initialization/InitializationQueue.h"

#include <algorithm>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "foundation/General/Services.h"

namespace Modules::General::InitializationQueue {

namespace {
std::string NameOf(engine::TypeId type) {
    return type.IsValid() ? type.Info().Name() : std::string("<unknown>");
}

// A component of the template's persistent copy whose type is (or derives from) the service type.
// The scene owns it; the container holds it through the watched handle, so that once the object is
// destroyed every lookup reads it as missing instead of reaching freed memory.
engine::ObjectPtr FindServiceComponent(engine::scene::SceneObject& object, engine::TypeId serviceType) {
    // The first match wins. A component whose class is not in the registry is passed over, even if
    // it derives from the service type in C++.
    for (engine::scene::Component* component : object.GetComponents<engine::scene::Component>()) {
        const engine::TypeId runtime = engine::TypeRegistry::FindByNative(typeid(*component));
        if (!runtime.IsValid() || !engine::TypeRegistry::IsAssignable(runtime, serviceType)) continue;
        return engine::ObjectPtr::From(Trellon::Ioc::SceneServiceHandle(component));
    }
    return {};
}
}  // namespace

InitializationQueue& InitializationQueue::Instance() {
    return engine::Systems::Get<InitializationQueue>();
}

InitializationQueue::InitializationQueue() : InitializationQueue(General::Services::Container()) {}

InitializationQueue::InitializationQueue(Trellon::Ioc::IServiceContainer& container) : defaultContainer(&container) {}

InitializationQueue& InitializationQueue::AddService(engine::TypeId serviceType, Blueprint serviceBlueprint,
                                                     engine::ObjectPtr serviceAsset) {
    if (!serviceType.IsValid()) throw engine::ArgumentNullException("serviceType");
    const engine::StartUpDeclaration* declaration = serviceType.Info().StartUp();
    if (!declaration)
        throw engine::ArgumentException("Type " + serviceType.Info().Name() +
                                        " must implement by InitQueueServiceAttribute attribute!");
    InitializableService entry;
    entry.bindTo = declaration->bindTo;
    entry.order = declaration->order;
    entry.serviceAsset = std::move(serviceAsset);
    entry.serviceBlueprint = std::move(serviceBlueprint);
    entry.serviceType = serviceType;
    services.push_back(std::move(entry));
    return *this;
}

InitializationQueue& InitializationQueue::SetOnComplete(CompleteCallback callback) {
    onComplete = std::move(callback);
    return *this;
}

InitializationQueue& InitializationQueue::SetOnError(ErrorCallback callback) {
    onError = std::move(callback);
    return *this;
}

// The template comes first, then the asset, then a new object from the registry, so an entry with
// both ignores its asset. An empty result makes Apply leave the service out without a report.
engine::ObjectPtr InitializationQueue::Create(const InitializableService& entry) {
    if (entry.serviceBlueprint) {
        engine::scene::SceneObject& copy = engine::scene::Instantiate(entry.serviceBlueprint.get());
        engine::scene::Runtime::Current().MarkPersistent(copy);
        return FindServiceComponent(copy, entry.serviceType);
    }
    if (entry.serviceAsset) return entry.serviceAsset;
    return engine::TypeRegistry::Create(entry.serviceType);
}

void InitializationQueue::Apply() {
    // From here on, reports from starts of an earlier Apply no longer match the generation and are
    // dropped; their indexes would otherwise point into the rebuilt queue.
    ++applyGeneration;
    queue.clear();
    nextIndex = 0;
    for (const InitializableService& registered : services) {
        engine::ObjectPtr object = Create(registered);
        if (!object) continue;
        // The object goes into a copy, so `services` stays a list of requests that a later Apply
        // can use again.
        InitializableService entry = registered;
        entry.registerable = std::move(object);
        queue.push_back(std::move(entry));
    }
    // Stable, so equal positions keep the order of the AddService calls: A at 10, B at 0 and C at
    // 10 start as B, A, C.
    std::stable_sort(queue.begin(), queue.end(),
                     [](const InitializableService& a, const InitializableService& b) { return a.order < b.order; });
    if (queue.empty()) {
        // Nothing to start: the start-up is complete at once.
        if (onComplete) onComplete();
        // StartNext reads the queue without a bounds check, so an empty one must not reach it.
        return;
    }
    StartNext();
}

void InitializationQueue::Apply(const InitializationQueueConfiguration& configuration) {
    for (const auto& binding : configuration.ServiceBindings()) {
        const engine::TypeId type = engine::TypeRegistry::FindByName(binding.serviceClass);
        if (!type.IsValid()) {
            engine::Log::Warning("Type " + binding.serviceClass +
                                 " doesn't exists. Check your Initialization Queue Configurator");
            continue;
        }
        // A known class without a start-up declaration throws here, so nothing is started;
        // bindings added earlier in the loop stay in `services`.
        AddService(type, binding.serviceBlueprint, binding.serviceAsset);
    }
    Apply();
}

void InitializationQueue::StartNext() {
    // Advanced before the service runs, because a service that reports at once comes back here
    // through Finish before InitializeService has returned.
    const size_t index = nextIndex++;
    const InitializableService& entry = queue[index];
    OnServicePreInit.Raise(entry.registerable);
    auto service = entry.registerable.As<IInitializableService>();
    if (!service) {
        Finish(entry);
        return;
    }
    // Each start reports once; a late report from an earlier Apply is ignored.
    auto reported = std::make_shared<bool>(false);
    const uint64_t generation = applyGeneration;
    // Both callbacks share one flag, so a completion after an error is ignored. A start made in
    // generation 1 is refused once a second Apply has raised applyGeneration to 2.
    auto accept = [this, reported, generation]() {
        if (*reported || generation != applyGeneration) return false;
        *reported = true;
        return true;
    };
    // The callbacks hold a bare `this`, so the queue must outlive each start that has yet to
    // report. They read queue[index] only after accept agrees, while the queue is still the one
    // this start came from.
    service->InitializeService(
        *defaultContainer,
        [this, accept, index]() {
            if (accept()) Finish(queue[index]);
        },
        [this, accept, index](IInitializableService&, InitializationStatus status) {
            if (accept()) Fail(queue[index], status);
        });
}

bool InitializationQueue::Register(const InitializableService& entry) {
    // Without an abstraction to bind to, the service is started but not placed in the container,
    // which counts as success.
    if (!entry.bindTo.IsValid()) return true;
    if (defaultContainer->ContainsImplementation(entry.serviceType)) {
        // The same class registered itself earlier (created through its Instance): keep that one.
        engine::Log::Warning("InitializationQueue: " + NameOf(entry.serviceType) +
                             " is already registered; the registered instance is kept");
        return true;
    }
    try {
        Trellon::Ioc::CreateService(*defaultContainer, entry.registerable)
            .SetImplementationType(entry.serviceType)
            .BindTo(entry.bindTo)
            .AsSingleton();
    } catch (const engine::InvalidOperationException& e) {
        // Any other refusal (another type's exclusive binding, a disposed container) leaves the
        // service unregistered: that is a failed start, not a kept one.
        engine::Log::Error("InitializationQueue: " + NameOf(entry.serviceType) + " could not be registered (" +
                           e.what() + "); the remaining services are not started");
        return false;
    }
    return true;
}

// Registration comes before the event and the next start, so that listeners and later services can
// already resolve this one. A refusal ends the run: neither StartNext nor onComplete follows.
void InitializationQueue::Finish(const InitializableService& entry) {
    if (!Register(entry)) {
        if (onError) onError(entry.registerable, InitializationStatus::Failed);
        return;
    }
    OnServicePostInit.Raise();
    if (nextIndex < queue.size()) {
        StartNext();
    } else if (onComplete) {
        onComplete();
    }
}

void InitializationQueue::Fail(const InitializableService& entry, InitializationStatus status) {
    // Only a warning counts as a start; any other status sent as an error stops the queue for good.
    const bool isWarning = status == InitializationStatus::Warning;
    if (isWarning)
        engine::Log::Warning("InitializationQueue: " + NameOf(entry.serviceType) + " started with a warning");
    else
        engine::Log::Error("InitializationQueue: " + NameOf(entry.serviceType) + " reported " +
                           engine::TypeOf<InitializationStatus>().Info().Enum()->ToString(static_cast<int>(status)) +
                           " as an error; the remaining services are not started");
    // The handler hears of a warning before the service is registered. If the container then
    // refuses it, Finish calls the handler a second time, with Failed.
    if (onError) onError(entry.registerable, status);
    if (isWarning) Finish(entry);
}

}  // namespace Modules::General::InitializationQueue
