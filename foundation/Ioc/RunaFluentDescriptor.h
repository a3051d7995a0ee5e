#pragma once
// Fluent registration of services that are engine objects: a scene object, a component or a loaded
// asset. The container gets the instance from a factory that loads the object by resource path (or
// takes a reference given in advance) and, unless told otherwise, copies it into the current scene.
// An engine object that already exists can be registered as the instance instead.
//
// Ownership: a scene object or component belongs to its scene, never to the container. The container
// holds it through a non-owning handle (ServiceHandle) that also keeps a loaded template alive, and
// once the object is destroyed every lookup of the service answers nothing. A copy is an ordinary
// object of the current scene and is not kept across a scene change. Data assets and their copies are
// shared objects the container may own.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/content/ContentManager.h"
#include "engine/content/RefFields.h"
#include "engine/core/base/Exceptions.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Ref.h"
#include "foundation/Ioc/FluentDescriptors.h"
#include "foundation/Ioc/ServiceHandle.h"

namespace Modules::Trellon::Ioc {

// Engine objects: scene objects, components and data assets (classes content can load).
template <class T>
concept EngineObject = std::is_class_v<T>;

template <class T>
inline constexpr bool IsSceneType = std::is_base_of_v<engine::scene::Object, T>;

// The container's handle to a scene object or component: it owns nothing but `keepAlive` (a loaded
// template the object lives in), and reads as dead once the object is destroyed.
template <class T>
requires IsSceneType<T> std::shared_ptr<T> SceneServiceHandle(T* object,
                                                              std::shared_ptr<const void> keepAlive = nullptr) {
    if (!object) return nullptr;
    return ServiceHandle::NonOwning(object, [handle = object->HandleBlock(), keepAlive = std::move(keepAlive)] {
        return handle->object != nullptr;
    });
}

template <EngineObject T>
class IRunaFluentDescriptor {
public:
    virtual ~IRunaFluentDescriptor() = default;
    virtual IRunaFluentDescriptor& SetPathToResource(std::string pathToResource) = 0;
    virtual IRunaFluentDescriptor& SetReferenceToResource(std::shared_ptr<T> referenceToResource) = 0;
    virtual IRunaFluentDescriptor& SetKeepReferenceToResource(bool keepReference) = 0;
    virtual IRunaFluentDescriptor& SetInstantiateOnDemand(bool instantiateOnBuild) = 0;
    virtual IRunaFluentDescriptor& SetUseInstance() = 0;
};

template <EngineObject T>
class RunaFluentDescriptor : public FluentDescriptor<RunaFluentDescriptor<T>>, public IRunaFluentDescriptor<T> {
public:
    // Lifetime Singleton, no bindings, the descriptor's own factory installed.
    explicit RunaFluentDescriptor(IServiceContainer& container)
        : FluentDescriptor<RunaFluentDescriptor<T>>(container), state_(std::make_shared<State>()) {
        this->implementationFactory = MakeFactory(state_);
    }

    RunaFluentDescriptor& SetPathToResource(std::string pathToResource) override {
        state_->path = std::move(pathToResource);
        return *this;
    }
    // A loaded asset, or (for scene types) a shared pointer to an object whose scene owns it.
    RunaFluentDescriptor& SetReferenceToResource(std::shared_ptr<T> referenceToResource) override {
        state_->reference = Held::Of(std::move(referenceToResource));
        return *this;
    }
    // A live scene object or component, kept as a weak handle.
    RunaFluentDescriptor& SetReferenceToResource(T& referenceToResource) requires IsSceneType<T> {
        state_->reference = Held::Of(SceneServiceHandle(&referenceToResource));
        return *this;
    }
    RunaFluentDescriptor& SetKeepReferenceToResource(bool keepReference) override {
        state_->shouldKeepReference = keepReference;
        return *this;
    }
    RunaFluentDescriptor& SetInstantiateOnDemand(bool instantiateOnBuild) override {
        state_->shouldInstantiate = instantiateOnBuild;
        return *this;
    }
    // Removes the factory, so the registered instance is the service. An instance is used before a
    // factory anyway; removal compares the factory too, so this matters to RemoveService.
    RunaFluentDescriptor& SetUseInstance() override {
        this->implementationFactory = {};
        return *this;
    }
    RunaFluentDescriptor& SetImplementationInstance(std::shared_ptr<T> instance) {
        this->implementationInstance = Wrap(Held::Of(std::move(instance)));
        return *this;
    }
    RunaFluentDescriptor& SetImplementationInstance(T& instance) requires IsSceneType<T> {
        this->implementationInstance = engine::ObjectPtr::From(SceneServiceHandle(&instance));
        return *this;
    }

