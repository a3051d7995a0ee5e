/*
 * Runs a scene: it holds the root objects, wakes and enables components, calls them during each
 * frame and takes objects apart again. Attaching a component or activating a tree leads to
 * WakeAndEnable and then MakeLive, which enters the component in the ordered registries that Frame
 * walks. Destroy only queues a target; Sweep, late in the frame, hands it to DestroyImmediate,
 * which runs the callbacks and moves the memory to graveyard_. Frame frees that memory only while
 * depth_ is zero, when no component callback is on the stack.
 */
#include "engine/scene/Runtime.h"

#include <algorithm>

#include "engine/core/base/Clock.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/MainThreadQueue.h"
#include "engine/core/base/Time.h"
#include "engine/scene/ExecutionOrder.h"
#include "engine/scene/Transform.h"

namespace engine::scene {
namespace {

// Runtimes nest like a stack: the constructor saves this pointer in previous_ and the destructor
// puts it back, so they have to be destroyed in reverse order of creation.
Runtime* current = nullptr;

// The list is a function-local static, so it is built on first use and hooks can be added during
// static initialisation. It is shared by all runtimes.
std::vector<std::function<void()>>& PreSceneHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

enum CallbackBit : uint32_t {
    kUpdate = 1u << 0,
    kLateUpdate = 1u << 1,
    kPhysicsStep = 1u << 2,
    kFirstFrame = 1u << 3,
    kPause = 1u << 4,
    kQuit = 1u << 5,
};

// Which callbacks a component's dynamic type overrides: the function a virtual call would reach,
// compared with Component's own. Read through g++'s bound member-pointer conversion; elsewhere
// every callback counts as overridden (correct, only slower).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
using RawCallback = void (*)(Component*);
struct BaseProbe final : Component {};
// Binding the member pointer to an object resolves the virtual call without making it, which gives
// the address of the function that would run.
template <class Pmf>
const void* Target(Component& c, Pmf pmf) {
    return reinterpret_cast<const void*>((RawCallback)(c.*pmf));
}
// The probe overrides nothing, so its targets are Component's own functions and a different
// address means an override. A component that overrides only OnUpdate and OnApplicationPause gets
// 1 | 16 = 17.
uint32_t OverrideMask(Component& c) {
    static BaseProbe probe;
    uint32_t mask = 0;
    auto check = [&](auto pmf, uint32_t bit) {
        if (Target(c, pmf) != Target(probe, pmf)) mask |= bit;
    };
    check(&Component::OnUpdate, kUpdate);
    check(&Component::OnLateUpdate, kLateUpdate);
    check(&Component::OnPhysicsStep, kPhysicsStep);
    check(&Component::OnFirstFrame, kFirstFrame);
    check(&Component::OnApplicationPause, kPause);
    check(&Component::OnApplicationQuit, kQuit);
    return mask;
}
#pragma GCC diagnostic pop
#else
uint32_t OverrideMask(Component&) {
    return ~0u;
}
#endif

}  // namespace

Runtime::CallScope::~CallScope() {
    --rt.depth_;
}

Runtime::Runtime() : previous_(current) {
    current = this;
    Object::ResetInstanceIds();
    // Starts the clock here, so the first untimed Frame() measures from construction and not from
    // zero.
    lastRealSeconds_ = Clock::Current().RealSeconds();
}

Runtime::~Runtime() {
    routines_.StopAll();
    // Keeps depth_ above zero during the whole teardown, so a DestroyImmediate made by a callback
    // cannot free objects this loop still refers to.
    ++depth_;
    while (!roots_.empty()) {
        SceneObject& last = *roots_.back();
        TearDownObject(last);
        // TearDownObject returns early for a root that is already being torn down. Releasing it
        // here makes sure the loop gets shorter and ends.
        if (!roots_.empty() && roots_.back().get() == &last) Bury(ReleaseRoot(last));
    }
    --depth_;
    // Disable and destroy callbacks may have started new routines since the first StopAll.
    routines_.StopAll();
    FlushGraveyard();
    // Restored last, so callbacks and destructors that run above still find this runtime through
    // Current().
    current = previous_;
}

Runtime& Runtime::Current() {
    if (!current) throw InvalidOperationException("There is no scene runtime: create an engine::scene::Runtime first.");
    return *current;
}

Runtime* Runtime::TryCurrent() {
    return current;
}

// ---- objects ---------------------------------------------------------------------------------

SceneObject& Runtime::CreateObject(std::string name) {
    auto object = SceneObject::CreateDetached(std::move(name));
    SceneObject& ref = *object;
    AdoptRoot(std::move(object));
    ActivateTree(ref);
    return ref;
}

// Only links the root into the scene and wakes nothing; CreateObject calls ActivateTree afterwards
// for that.
void Runtime::AdoptRoot(std::unique_ptr<SceneObject> root) {
    root->parent_ = nullptr;
    root->inScene_ = true;
    roots_.push_back(std::move(root));
}

std::unique_ptr<SceneObject> Runtime::ReleaseRoot(SceneObject& root) {
    auto owned = roots_.Take(root);
    if (!owned) return nullptr;
    owned->inScene_ = false;
    return owned;
}

std::vector<SceneObject*> Runtime::Roots() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

SceneObject* Runtime::FindByName(std::string_view name) const {
    const SceneObject* found = nullptr;
    for (const auto& root : roots_)
        if (root->VisitPreOrder(false, [&](const SceneObject& o) {
                if (o.Name() != name) return false;
                found = &o;
                return true;
            }))
            break;
    return const_cast<SceneObject*>(found);
}

// For "A/B/C" the first segment is "A" and "B/C" goes to SceneObject::Find. If several active
// roots are named "A", the next one is tried when the path fails below the first. Only the root
// has to be active; the objects below it are matched by name alone.
SceneObject* Runtime::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != first || !root->ActiveInHierarchy()) continue;
        if (slash == std::string_view::npos) return root.get();
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// ---- lifecycle -------------------------------------------------------------------------------

