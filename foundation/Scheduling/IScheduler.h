#pragma once
// Per-frame repeating and one-shot timed calls on scaled or unscaled time; a due task fires at most
// once a frame. Tasks are found by target and callback identity.
#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Scheduling/SchedulerTask.h"

namespace Modules::General::Abstraction {

class IScheduler {
public:
    using Callback = SchedulerTask::Callback;

    virtual ~IScheduler() = default;
    // Repeats every pInterval seconds; an existing task of the same target and callback gets the new
    // interval and starts counting again instead.
    virtual void ScheduleMethod(SchedulerTarget target, Callback selector, float pInterval,
                                bool isNeedUnscaledDeltaTime) = 0;
    // Every frame, on scaled time.
    virtual void ScheduleMethod(SchedulerTarget target, Callback selector) = 0;
    // Fires once after `delay` seconds. Safe to call from any thread.
    virtual SchedulerTaskPtr CallMethodWithDelay(SchedulerTarget target, Callback selector, float delay,
                                                 bool isNeedUnscaledDeltaTime) = 0;
    virtual void UnscheduleAllMethodForTarget(SchedulerTarget target) = 0;
    virtual void UnscheduleMethod(SchedulerTarget target, Callback selector) = 0;
    virtual void UnscheduleTask(const SchedulerTaskPtr& task) = 0;
    virtual void PauseMethod(SchedulerTarget target, Callback selector) = 0;
    virtual void UnpauseMethod(SchedulerTarget target, Callback selector) = 0;
    virtual void PauseAllMethodForTarget(SchedulerTarget target) = 0;
    virtual void UnpauseAllMethodForTarget(SchedulerTarget target) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IScheduler) {
    r.Name("Modules.General.Abstraction.IScheduler").AsInterface();
}

}  // namespace Modules::General::Abstraction
