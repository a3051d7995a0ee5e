#pragma once
// Completes Task<>::Delay tasks: a per-run engine system that checks the pending delays once per
// frame on the main thread (phase AfterMainQueue). Destroying it (a fresh world) cancels them.
#include <memory>
#include <vector>

#include "engine/core/base/FrameHooks.h"
#include "engine/platform/tasks/Task.h"

namespace engine::platform {

class DelayScheduler {
public:
    DelayScheduler();
    ~DelayScheduler();
    DelayScheduler(const DelayScheduler&) = delete;
    DelayScheduler& operator=(const DelayScheduler&) = delete;

    // Main thread only: completes `state` once `time` reaches `due`.
    void Add(double due, DelayTime time, std::shared_ptr<detail::TaskState<void>> state);
    void Tick();
    size_t PendingCount() const { return pending_.size(); }
    static double Now(DelayTime time);

private:
    struct Pending {
        double due;
        DelayTime time;
        std::shared_ptr<detail::TaskState<void>> state;
    };
    std::vector<Pending> pending_;
    HookId hook_;
};

}  // namespace engine::platform