bool Runtime::IsWakeable(const SceneObject& o) {
    return !o.tearing_ && o.ActiveInHierarchy();
}

// Both values are cached per component. order_ must stay the same while the component is live,
// because Unregister rebuilds the registry key from it.
void Runtime::Prepare(Component& c) {
    c.overrides_ = OverrideMask(c);
    c.order_ = ExecutionOrder::Get(std::type_index(typeid(c)));
}

void Runtime::OnAttached(Component& c) {
    Prepare(c);
    if (IsWakeable(*c.object_)) WakeAndEnable({Ref<Component>(&c)});
}

// Collects the components before any callback runs, so callbacks may change the tree freely. Index
// 0 is the transform, which takes no part in the lifecycle. The stable sort keeps pre-order among
// components of equal order.
void Runtime::ActivateTree(SceneObject& root) {
    if (!IsWakeable(root)) return;
    std::vector<Ref<Component>> list;
    root.VisitPreOrder(false, [&](const SceneObject& o) {
        for (size_t i = 1; i < o.components_.size(); ++i) list.emplace_back(o.components_[i].get());
        return false;
    });
    std::stable_sort(list.begin(), list.end(),
                     [](const Ref<Component>& a, const Ref<Component>& b) { return a->order_ < b->order_; });
    WakeAndEnable(list);
}

// Each component gets OnWake and then OnEnable before the next one is handled. A disabled
// component on an active object is still woken, but does not go live.
void Runtime::WakeAndEnable(const std::vector<Ref<Component>>& components) {
    for (const auto& ref : components) {
        Component* c = ref.Get();
        if (!c || c->tearing_ || !IsWakeable(*c->object_)) continue;
        if (!c->woken_) {
            // Set before the call, so that a callback that activates the tree again cannot wake
            // this component twice.
            c->woken_ = true;
            Call(*c, &Component::OnWake, "OnWake");
        }
        // OnWake may have destroyed the component or deactivated its object, so every condition is
        // read again.
        c = ref.Get();
        if (c && c->enabled_ && !c->live_ && !c->tearing_ && IsWakeable(*c->object_)) MakeLive(*c);
    }
}

