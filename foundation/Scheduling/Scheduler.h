#pragma once
// The scheduler component: runs its task list first in every frame's updates. Tasks added during a
// frame (also from other threads) join in the next frame; unscheduled and fired one-shot tasks leave
// at the next frame (scheduling one again meanwhile only updates it). A throwing callback ends the
// frame's update: the tasks after it tick in the next frame.
// Started by the start-up queue (order -250, bound to IScheduler); reached through Instance().
#include <memory>
#include <mutex>
#include <vector>

#include "engine/scene/Scene.h"
#include "foundation/Scheduling/IScheduler.h"

namespace Modules::General {

class Scheduler : public engine::scene::Cloneable<Scheduler>, public Abstraction::IScheduler {
public:
    // The cached scheduler, else the registered one, else a new persistent object "Scheduler".
    static std::shared_ptr<Abstraction::IScheduler> Instance();
    // The cached scheduler or null; never looks up or creates one.
    static std::shared_ptr<Abstraction::IScheduler> InstanceIfExist();

    Scheduler();
    // Kept: a copy skips the default constructor's execution-order set-up.
    Scheduler(const Scheduler& other);

    void ScheduleMethod(SchedulerTarget target, Callback selector, float pInterval,
                        bool isNeedUnscaledDeltaTime) override;
    void ScheduleMethod(SchedulerTarget target, Callback selector) override;
    SchedulerTaskPtr CallMethodWithDelay(SchedulerTarget target, Callback selector, float delay,
                                         bool isNeedUnscaledDeltaTime) override;
    void UnscheduleAllMethodForTarget(SchedulerTarget target) override;
    void UnscheduleMethod(SchedulerTarget target, Callback selector) override;
    void UnscheduleTask(const SchedulerTaskPtr& task) override;
    void PauseMethod(SchedulerTarget target, Callback selector) override;
    void UnpauseMethod(SchedulerTarget target, Callback selector) override;
    void PauseAllMethodForTarget(SchedulerTarget target) override;
    void UnpauseAllMethodForTarget(SchedulerTarget target) override;

    // One frame of the task list (the component's update).
    void Tick(float scaledDeltaTime, float unscaledDeltaTime);

    // For tests and tools: the active tasks, and those waiting to join.
    const std::vector<SchedulerTaskPtr>& Tasks() const { return schedulers; }
    size_t PendingAddCount() const;

protected:
    void OnUpdate() override;

private:
    template <class F>
    void ForEachTask(F&& fn);
    void MarkForRemoval(const SchedulerTaskPtr& task);

    std::vector<SchedulerTaskPtr> schedulers;
    std::vector<SchedulerTaskPtr> addList;
    std::vector<SchedulerTaskPtr> removeList;
    mutable std::mutex addListLock;
};

ENGINE_DECLARE_TYPE(Scheduler);

}  // namespace Modules::General
