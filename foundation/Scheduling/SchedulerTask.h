#pragma once
// One timed call of the scheduler: repeating every Interval seconds, or once after Interval seconds
// (AutoRemove), on scaled or unscaled frame time. A task belongs to its target: it never fires
// without one, and is dropped once the target's owner is dead.
#include <memory>

#include "engine/core/base/Lifetime.h"
#include "engine/core/meta/Delegate.h"
#include "engine/scene/Object.h"

namespace Modules::General {

// Who a task belongs to: an identity to find its tasks by, and the owner whose death drops them.
// A scene object or component is its own target; a plain service names itself and lives for the run.
struct SchedulerTarget {
    const void* key = nullptr;
    engine::Owner owner;

    SchedulerTarget() = default;
    SchedulerTarget(std::nullptr_t) {}
    SchedulerTarget(const engine::scene::Object* object)
        : key(object), owner(object ? object->GetOwner() : engine::Owner()) {}
    SchedulerTarget(const engine::scene::Object& object) : SchedulerTarget(&object) {}
    SchedulerTarget(const void* identity, engine::Owner lifetime = engine::Owner::Global())
        : key(identity), owner(identity ? std::move(lifetime) : engine::Owner()) {}

    bool IsNull() const { return key == nullptr; }
    // False once the owner died (a target that never had one counts as missing).
    bool IsAlive() const { return key != nullptr && owner.IsAlive(); }
    friend bool operator==(const SchedulerTarget& a, const SchedulerTarget& b) { return a.key == b.key; }
};

class SchedulerTask {
public:
    using Callback = engine::Delegate<void()>;

    SchedulerTask(SchedulerTarget target, Callback method, float interval, bool isNeedUseUnscaledDeltaTime,
                  bool autoRemove = false)
        : Target(std::move(target)),
          Method(std::move(method)),
          Interval(interval),
          AutoRemove(autoRemove),
          IsNeedUnscaledDeltaTime(isNeedUseUnscaledDeltaTime) {}

    // Interval - Elapsed, clamped to [0, Interval].
    float GetRemainingTime() const;

    SchedulerTarget Target;
    Callback Method;
    float Interval = 0.0f;
    float Elapsed = 0.0f;
    bool AutoRemove = false;
    bool Paused = false;
    bool IsNeedUnscaledDeltaTime = false;
};

using SchedulerTaskPtr = std::shared_ptr<SchedulerTask>;

}  // namespace Modules::General