// Registers first and calls OnEnable last, so a component that disables itself in OnEnable finds
// its entries in place to be removed. Every activation takes a fresh sequence number: with keys
// (0,1), (0,2) and (0,3), re-enabling the first gives it (0,4) and it now runs last among order 0.
void Runtime::MakeLive(Component& c) {
    c.live_ = true;
    c.liveSeq_ = nextLiveSeq_++;
    const Key key{c.order_, c.liveSeq_};
    if (c.overrides_ & kUpdate) update_.emplace(key, &c);
    if (c.overrides_ & kLateUpdate) lateUpdate_.emplace(key, &c);
    if (c.overrides_ & kPhysicsStep) physicsStep_.emplace(key, &c);
    // The pending flag stops a component that is switched off and on again before its first frame
    // from being queued twice.
    if (!c.started_ && !c.firstFramePending_) {
        c.firstFramePending_ = true;
        firstFrame_.emplace_back(&c);
    }
    Call(c, &Component::OnEnable, "OnEnable");
}

// The versions go up only when an entry was really erased; RunRegistry uses that to tell that its
// iterator may no longer be valid. Returns false for a component that was not live, so OnDisable
// is not called twice.
bool Runtime::Unregister(Component& c) {
    if (!c.live_) return false;
    c.live_ = false;
    const Key key{c.order_, c.liveSeq_};
    if (update_.erase(key)) ++updateVersion_;
    if (lateUpdate_.erase(key)) ++lateVersion_;
    if (physicsStep_.erase(key)) ++physicsVersion_;
    return true;
}

void Runtime::MakeNotLive(Component& c) {
    if (Unregister(c)) Call(c, &Component::OnDisable, "OnDisable");
}

// A component that never got OnWake gets no OnDestroy either, and the flag limits the call to one.
void Runtime::CallDestroy(Component& c) {
    if (!c.woken_ || c.destroyCalled_) return;
    c.destroyCalled_ = true;
    Call(c, &Component::OnDestroy, "OnDestroy");
}

void Runtime::DeactivateTree(SceneObject& root) {
    // Every object below `root` that was active in the hierarchy: components live until now.
    std::vector<Ref<Component>> list;
    SceneObject::VisitFrom(root, false, [&](const SceneObject& o) {
        for (size_t i = 1; i < o.components_.size(); ++i) list.emplace_back(o.components_[i].get());
        return false;
    });
    // Routines of the whole subtree stop before the first OnDisable runs.
    for (const auto& ref : list)
        if (Component* c = ref.Get()) routines_.StopHostedBy(*c);
    for (const auto& ref : list) {
        Component* c = ref.Get();
        // An earlier OnDisable may have switched the object back on, in which case its component
        // stays live.
        if (c && c->live_ && !c->object_->ActiveInHierarchy()) MakeNotLive(*c);
    }
}

// Runs OnDisable, then OnDestroy, then unlinks the component from its object. Setting tearing_
// first turns a nested destroy of the same component into a no-op.
void Runtime::TearDownComponent(Component& c) {
    if (c.tearing_) return;
    if (&c == c.object_->transform_) {
        Log::Error("Destroying the transform component is not permitted. Destroy the object instead.");
        return;
    }
    c.tearing_ = true;
    Ref<Component> ref(&c);
    routines_.StopHostedBy(c);
    MakeNotLive(c);
    // OnDisable may tear down the whole owning object, which invalidates this component and passes
    // it on with the object. The Ref shows that, and the rest is skipped.
    if (ref) CallDestroy(c);
    if (!ref) return;
    routines_.StopHostedBy(c);
    c.Invalidate();
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it == list.end()) return;
    std::unique_ptr<Object> owned = std::move(*it);
    list.erase(it);
    // The component is kept, not deleted, because one of its own methods may still be on the call
    // stack.
    Bury(std::move(owned));
}

