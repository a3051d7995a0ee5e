/*
 * Turns delays into tasks that a per-frame sweep completes. MakeDelay settles the immediate cases
 * itself and otherwise hands a due time to the scheduler, directly or through the main-thread
 * queue. The task state is shared by the pending entry, the token callback and the caller, and
 * whichever completes it first decides the outcome.
 */
#include "engine/platform/tasks/DelayScheduler.h"

#include "engine/core/base/Clock.h"
#include "engine/core/base/Time.h"

namespace engine::platform {
namespace {
// Sums of decimal steps fall a hair short (ten 0.1 s frames are 0.9999999999999999 s).
constexpr double kSlack = 1e-9;
}  // namespace

namespace detail {

Task<> MakeDelay(double seconds, CancellationToken token, DelayTime time) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(seconds >= 0.0)) throw ArgumentOutOfRangeException("seconds", "The delay must not be negative.");
    // Tested before the zero case: a cancelled token gives a cancelled task even for a delay of 0.
    if (token.IsCancellationRequested()) return Task<>::FromCanceled();
    if (seconds == 0.0) return Task<>::CompletedTask();
    auto state = std::make_shared<TaskState<void>>();
    auto registration =
        std::make_shared<CancellationRegistration>(token.Register([weak = std::weak_ptr<TaskState<void>>(state)] {
            if (auto s = weak.lock()) s->TrySetCanceled();
        }));
    // Takes the callback off the token when the delay ends, so repeated delays on one token do not
    // pile up callbacks.
    state->OnCompleted([registration] { registration->Dispose(); });
    if (MainThreadQueue::IsMainThread()) {
        Systems::Get<DelayScheduler>().Add(DelayScheduler::Now(time) + seconds, time, state);
    } else {
        // The scheduler is main-thread state; real time is readable here, scaled time only there.
        const double realDue = DelayScheduler::Now(DelayTime::Realtime) + seconds;
        MainThreadQueue::Post([state, seconds, time, realDue] {
            Systems::Get<DelayScheduler>().Add(
                time == DelayTime::Realtime ? realDue : DelayScheduler::Now(time) + seconds, time, state);
        });
    }
    return Task<>(state);
}

}  // namespace detail

DelayScheduler::DelayScheduler() : hook_(FrameHooks::Add(FramePhase::AfterMainQueue, 0, [this] { Tick(); })) {}

DelayScheduler::~DelayScheduler() {
    FrameHooks::Remove(hook_);
    // Moved to a local list first, so completions set off by the loop cannot alter what it walks.
    auto pending = std::move(pending_);
    for (auto& p : pending) p.state->TrySetCanceled();
}

double DelayScheduler::Now(DelayTime time) {
    return time == DelayTime::Realtime ? Clock::Current().RealSeconds() : Time::Elapsed();
}

void DelayScheduler::Add(double due, DelayTime time, std::shared_ptr<detail::TaskState<void>> state) {
    pending_.push_back({due, time, std::move(state)});
}

void DelayScheduler::Tick() {
    // With the slack, a delay due at 1.0 completes when the clock reads 0.9999999999999999 instead
    // of waiting another frame.
    const double real = Now(DelayTime::Realtime) + kSlack;
    const double scaled = Now(DelayTime::Scaled) + kSlack;
    std::vector<std::shared_ptr<detail::TaskState<void>>> due;
    std::erase_if(pending_, [&](const Pending& p) {
        if (p.state->Status() != TaskStatus::Running) return true;  // cancelled meanwhile
        if (p.due > (p.time == DelayTime::Realtime ? real : scaled)) return false;
        due.push_back(p.state);
        return true;
    });
    // Completed after the sweep: a completion may add new delays.
    for (auto& s : due) s->TrySetResult();
}

}  // namespace engine::platform