    void Build() override {
        if (!this->implementationType.IsValid()) this->implementationType = engine::TypeOf<T>();
    }

    // The factory's step, exposed for callers that want one instance without a container: the
    // reference (reloaded by path when empty or destroyed), copied into the scene when asked.
    engine::ObjectPtr CreateInstance() const { return CreateInstance(*state_); }

private:
    // A reference to T that knows when a scene object behind it was destroyed.
    struct Held {
        std::shared_ptr<T> object;
        std::shared_ptr<engine::scene::detail::Handle> handle;  // scene types only

        static Held Of(std::shared_ptr<T> object) {
            Held held;
            // A handle whose object is gone is no reference at all (and must not be touched).
            if (object && !ServiceHandle::IsAlive(object)) object.reset();
            if constexpr (IsSceneType<T>) {
                if (object) held.handle = object->HandleBlock();
            }
            held.object = std::move(object);
            return held;
        }
        // Null when empty or when the scene object is destroyed.
        T* Get() const {
            if (!object || !ServiceHandle::IsAlive(object)) return nullptr;
            if constexpr (IsSceneType<T>) {
                if (!handle || !handle->object) return nullptr;
            }
            return object.get();
        }
    };

    struct State {
        std::string path;
        Held reference;
        bool shouldKeepReference = false;
        bool shouldInstantiate = true;
    };

    static ServiceFactory MakeFactory(const std::shared_ptr<State>& state) {
        // Keyed by the shared state: copies of one descriptor remove the service they registered.
        return ServiceFactory::Keyed(state.get(), 0x52554e41u,
                                     [state](IServiceProvider&) { return CreateInstance(*state); });
    }

    static engine::ObjectPtr CreateInstance(State& state) {
        Held source = state.reference;
        if (!source.Get()) {
            // A destroyed reference counts as missing and is replaced by a fresh load.
            source = Held::Of(state.path.empty() ? nullptr : engine::content::ContentManager::Load<T>(state.path));
            if (state.shouldKeepReference) state.reference = source;
        }
        if (!state.shouldInstantiate) return Wrap(source);
        return Copy(source);
    }

    // The object itself as a container object: scene objects through a handle that keeps the
    // shared pointer's owner (a template) alive without owning the object.
    static engine::ObjectPtr Wrap(const Held& held) {
        T* object = held.Get();
        if (!object) return {};
        if constexpr (IsSceneType<T>) {
            if (ServiceHandle::IsNonOwning(held.object)) return engine::ObjectPtr::From(held.object);
            return engine::ObjectPtr::From(SceneServiceHandle(object, held.object));
        } else {
            return engine::ObjectPtr::From(held.object);
        }
    }

    // A new copy made in the current scene; a missing original is the engine's argument error.
    static engine::ObjectPtr Copy(const Held& held) {
        const T* original = held.Get();
        if constexpr (std::is_same_v<T, engine::scene::SceneObject>) {
            return engine::ObjectPtr::From(SceneServiceHandle(&engine::scene::Instantiate(original)));
        } else if constexpr (std::is_base_of_v<engine::scene::Component, T>) {
            return engine::ObjectPtr::From(SceneServiceHandle(&engine::scene::Instantiate<T>(original)));
        } else if constexpr (IsSceneType<T>) {
            throw engine::NotSupportedException("Only scene objects and components can be copied into the scene.");
        } else if constexpr (std::is_copy_constructible_v<T>) {
            if (!original) throw engine::ArgumentException("The Object you want to instantiate is null.", "original");
            return engine::ObjectPtr::From(std::make_shared<T>(*original));
        } else {
            throw engine::NotSupportedException("The asset type cannot be copied.");
        }
    }

    std::shared_ptr<State> state_;
};

struct RunaFluentDescriptorExtensions {
    // A new descriptor on the container, not yet registered.
    template <EngineObject T>
    static RunaFluentDescriptor<T> CreateRunaService(IServiceContainer& container) {
        return RunaFluentDescriptor<T>(container);
    }
};

}  // namespace Modules::Trellon::Ioc