// Works in passes over the subtree, inactive objects included: mark everything, then all OnDisable
// calls, then all OnDestroy calls, then invalidate and unlink. No OnDestroy of this pass runs
// while a sibling or child component still waits for its OnDisable.
void Runtime::TearDownObject(SceneObject& object) {
    if (object.tearing_) return;
    std::vector<Ref<SceneObject>> objects;
    SceneObject::VisitFrom(object, true, [&](const SceneObject& o) {
        objects.emplace_back(const_cast<SceneObject*>(&o));
        return false;
    });
    // Disable while the subtree still reads as active, then mark it as going away.
    std::vector<Ref<Component>> components;
    for (const auto& o : objects)
        for (size_t i = 1; i < o->components_.size(); ++i) components.emplace_back(o->components_[i].get());
    // With tearing_ set, IsWakeable refuses these objects, so a component attached to one of them
    // by a callback is not woken. ActiveInHierarchy does not look at this flag and still reads as
    // before.
    for (const auto& o : objects) o->tearing_ = true;
    for (const auto& ref : components)
        if (Component* c = ref.Get()) {
            c->tearing_ = true;
            routines_.StopHostedBy(*c);
        }
    for (const auto& ref : components)
        if (Component* c = ref.Get()) MakeNotLive(*c);
    for (const auto& ref : components)
        if (Component* c = ref.Get()) CallDestroy(*c);
    // A callback may have destroyed an ancestor, and that teardown has then already unlinked this
    // object.
    if (!object.IsAlive()) return;
    // Whatever the callbacks added below the object goes with it, silently.
    SceneObject::VisitFrom(object, true, [&](const SceneObject& o) {
        auto& so = const_cast<SceneObject&>(o);
        for (auto& c : so.components_) {
            routines_.StopHostedBy(*c);
            // A child created by a callback is not marked tearing_, so its components can have
            // gone live. Their raw pointers must leave the registries before the memory is freed.
            Unregister(*c);
            c->Invalidate();
        }
        so.Invalidate();
        return false;
    });
    std::unique_ptr<Object> owned;
    if (SceneObject* parent = object.parent_) {
        owned = parent->children_.Take(object);
        object.parent_ = nullptr;
    } else {
        owned = ReleaseRoot(object);
    }
    if (owned) Bury(std::move(owned));
}

void Runtime::Bury(std::unique_ptr<Object> dead) {
    if (!dead) return;
    graveyard_.push_back(std::move(dead));
}

// Destructors may bury more objects, so each batch is moved out before it is freed and the loop
// runs until nothing new arrives.
void Runtime::FlushGraveyard() {
    while (!graveyard_.empty()) {
        auto batch = std::move(graveyard_);
        graveyard_.clear();
        batch.clear();
    }
}

// ---- destroy ---------------------------------------------------------------------------------

namespace {
// Templates and other detached trees belong to their owner (the content cache), not to the scene.
bool RefuseDetached(Object* target) {
    // A component is judged by the object it sits on. A target that is neither an object nor a
    // component is not refused here.
    const SceneObject* o = dynamic_cast<SceneObject*>(target);
    if (!o)
        if (auto* c = dynamic_cast<Component*>(target)) o = &c->GetSceneObject();
    if (!o || o->IsInScene()) return false;
    Log::Error("Destroying assets is not permitted to avoid data loss: '" + o->Name() + "' is not in the scene.");
    return true;
}
}  // namespace

// The destroying_ flag keeps a second call from queueing the same target again.
void Runtime::Destroy(Object* target) {
    if (!target || !target->IsAlive() || RefuseDetached(target)) return;
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        if (o->destroying_ || o->tearing_) return;
        o->destroying_ = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->destroying_ || c->tearing_) return;
        if (c == c->object_->transform_) {
            Log::Error("Destroying the transform component is not permitted. Destroy the object instead.");
            return;
        }
        c->destroying_ = true;
    }
    destroyQueue_.emplace_back(target);
}

void Runtime::Destroy(Object* target, float seconds) {
    if (!target || !target->IsAlive() || RefuseDetached(target)) return;
    // Written as a negated comparison so that NaN also takes the untimed path, along with zero and
    // negative delays.
    if (!(seconds > 0.f)) return Destroy(target);
    timedDestroys_.emplace(Time::Elapsed() + seconds, Ref<Object>(target));
}

void Runtime::DestroyImmediate(Object* target) {
    // What earlier calls destroyed is freed only now (or at the frame's next safe point), so a
    // reference returned by a call whose callbacks destroyed the object stays readable meanwhile.
    if (depth_ == 0 && !inFrame_) FlushGraveyard();
    if (!target || !target->IsAlive() || RefuseDetached(target)) return;
    CallScope scope(*this);
    if (auto* o = dynamic_cast<SceneObject*>(target))
        TearDownObject(*o);
    else if (auto* c = dynamic_cast<Component*>(target))
        TearDownComponent(*c);
}

// The small tolerance lets a due time that is off by rounding still fire in this frame. Each entry
// is erased before Destroy queues its target, and a target that died earlier reads null and is
// ignored.
void Runtime::RunDueTimedDestroys() {
    const double now = Time::Elapsed() + 1e-9;
    while (!timedDestroys_.empty() && timedDestroys_.begin()->first <= now) {
        Ref<Object> due = timedDestroys_.begin()->second;
        timedDestroys_.erase(timedDestroys_.begin());
        Destroy(due.Get());
    }
}

