/*
 * Runs coroutines on one host component, kept with the handles of its running routines in a slot
 * obtained from engine::Systems. Each start creates the host if needed, launches the routine,
 * drops finished handles and records the new one. Stopping acts only on recorded handles.
 */
#include "foundation/Runtime/AsyncOperationExtension.h"

#include <algorithm>

#include "engine/core/base/FrameHooks.h"

namespace Modules::General::Utilities {

namespace {
struct HostSlot {
    engine::Ref<AsyncOperationBehaviour> asyncOperationBehaviour;
    std::vector<engine::scene::RoutineHandle> allRoutines;
};
HostSlot& Slot() {
    return engine::Systems::Get<HostSlot>();
}
}  // namespace

void AsyncOperationExtension::Initialize() {
    HostSlot& slot = Slot();
    if (slot.asyncOperationBehaviour) return;
    engine::scene::SceneObject& host = engine::scene::SceneObject::Create("AsyncOperationExtensionRoutine");
    engine::scene::Runtime::Current().MarkPersistent(host);
    slot.asyncOperationBehaviour = &host.AddComponent<AsyncOperationBehaviour>();
    // Handles left in the list belonged to an earlier host, so they must not be matched against
    // the new one.
    slot.allRoutines.clear();
}

// Parameters are taken by value so that they live in the coroutine across frames. A step answering
// true, true, false is called three times with two waits, then onFinish runs; an empty step goes
// straight to onFinish.
engine::scene::Routine AsyncOperationExtension::Steps(std::function<bool()> step, Finish onFinish) {
    while (step && step()) co_await engine::scene::NextFrame();
    if (onFinish) onFinish();
}

engine::scene::RoutineHandle AsyncOperationExtension::StartRoutine(std::function<bool()> step, Finish onFinish) {
    return Start(Steps(std::move(step), std::move(onFinish)));
}

engine::scene::RoutineHandle AsyncOperationExtension::Start(engine::scene::Routine routine) {
    Initialize();
    HostSlot& slot = Slot();
    engine::scene::RoutineHandle handle = slot.asyncOperationBehaviour->StartRoutine(std::move(routine));
    std::erase_if(slot.allRoutines, [](const engine::scene::RoutineHandle& r) { return !r.IsRunning(); });
    // A routine that completed during the start is not recorded.
    if (handle.IsRunning()) slot.allRoutines.push_back(handle);
    return handle;
}

void AsyncOperationExtension::StopRoutine(const engine::scene::RoutineHandle& routine) {
    HostSlot& slot = Slot();
    auto it = std::find_if(slot.allRoutines.begin(), slot.allRoutines.end(),
                           [&](const engine::scene::RoutineHandle& r) { return r.Id() == routine.Id(); });
    // Id 0, an unrecorded routine or a missing host makes this a no-op.
    if (routine.Id() == 0 || !slot.asyncOperationBehaviour || it == slot.allRoutines.end()) return;
    slot.allRoutines.erase(it);
    slot.asyncOperationBehaviour->StopRoutine(routine);
}

size_t AsyncOperationExtension::RunningCount() {
    HostSlot& slot = Slot();
    // Finished handles stay listed until the next start, so the list's size could overstate the
    // count.
    return static_cast<size_t>(std::count_if(slot.allRoutines.begin(), slot.allRoutines.end(),
                                             [](const engine::scene::RoutineHandle& r) { return r.IsRunning(); }));
}

}  // namespace Modules::General::Utilities
