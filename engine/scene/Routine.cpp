/*
 * Runs coroutines in steps spread over frames, each held as an entry under a rising id. Start
 * takes over the coroutine frame and runs it at once; a co_await stores a wait in the promise, and
 * Step later tests that wait and calls Resume, which hands a completed routine to Finish. A nested
 * routine remembers its parent, so its end can resume the parent directly. Finish and Stop take an
 * entry out of the map before destroying its frame, so code run by that destruction finds the id
 * gone.
 */
#include "engine/scene/Routine.h"

#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/scene/Runtime.h"

namespace engine::scene {
namespace {
// With a deadline of 2.0, an elapsed 1.9999995 already counts, so rounding does not cost an extra
// frame.
constexpr double kTimeSlack = 1e-6;  // float frame times summed in double

detail::RoutineWait WaitForChild(uint64_t child) {
    detail::RoutineWait w;
    w.kind = detail::RoutineWait::Kind::Child;
    w.child = child;
    w.frame = Time::FrameCount();
    return w;
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Returning false lets the parent carry on at once: its host is gone, the start was refused, or
// the child ended within its first step.
bool Routine::Awaiter::await_suspend(Handle parent) {
    RoutineRunner& runner = *parent.promise().runner;
    auto it = runner.entries_.find(parent.promise().id);
    Component* host = it == runner.entries_.end() ? nullptr : it->second.host.Get();
    if (!host) {
        child.destroy();
        return false;
    }
    const RoutineHandle started = runner.Start(*host, Routine(child), parent.promise().id);
    if (!runner.IsRunning(started.Id())) return false;  // done within its first step
    childId = started.Id();
    parent.promise().wait = WaitForChild(childId);
    return true;
}

bool RoutineHandle::IsRunning() const {
    Runtime* rt = Runtime::TryCurrent();
    return id_ != 0 && rt && rt->Routines().IsRunning(id_);
}

// The waiter is not recorded as a parent, so Finish does not resume it; Step does. If routine 5
// waits for 2, it can go on in the same pass that ends 2; if 2 waits for 5, it goes on in the next
// pass.
void RoutineHandle::await_suspend(Routine::Handle waiting) const {
    waiting.promise().wait = WaitForChild(id_);
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    wait.frame = Time::FrameCount();
    h.promise().wait = std::move(wait);
}

namespace {
detail::WaitAwaiter MakeWait(detail::RoutineWait::Kind kind, double until = 0.0, std::function<bool()> predicate = {}) {
    detail::WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.until = until;
    a.wait.predicate = std::move(predicate);
    return a;
}
}  // namespace

detail::WaitAwaiter NextFrame() {
    return MakeWait(detail::RoutineWait::Kind::NextFrame);
}

detail::WaitAwaiter WaitSeconds(float seconds) {
    // The deadline is fixed when this is called: at 12.0 elapsed, 1.5 seconds gives 13.5.
    return MakeWait(detail::RoutineWait::Kind::ScaledUntil, Time::Elapsed() + seconds);
}

detail::WaitAwaiter WaitSecondsRealtime(float seconds) {
    return MakeWait(detail::RoutineWait::Kind::UnscaledUntil, Time::UnscaledElapsed() + seconds);
}

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return MakeWait(detail::RoutineWait::Kind::Predicate, 0.0, std::move(predicate));
}

detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

RoutineRunner::~RoutineRunner() {
    StopAll();
}

RoutineRunner& RoutineRunner::Current() {
    return Runtime::Current().Routines();
}

RoutineHandle RoutineRunner::Start(Component& host, Routine routine, uint64_t parent) {
    // From here the runner owns the frame, so the refusal below has to destroy it.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!host.IsAlive() || host.tearing_ || !host.GetSceneObject().ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the object '" + host.Name() + "' is inactive!");
        h.destroy();
        return {};
    }
    const uint64_t id = nextId_++;
    h.promise().id = id;
    h.promise().runner = this;
    // The entry must exist before the first step, because a nested co_await looks up its host by
    // id.
    entries_.emplace(id, Entry{h, Ref<Component>(&host), &host, parent});
    Resume(id);
    return RoutineHandle(id);
}

void RoutineRunner::Resume(uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    Routine::Handle h = it->second.handle;
    // While this is set, Stop only flags the entry, so it is still in the map when the body
    // returns.
    it->second.running = true;
    h.promise().wait = {};
    h.resume();
    it = entries_.find(id);  // the body may have started or stopped others
    it->second.running = false;
    if (h.done() || it->second.stopRequested) Finish(id);
}

void RoutineRunner::Finish(uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    Entry e = std::move(it->second);
    entries_.erase(it);
    // A routine's exception ends here in the log; a waiting parent resumes as after a normal end.
    if (e.handle.promise().error) {
        try {
            std::rethrow_exception(e.handle.promise().error);
        } catch (const std::exception& ex) {
            const std::string where =
                e.host ? TypeName(typeid(*e.host.Get())) + " on '" + e.host->Name() + "'" : "a destroyed host";
            Log::Error("Exception in a routine of " + where + ": " + ex.what());
        } catch (...) {
            Log::Error("Unknown exception in a routine.");
        }
    }
    const bool stopped = e.stopRequested;
    e.handle.destroy();
    // After a stop the parent is not resumed from here; a later Step finds its child gone.
    if (stopped || !e.parent) return;
    auto p = entries_.find(e.parent);
    // A running parent is still inside Awaiter::await_suspend, which sees that the child has ended
    // and continues the parent itself.
    if (p == entries_.end() || p->second.running) return;
    const auto& wait = p->second.handle.promise().wait;
    if (wait.kind == detail::RoutineWait::Kind::Child && wait.child == id) Resume(e.parent);
}

void RoutineRunner::Stop(uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    if (it->second.running) {
        // A coroutine cannot be destroyed while its body executes, so Resume finishes it at the
        // next suspension.
        it->second.stopRequested = true;
        return;
    }
    std::vector<uint64_t> children;
    for (const auto& [cid, e] : entries_)
        if (e.parent == id) children.push_back(cid);
    Routine::Handle h = it->second.handle;
    entries_.erase(it);
    h.destroy();
    for (uint64_t c : children) Stop(c);
}

// Matches on the raw address, since the entry's Ref reads null once the host is invalidated.
void RoutineRunner::StopHostedBy(const Component& host) {
    std::vector<uint64_t> ids;
    for (const auto& [id, e] : entries_)
        if (e.hostKey == &host) ids.push_back(id);
    for (uint64_t id : ids) Stop(id);
}

void RoutineRunner::StopAll() {
    std::vector<uint64_t> ids;
    for (const auto& [id, e] : entries_) ids.push_back(id);
    for (uint64_t id : ids) Stop(id);
}

bool RoutineRunner::IsReady(const Entry& e) const {
    const auto& w = e.handle.promise().wait;
    using Kind = detail::RoutineWait::Kind;
    // A child wait skips the frame test below, so the waiter can go on in the frame the child
    // ended.
    if (w.kind == Kind::Child) return !IsRunning(w.child);
    // A wait begun in frame 10 is first tested in frame 11, even for WaitSeconds(0).
    if (Time::FrameCount() <= w.frame) return false;
    switch (w.kind) {
        case Kind::ScaledUntil:
            return Time::Elapsed() + kTimeSlack >= w.until;
        case Kind::UnscaledUntil:
            return Time::UnscaledElapsed() + kTimeSlack >= w.until;
        case Kind::Predicate:
            return !w.predicate || w.predicate();
        default:
            return true;
    }
}

void RoutineRunner::Step() {
    if (entries_.empty()) return;
    uint64_t last = 0;
    // Looked up afresh each time, because Resume and Stop can erase this entry or others. With ids
    // 3 and 5, if 3 stops 5, upper_bound(3) gives the end and the pass is over.
    for (auto it = entries_.upper_bound(last); it != entries_.end(); it = entries_.upper_bound(last)) {
        last = it->first;
        Entry& e = it->second;
        if (e.running) continue;
        if (!e.host) {
            Stop(last);
            continue;
        }
        bool ready = false;
        try {
            ready = IsReady(e);
        } catch (const std::exception& ex) {
            Log::Error("Exception in a routine's wait condition on '" + e.host->Name() + "': " + ex.what());
            // A throwing predicate would throw again on each pass, so its routine is ended and the
            // others still get their turn.
            Stop(last);
            continue;
        }
        if (ready) Resume(last);
    }
}

}  // namespace engine::scene