// The queue is moved out first, so callbacks can add to it while the batch runs. If the round
// limit is hit, what is left stays queued for the next sweep.
void Runtime::Sweep() {
    // A destroy callback may destroy more; those go in this same sweep.
    for (size_t rounds = 0; !destroyQueue_.empty(); ++rounds) {
        if (rounds == 10000) {
            Log::Error("Destroy sweep stopped after 10000 rounds: destroy callbacks keep destroying.");
            break;
        }
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const auto& ref : batch) DestroyImmediate(ref.Get());
    }
}

// ---- persistence and scenes ------------------------------------------------------------------

void Runtime::MarkPersistent(SceneObject& root) {
    if (root.parent_) {
        Log::Warning("MarkPersistent only works for root objects: '" + root.Name() + "' has a parent.");
        return;
    }
    root.persistent_ = true;
}

void Runtime::LoadScene(const std::function<void()>& build) {
    for (SceneObject* root : Roots())
        if (!root->persistent_) DestroyImmediate(root);
    if (!sceneLoaded_) {
        sceneLoaded_ = true;
        // Iterates over a copy, so a hook may add or clear hooks. sceneLoaded_ is already set, so
        // a hook that calls LoadScene does not start the hooks again.
        for (const auto& hook : std::vector(PreSceneHooks())) {
            try {
                hook();
            } catch (const std::exception& e) {
                Log::Exception(e);
            }
        }
    }
    if (build) build();
}

void Runtime::AddPreSceneHook(std::function<void()> hook) {
    PreSceneHooks().push_back(std::move(hook));
}
void Runtime::ClearPreSceneHooks() {
    PreSceneHooks().clear();
}

// ---- application events ----------------------------------------------------------------------

void Runtime::SendToLive(SceneObject& object, const char* callback, const std::function<void(Component&)>& fn) {
    std::vector<Ref<Component>> list;
    for (size_t i = 1; i < object.components_.size(); ++i) list.emplace_back(object.components_[i].get());
    for (const auto& ref : list)
        if (Component* c = ref.Get(); c && c->live_) Invoke(*c, callback, [&] { fn(*c); });
}

// Returns Refs and not pointers because the callers run callbacks between entries, and one
// component may destroy another.
std::vector<Ref<Component>> Runtime::LiveOverriding(uint32_t bit) const {
    std::vector<Ref<Component>> out;
    for (Component* c : FindObjectsOfType<Component>())
        if (c->live_ && (c->overrides_ & bit)) out.emplace_back(c);
    return out;
}

