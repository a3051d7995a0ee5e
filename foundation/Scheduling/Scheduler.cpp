/*
 * Runs timed callbacks from a per-frame list and finds or creates the shared scheduler. New tasks
 * wait in addList and unwanted ones are noted in removeList; Tick merges both into the active list
 * before it calls anything, so callbacks can schedule and unschedule freely. The mutex covers
 * addList alone. Instance and InstanceIfExist share one cached slot, which also tracks whether a
 * scheduler component has been destroyed.
 */
#include "foundation/Scheduling/Scheduler.h"

#include <algorithm>

#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Time.h"
#include "foundation/General/Services.h"

namespace Modules::General {

using Abstraction::IScheduler;

ENGINE_REGISTER_TYPE(Scheduler) {
    r.Name("Modules.General.Scheduler")
        .Base<engine::scene::Component>()
        .Interface<IScheduler>()
        .StartUp<IScheduler>(-250);
}

namespace {
struct InstanceSlot {
    std::shared_ptr<IScheduler> instance;
    engine::Ref<Scheduler> component;  // set when the instance is a scheduler component
    // Tells a service that never was a component from a component since destroyed, as the
    // reference above is null in both cases.
    bool isComponent = false;
};

// The scene owns a scheduler component; the shared handle only points at it.
std::shared_ptr<IScheduler> Borrow(Scheduler& scheduler) {
    // The empty deleter stops the last handle from deleting a component the scene owns. A held
    // handle therefore does not keep the scheduler alive.
    return std::shared_ptr<IScheduler>(static_cast<IScheduler*>(&scheduler), [](IScheduler*) {});
}

void Cache(InstanceSlot& slot, std::shared_ptr<IScheduler> instance) {
    slot.instance = std::move(instance);
    auto* component = dynamic_cast<Scheduler*>(slot.instance.get());
    slot.isComponent = component != nullptr;
    slot.component = component;
}

// Both parts must match, so one callback can be scheduled separately for two targets.
bool Matches(const SchedulerTask& task, const SchedulerTarget& target, const IScheduler::Callback& selector) {
    return task.Target == target && task.Method == selector;
}
}  // namespace

std::shared_ptr<IScheduler> Scheduler::Instance() {
    InstanceSlot& slot = engine::Systems::Get<InstanceSlot>();
    const bool componentDied = slot.isComponent && !slot.component;
    if (slot.instance && !componentDied) return slot.instance;
    slot.instance.reset();
    // The services are asked only when no cached component has died; after such a death a new
    // object is made directly.
    if (!componentDied) {
        if (auto registered = Services::GetService<IScheduler>()) {
            Cache(slot, registered);
            return slot.instance;
        }
    }
    engine::scene::SceneObject& object = engine::scene::SceneObject::Create("Scheduler");
    engine::scene::Runtime::Current().MarkPersistent(object);
    Scheduler& created = object.AddComponent<Scheduler>();
    Cache(slot, Borrow(created));
    return slot.instance;
}

std::shared_ptr<IScheduler> Scheduler::InstanceIfExist() {
    InstanceSlot* slot = engine::Systems::TryGet<InstanceSlot>();
    // A borrowed handle stays non-null after its component is destroyed, so the tracked reference
    // has to be checked first.
    if (!slot || (slot->isComponent && !slot->component)) return nullptr;
    return slot->instance;
}

Scheduler::Scheduler() {
    engine::scene::ExecutionOrder::Set<Scheduler>(engine::scene::ExecutionOrder::First);
}

// A copy (from a template) starts with no tasks.
Scheduler::Scheduler(const Scheduler& other) : Cloneable<Scheduler>(other), IScheduler() {}

size_t Scheduler::PendingAddCount() const {
    std::lock_guard lock(addListLock);
    return addList.size();
}

// Visits active and waiting tasks alike, so a task added this frame can already be paused, changed
// or unscheduled.
template <class F>
void Scheduler::ForEachTask(F&& fn) {
    for (const auto& task : schedulers) fn(task);
    // The lock is held while fn runs and std::mutex is not recursive, so fn must not call anything
    // that takes addListLock.
    std::lock_guard lock(addListLock);
    for (const auto& task : addList) fn(task);
}

// Only notes the task. One unscheduled by an earlier callback in the same update can still fire if
// due, and leaves at the next Tick.
void Scheduler::MarkForRemoval(const SchedulerTaskPtr& task) {
    removeList.push_back(task);
}

// A match changes only the interval and the elapsed time; the matched task keeps its own time mode
// and AutoRemove setting.
void Scheduler::ScheduleMethod(SchedulerTarget target, Callback selector, float pInterval,
                               bool isNeedUnscaledDeltaTime) {
    bool matched = false;
    ForEachTask([&](const SchedulerTaskPtr& task) {
        if (!Matches(*task, target, selector)) return;
        matched = true;
        // A task unscheduled earlier in this frame stays marked: the next update still removes it.
        task->Interval = pInterval;
        // A task with interval 0 never has time subtracted, so its Elapsed keeps growing. Without
        // this reset, a new interval would start with a run of overdue calls.
        task->Elapsed = 0.0f;
    });
    if (matched) return;
    auto task = std::make_shared<SchedulerTask>(std::move(target), std::move(selector), pInterval,
                                                isNeedUnscaledDeltaTime, false);
    std::lock_guard lock(addListLock);
    addList.push_back(std::move(task));
}

void Scheduler::ScheduleMethod(SchedulerTarget target, Callback selector) {
    // An interval of 0 is never greater than the elapsed time, so the task is due every frame.
    ScheduleMethod(std::move(target), std::move(selector), 0.0f, false);
}

SchedulerTaskPtr Scheduler::CallMethodWithDelay(SchedulerTarget target, Callback selector, float delay,
                                                bool isNeedUnscaledDeltaTime) {
    auto task =
        std::make_shared<SchedulerTask>(std::move(target), std::move(selector), delay, isNeedUnscaledDeltaTime, true);
    // This method touches only addList, under its lock, which is what allows calls from other
    // threads. ScheduleMethod also walks the active list, which has no lock.
    std::lock_guard lock(addListLock);
    addList.push_back(task);
    return task;
}

void Scheduler::UnscheduleAllMethodForTarget(SchedulerTarget target) {
    ForEachTask([&](const SchedulerTaskPtr& task) {
        if (task->Target == target) MarkForRemoval(task);
    });
}

void Scheduler::UnscheduleMethod(SchedulerTarget target, Callback selector) {
    ForEachTask([&](const SchedulerTaskPtr& task) {
        if (Matches(*task, target, selector)) MarkForRemoval(task);
    });
}

void Scheduler::UnscheduleTask(const SchedulerTaskPtr& task) {
    if (task) MarkForRemoval(task);
}

void Scheduler::PauseMethod(SchedulerTarget target, Callback selector) {
    ForEachTask([&](const SchedulerTaskPtr& task) {
        if (Matches(*task, target, selector)) task->Paused = true;
    });
}

void Scheduler::UnpauseMethod(SchedulerTarget target, Callback selector) {
    ForEachTask([&](const SchedulerTaskPtr& task) {
        if (Matches(*task, target, selector)) task->Paused = false;
    });
}

void Scheduler::PauseAllMethodForTarget(SchedulerTarget target) {
    ForEachTask([&](const SchedulerTaskPtr& task) {
        if (task->Target == target) task->Paused = true;
    });
}

void Scheduler::UnpauseAllMethodForTarget(SchedulerTarget target) {
    ForEachTask([&](const SchedulerTaskPtr& task) {
        if (task->Target == target) task->Paused = false;
    });
}

void Scheduler::Tick(float scaledDeltaTime, float unscaledDeltaTime) {
    {
        // Additions are merged before removals, so a task scheduled and unscheduled between two
        // updates is found and dropped without firing. The inner scope releases the lock before
        // callbacks run, since they may schedule tasks themselves.
        std::lock_guard lock(addListLock);
        schedulers.insert(schedulers.end(), addList.begin(), addList.end());
        addList.clear();
    }
    if (!removeList.empty()) {
        for (const auto& task : removeList) {
            // A task can be marked twice, for example a one-shot that unschedules itself; the
            // second search finds nothing and is skipped. Erasing keeps the remaining tasks in
            // their firing order.
            auto it = std::find(schedulers.begin(), schedulers.end(), task);
            if (it != schedulers.end()) schedulers.erase(it);
        }
        removeList.clear();
    }

    // Callbacks only add to addList and removeList, so the active list keeps its shape meanwhile. A
    // callback's exception ends this update (the frame loop logs it); every task it already marked,
    // the one that threw included, is in removeList, so the lists stay consistent.
    const size_t count = schedulers.size();
    for (size_t i = 0; i < count; ++i) {
        const SchedulerTaskPtr task = schedulers[i];
        // A null target is skipped but not marked, so its task stays listed until it is
        // unscheduled.
        if (task->Target.IsNull()) continue;
        if (!task->Target.IsAlive()) {
            MarkForRemoval(task);  // its target was destroyed: the task goes with it, uncalled
            continue;
        }
        // This comes after the target check, so paused tasks of dead targets are still removed. A
        // paused task gains no time and resumes with the wait it had left.
        if (!task->Method || task->Paused) continue;
        task->Elapsed += task->IsNeedUnscaledDeltaTime ? unscaledDeltaTime : scaledDeltaTime;
        if (task->Interval > task->Elapsed) continue;
        // The excess is carried over to keep the average rate. With interval 1, a frame of 3.5
        // seconds fires once and leaves 2.5, so the next two frames fire as well.
        task->Elapsed -= task->Interval;
        // Marked before the call, because an exception from the callback would skip a later mark
        // and let the one-shot fire again.
        if (task->AutoRemove) MarkForRemoval(task);
        task->Method();
    }
}

void Scheduler::OnUpdate() {
    Tick(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
}

}  // namespace Modules::General
