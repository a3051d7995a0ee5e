#pragma once
// The ordered start-up of the SDK-level services. Each queued class declares its position, the
// abstraction it is registered under and its dependencies in its registry start-up declaration
// (inherited by subclasses). Apply creates every queued service, sorts them by position and starts
// them one after another; a finished service is registered as a singleton in the global container.
// A Failed report stops the queue for good; Warning (and a Success or None sent through the error
// callback) lets it go on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/meta/Event.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Initialization/IInitializableService.h"
#include "foundation/Initialization/InitializationQueueConfiguration.h"

namespace Modules::General::InitializationQueue {

class InitializationQueue {
public:
    using CompleteCallback = std::function<void()>;
    using ErrorCallback = std::function<void(const engine::ObjectPtr& service, InitializationStatus status)>;
    using Blueprint = std::shared_ptr<engine::scene::SceneObject>;

    struct InitializableService {
        engine::TypeId bindTo;
        int order = 0;
        engine::ObjectPtr serviceAsset;
        Blueprint serviceBlueprint;
        engine::TypeId serviceType;
        engine::ObjectPtr registerable;
    };

    engine::Event<> OnServicePostInit;
    engine::Event<const engine::ObjectPtr&> OnServicePreInit;

    // The run's queue, created on first use.
    static InitializationQueue& Instance();
    // Registers into the global container of the moment.
    InitializationQueue();
    explicit InitializationQueue(Trellon::Ioc::IServiceContainer& container);

    // ArgumentException when T carries no start-up declaration.
    template <class T>
    InitializationQueue& AddService() {
        return AddService(engine::TypeOf<T>(), nullptr, nullptr);
    }
    // T is a component of the template's root object; the template is instantiated as a persistent object.
    template <class T>
    InitializationQueue& AddService(Blueprint serviceBlueprint) {
        return AddService(engine::TypeOf<T>(), std::move(serviceBlueprint), nullptr);
    }
    // The data asset is the service itself.
    template <class T>
    InitializationQueue& AddService(const std::shared_ptr<T>& serviceAsset) {
        return AddService(engine::TypeOf<T>(), nullptr, engine::ObjectPtr::From(serviceAsset));
    }
    InitializationQueue& AddService(engine::TypeId serviceType, Blueprint serviceBlueprint,
                                    engine::ObjectPtr serviceAsset);

    InitializationQueue& SetOnComplete(CompleteCallback callback);
    InitializationQueue& SetOnError(ErrorCallback callback);

    // Creates, sorts and starts every queued service. With nothing queued, onComplete runs at once.
    void Apply();
    // Queues the configuration's bindings (unknown classes are skipped with a warning), then Apply().
    void Apply(const InitializationQueueConfiguration& configuration);

    const std::vector<InitializableService>& Services() const { return services; }

private:
    void StartNext();
    void Finish(const InitializableService& entry);
    void Fail(const InitializableService& entry, InitializationStatus status);
    // False, with an error log, when the container refuses the service.
    bool Register(const InitializableService& entry);
    static engine::ObjectPtr Create(const InitializableService& entry);

    Trellon::Ioc::IServiceContainer* defaultContainer;
    CompleteCallback onComplete;
    ErrorCallback onError;
    std::vector<InitializableService> queue;
    std::vector<InitializableService> services;
    size_t nextIndex = 0;
    uint64_t applyGeneration = 0;
};

}  // namespace Modules::General::InitializationQueue
