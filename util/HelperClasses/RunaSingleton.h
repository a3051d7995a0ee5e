#pragma once
// The bookkeeping behind SingletonScenelet<T>: per concrete T, the registered instance, how many
// instances are awake, and the latch set once the last one is destroyed. It never searches the
// scene for a T: an instance is known because it registered on waking or because it was created
// here. The state lives for one run (engine::Systems), so a fresh test world starts clean.
#include <string>

#include "engine/core/base/FrameHooks.h"
#include "engine/scene/Scene.h"
#include "util/Debug/CustomDebug.h"
#include "util/HelperClasses/TypeNames.h"

namespace Modules::General::HelperClasses::InternalSingleton {

// The persistent root under which auto-created singletons live: the active object of that name,
// or a new one marked to survive scene loads.
engine::scene::Transform& FindOrCreateAutoCreateRoot(const std::string& name);

template <class T>
class RunaSingleton {
public:
    static inline const std::string autocreateRooName = "AutoSingletons";

    // The registered instance when alive; otherwise, with autoCreate and before the latch, a new
    // object named after T under the root. The result (possibly null) becomes the registered one.
    static T* GetSingleton(bool autoCreate) {
        State& s = GetState();
        if (T* alive = s.instanceT.Get()) return alive;
        T* result = nullptr;
        if (autoCreate && !s.destroySingletonCalled) {
            engine::scene::SceneObject& created = engine::scene::SceneObject::Create(TypeName());
            created.AddComponent<T>();  // wakes here and normally registers
            created.GetTransform().SetParent(&AutocreateRoot());
            CustomDebug::LogWarning("Create singleton : " + TypeName());
            result = created.GetComponent<T>();
            if (!result) CustomDebug::LogError("Auto created object does not have component " + TypeName());
        }
        GetState().instanceT = result;
        return result;
    }

    static void InternalAwake(T& instance) {
        State& s = GetState();
        ++s.globalInstanceCount;
        if (s.globalInstanceCount > 1) {
            CustomDebug::LogWarning("More than one awake of SingletonScenelet " + TypeName());
            return;
        }
        s.instanceT = &instance;
    }

    // The count belongs to the type: which instance goes away is not checked.
    static void InternalDestroy() {
        State& s = GetState();
        if (s.globalInstanceCount <= 0) {
            CustomDebug::LogWarning("More than one destroy of SingletonScenelet " + TypeName());
            return;
        }
        if (--s.globalInstanceCount > 0) return;
        s.destroySingletonCalled = true;
        s.instanceT.Reset();
    }

    static bool HasFoundInstance() { return GetState().instanceT.IsAlive(); }

    static engine::scene::Transform& AutocreateRoot() {
        State& s = GetState();
        if (engine::scene::Transform* root = s.autoCreateRoot.Get()) return *root;
        engine::scene::Transform& root = FindOrCreateAutoCreateRoot(autocreateRooName);
        s.autoCreateRoot = &root;
        return root;
    }

    static const std::string& TypeName() { return SimpleTypeName<T>(); }

    // For tests and tools.
    static int GlobalInstanceCount() { return GetState().globalInstanceCount; }
    static bool IsDestroySingletonCalled() { return GetState().destroySingletonCalled; }

private:
    struct State {
        engine::Ref<T> instanceT;
        int globalInstanceCount = 0;
        bool destroySingletonCalled = false;  // never cleared for the rest of the run
        engine::Ref<engine::scene::Transform> autoCreateRoot;
    };
    static State& GetState() { return engine::Systems::Get<State>(); }
};

}  // namespace Modules::General::HelperClasses::InternalSingleton