void Runtime::SetPaused(bool paused) {
    // Set before the callbacks, so IsPaused() already gives the new state inside them. The
    // callbacks go out even if the value did not change.
    paused_ = paused;
    for (const auto& ref : LiveOverriding(kPause))
        if (Component* c = ref.Get(); c && c->live_)
            Invoke(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Runtime::Quit() {
    quitting_ = true;
    for (const auto& ref : LiveOverriding(kQuit))
        if (Component* c = ref.Get(); c && c->live_) Call(*c, &Component::OnApplicationQuit, "OnApplicationQuit");
}

// ---- the frame -------------------------------------------------------------------------------

void Runtime::LogCallbackError(Component& c, const char* callback, const std::string& what) {
    Log::Error("Exception in " + TypeName(typeid(c)) + "." + callback + " on '" + c.object_->Name() + "': " + what);
}

void Runtime::Call(Component& c, void (Component::*fn)(), const char* name) {
    Invoke(c, name, [&] { (c.*fn)(); });
}

// Walks the entries in key order while callbacks may remove some. With keys (0,1), (0,2) and
// (0,3), if the component at (0,2) is destroyed during its own call, the version changes and
// upper_bound finds (0,3), without touching the erased iterator.
void Runtime::RunRegistry(Registry& registry, uint64_t& version, void (Component::*fn)(), const char* name) {
    if (registry.empty()) return;
    auto it = registry.begin();
    while (it != registry.end()) {
        const Key key = it->first;
        Component* c = it->second;
        const uint64_t before = version;
        // A component that is live but has not had its first frame is skipped. Physics steps come
        // before RunFirstFrames, so a new component gets none until the following frame at the
        // earliest.
        if (c->started_) Call(*c, fn, name);
        // An erase may have taken this entry; insertions never move others.
        it = version == before ? std::next(it) : registry.upper_bound(key);
    }
}

// Loops until the queue is empty, so a component enabled by an OnFirstFrame gets its own before
// the updates of this frame. Orders 5, 0, 5 run as 0, 5, 5, with ties kept in queue order.
void Runtime::RunFirstFrames() {
    while (!firstFrame_.empty()) {
        std::vector<std::pair<int, Ref<Component>>> batch;
        for (auto& ref : firstFrame_)
            if (Component* c = ref.Get()) batch.emplace_back(c->order_, std::move(ref));
        firstFrame_.clear();
        std::stable_sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [order, ref] : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            c->firstFramePending_ = false;
            if (c->started_ || !c->live_ || c->IsDestroying()) continue;  // re-queued when enabled again
            // Set even without an OnFirstFrame override, because RunRegistry calls only started
            // components.
            c->started_ = true;
            if (c->overrides_ & kFirstFrame) Call(*c, &Component::OnFirstFrame, "OnFirstFrame");
        }
    }
}

void Runtime::Frame() {
    const double now = Clock::Current().RealSeconds();
    const double raw = now - lastRealSeconds_;
    Frame(static_cast<float>(raw));
}

// Runs one frame in fixed order: main queue, input, physics steps, first frames, updates,
// routines, tweens and animation, late updates, destroys, render. lastRealSeconds_ is set here, so
// both overloads can be mixed without counting time twice.
void Runtime::Frame(float rawDelta) {
    if (inFrame_) throw InvalidOperationException("Runtime::Frame called inside a frame.");
    inFrame_ = true;
    lastRealSeconds_ = Clock::Current().RealSeconds();
    // Clears inFrame_ on every way out, so an exception that escapes a frame does not block the
    // next one.
    struct FrameGuard {
        Runtime& rt;
        ~FrameGuard() { rt.inFrame_ = false; }
    } guard{*this};
    auto safePoint = [this] {
        // depth_ is above zero when the frame was itself started from a component callback;
        // nothing may be freed then.
        if (depth_ == 0) FlushGraveyard();
    };

    safePoint();
    Time::Loop::BeginFrame(rawDelta);
    MainThreadQueue::Drain();
    safePoint();
    FrameHooks::Run(FramePhase::AfterMainQueue);
    FrameHooks::Run(FramePhase::Input);
    safePoint();

    // Carries unused time over to later frames. With a step of 0.02 and a delta of 0.05, two steps
    // run and 0.01 remains; the next 0.05 makes 0.06 and gives three. The 1e-6 accepts a sum just
    // short of a step, which can leave the rest slightly negative, hence the reset after the loop.
    fixedAccumulator_ += Time::DeltaTime();
    const double fixed = Time::FixedDeltaTime();
    while (fixedAccumulator_ + 1e-6 >= fixed) {
        Time::Loop::BeginFixedStep();
        RunRegistry(physicsStep_, physicsVersion_, &Component::OnPhysicsStep, "OnPhysicsStep");
        FrameHooks::Run(FramePhase::FixedSimulate);
        Time::Loop::EndFixedStep();
        fixedAccumulator_ -= fixed;
        safePoint();
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    RunFirstFrames();
    safePoint();
    RunRegistry(update_, updateVersion_, &Component::OnUpdate, "OnUpdate");
    safePoint();
    routines_.Step();
    safePoint();
    FrameHooks::Run(FramePhase::Tweens);
    FrameHooks::Run(FramePhase::Animation);
    safePoint();
    RunRegistry(lateUpdate_, lateVersion_, &Component::OnLateUpdate, "OnLateUpdate");
    FrameHooks::Run(FramePhase::LateTweens);
    FrameHooks::Run(FramePhase::EndOfFrame);
    safePoint();
    // Timed destroys only join the queue, so they must run before Sweep to go in this frame. Both
    // come before Render, whose hooks then find the swept objects gone.
    RunDueTimedDestroys();
    Sweep();
    safePoint();
    FrameHooks::Run(FramePhase::Render);
}

}  // namespace engine::scene
