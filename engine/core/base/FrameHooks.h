#pragma once
// Points in the frame loop where engine modules below or beside the scene plug in their
// per-frame work (web progress, input, physics, tweens, animators, rendering). The scene's
// loop runs each phase's hooks in (order, registration) order.
#include <cstdint>
#include <functional>

namespace engine {

enum class FramePhase {
    AfterMainQueue,  // after the main-thread queue drained: web progress
    Input,           // device input, then UI event dispatch
    FixedSimulate,   // once per fixed step, after the physics-step callbacks: simulate, triggers
    Tweens,          // tweens with normal update
    Animation,       // animators, legacy animations, particles
    LateTweens,      // tweens with late update, after late updates
    EndOfFrame,      // before timed destroys and the destroy sweep
    Render,
};

using HookId = uint64_t;

class FrameHooks {
public:
    static HookId Add(FramePhase phase, int order, std::function<void()> fn);
    static void Remove(HookId id);
    // Runs the phase's hooks; an exception from a hook is logged and the rest still run.
    static void Run(FramePhase phase);
    static size_t Count(FramePhase phase);
    static void Clear();
};

// Per-run engine systems (tween manager, physics worlds, web client...). Get<T>() creates T on
// first use; T's constructor typically adds its frame hooks and its destructor removes them.
// Reset() destroys every system, newest first: a test world starts from nothing.
class Systems {
public:
    template <class T>
    static T& Get() {
        if (void* p = Find(Key<T>())) return *static_cast<T*>(p);
        T* created = new T();
        Store(Key<T>(), created, [](void* p) { delete static_cast<T*>(p); });
        return *created;
    }
    template <class T>
    static T* TryGet() {
        return static_cast<T*>(Find(Key<T>()));
    }
    static void Reset();

private:
    template <class T>
    static const void* Key() {
        static const char key = 0;
        return &key;
    }
    static void* Find(const void* key);
    static void Store(const void* key, void* instance, void (*deleter)(void*));
};

}  // namespace engine
