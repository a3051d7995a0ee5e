#pragma once
// The scene runtime: one per run (a test makes a fresh one through engine::testing::World).
// It owns the scene roots, drives the frame loop and the lifecycle, keeps the destroy queue,
// timed destroys and routines. Runtime::Current() is the one made last and still alive.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/ChildList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace engine::scene {

class Runtime {
public:
    Runtime();
    // Destroys every object (disable, then destroy callbacks), persistent ones included.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime; throws InvalidOperationException when there is none.
    static Runtime& Current();
    static Runtime* TryCurrent();

    // One frame that lasted `rawDelta` seconds (clamped to Time's maximum delta).
    void Frame(float rawDelta);
    // One frame timed on the current clock since the previous one.
    void Frame();
    bool IsInFrame() const { return inFrame_; }
    bool IsPlaying() const { return true; }

    SceneObject& CreateObject(std::string name = "New Object");
    // Scene roots in the order they became roots.
    std::vector<SceneObject*> Roots() const;
    // First active object with this name (roots by creation, pre-order).
    SceneObject* FindByName(std::string_view name) const;
    // "Root/Child/Grandchild": the first segment names an active root.
    SceneObject* Find(std::string_view path) const;
    // Components of active objects: roots in creation order, each tree in pre-order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        for (const auto& root : roots_)
            if (root->VisitPreOrder(includeInactive,
                                    [&](const SceneObject& o) { return (found = o.GetComponent<T>()) != nullptr; }))
                break;
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots_)
            root->VisitPreOrder(includeInactive, [&](const SceneObject& o) {
                o.CollectOwn(out);
                return false;
            });
        return out;
    }

    // Deferred to the end-of-frame sweep; the target stays alive and usable until then.
    void Destroy(Object* target);
    // After `seconds` of scaled time, then the sweep.
    void Destroy(Object* target, float seconds);
    // Callbacks now; safe inside callbacks and iterations. Refs read null at once; the memory is
    // freed later (at the frame's next safe point or the next DestroyImmediate outside callbacks).
    void DestroyImmediate(Object* target);

    // Keeps a root object across scene loads.
    void MarkPersistent(SceneObject& root);
    // Destroys the non-persistent roots, runs the pre-scene hooks the first time, then `build`.
    void LoadScene(const std::function<void()>& build = {});
    // Runs before the first scene is built (content mappings and the like).
    static void AddPreSceneHook(std::function<void()> hook);
    static void ClearPreSceneHooks();

    // OnApplicationPause(paused) to every live component; OnApplicationQuit likewise.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }
    void Quit();
    bool IsQuitting() const { return quitting_; }

    RoutineRunner& Routines() { return routines_; }

    // Runs `fn` as a callback of `component`: an escaping exception is logged naming the object
    // and component and the caller goes on. Physics and UI modules dispatch their callbacks with it.
    template <class F>
    void Invoke(Component& component, const char* callback, F&& fn) {
        CallScope scope(*this);
        try {
            fn();
        } catch (const std::exception& e) {
            LogCallbackError(component, callback, e.what());
        } catch (...) {
            LogCallbackError(component, callback, "unknown exception");
        }
    }
    // Sends a callback to every live component of `object` that overrides it (triggers, collisions).
    void SendToLive(SceneObject& object, const char* callback, const std::function<void(Component&)>& fn);

    // Counts for tests and tools.
    size_t UpdateCount() const { return update_.size(); }
    size_t PendingDestroyCount() const { return destroyQueue_.size(); }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend class Instantiator;

    using Key = std::pair<int, uint64_t>;
    using Registry = std::map<Key, Component*>;

    struct CallScope {
        explicit CallScope(Runtime& r) : rt(r) { ++rt.depth_; }
        ~CallScope();
        Runtime& rt;
    };

    // Lifecycle, driven by SceneObject and Component.
    void Prepare(Component& c);
    void OnAttached(Component& c);
    void ActivateTree(SceneObject& root);
    void DeactivateTree(SceneObject& root);
    void WakeAndEnable(const std::vector<Ref<Component>>& components);
    void MakeLive(Component& c);
    void MakeNotLive(Component& c);
    bool Unregister(Component& c);
    void CallDestroy(Component& c);
    std::vector<Ref<Component>> LiveOverriding(uint32_t bit) const;
    void TearDownObject(SceneObject& object);
    void TearDownComponent(Component& c);
    void Bury(std::unique_ptr<Object> dead);
    void FlushGraveyard();
    void AdoptRoot(std::unique_ptr<SceneObject> root);
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject& root);

    void Call(Component& c, void (Component::*fn)(), const char* name);
    void RunRegistry(Registry& registry, uint64_t& version, void (Component::*fn)(), const char* name);
    void RunFirstFrames();
    void RunDueTimedDestroys();
    void Sweep();
    void LogCallbackError(Component& c, const char* callback, const std::string& what);
    static bool IsWakeable(const SceneObject& o);

    ChildList roots_;
    Registry update_, lateUpdate_, physicsStep_;
    uint64_t updateVersion_ = 0, lateVersion_ = 0, physicsVersion_ = 0;
    std::vector<Ref<Component>> firstFrame_;
    std::vector<Ref<Object>> destroyQueue_;
    std::multimap<double, Ref<Object>> timedDestroys_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    RoutineRunner routines_;
    uint64_t nextLiveSeq_ = 1;
    double fixedAccumulator_ = 0.0;
    double lastRealSeconds_ = 0.0;
    int depth_ = 0;
    bool inFrame_ = false;
    bool paused_ = false;
    bool quitting_ = false;
    bool sceneLoaded_ = false;
    Runtime* previous_ = nullptr;
};

}  // namespace engine::scene
