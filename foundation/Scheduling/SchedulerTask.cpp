/*
 * Works out the seconds left before a task is due, zero once overdue.
 */
#include "foundation/Scheduling/SchedulerTask.h"

#include <algorithm>

namespace Modules::General {

float SchedulerTask::GetRemainingTime() const {
    // Leaving early also keeps the clamp bounds in order, which a negative interval would reverse.
    if (Interval <= 0.0f) return 0.0f;
    return std::clamp(Interval - Elapsed, 0.0f, Interval);
}

}  // namespace Modules::General
