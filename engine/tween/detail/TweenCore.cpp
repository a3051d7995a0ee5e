/*
 * Moves a tween along its time line and ends it, with MoveTo as the one place that changes the
 * state, renders and runs the callbacks. Update, Complete, Goto and the owning sequence all lead
 * there. The public controls ignore a sequenced tween, which its sequence moves through
 * MoveInSequence and RewindInSequence. Rendering and callbacks may kill the tween, so isActive is
 * read again after them.
 */
#include "engine/tween/detail/TweenCore.h"

#include <cmath>
#include <limits>

#include "engine/tween/TweenManager.h"

namespace engine::tween::detail {

double TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    // A loop count of 0 counts as one cycle.
    return static_cast<double>(CycleDuration()) * std::max(loops, 1);
}

int TweenCore::CompletedLoops() const {
    const double cycle = CycleDuration();
    // A cycle without length cannot be divided by, so only isComplete tells whether it has played.
    if (cycle <= 0.0) return isComplete ? std::max(loops, 1) : 0;
    if (isComplete) return std::max(loops, 1);
    return static_cast<int>(std::floor(elapsed / cycle));
}

void TweenCore::MoveTo(double time, bool fire) {
    if (!isStarted) {
        isStarted = true;
        Startup();
        if (!isActive) return;
    }
    const double full = FullDuration();
    if (time > full) time = full;
    if (time < 0.0) time = 0.0;
    const double previous = elapsed;
    const bool wasComplete = isComplete;
    // Set before Render, so callbacks run from inside it already see the new time.
    elapsed = time;
    isComplete = loops >= 0 && time >= full;
    Render(previous, time, fire);
    if (!isActive) return;
    if (!owner.IsAlive()) {
        KillSilently();
        return;
    }
    if (!fire) return;
    if (hasOnUpdate) Fire(extras->onUpdate);
    // onComplete runs only on the move that reaches the end, and not if onUpdate has killed or
    // rewound the tween.
    if (!isActive || !isComplete || wasComplete) return;
    if (extras) Fire(extras->onComplete);
    // A restart from onComplete keeps the tween alive.
    if (isActive && isComplete && autoKill && !isSequenced) Kill(false);
}

void TweenCore::MoveInSequence(double time, bool fire) {
    if (!isActive) return;
    if (!owner.IsAlive()) {
        KillSilently();
        return;
    }
    if (time < delay) {
        // A child not yet started is left alone, so its start values are captured only once its
        // delay is over.
        if (isStarted && elapsed > 0.0) MoveTo(0.0, fire);
        return;
    }
    // The sequence places its children in float time: a child's end, reached as the sequence's span
    // minus the child's delay, may fall a rounding step short of its duration and never complete.
    double local = time - delay;
    const double full = FullDuration();
    // With a duration of 1, a local time of 0.999995 becomes 1 and the child completes.
    if (local < full && full - local < 1e-5) local = full;
    MoveTo(local, fire);
}

void TweenCore::Complete() {
    if (!isActive || isSequenced || isComplete) return;
    if (!owner.IsAlive()) {
        KillSilently();
        return;
    }
    isDelayDone = true;
    elapsedDelay = delay;
    // Without an end, completing ends the cycle under way.
    if (loops < 0) loops = CompletedLoops() + 1;
    MoveTo(FullDuration(), true);
}

void TweenCore::Kill(bool complete) {
    if (!isActive || isSequenced) return;
    if (complete) {
        Complete();
        // Completing may have killed it through autoKill, with onKill already run.
        if (!isActive) return;
    }
    // Marked dead before onKill runs, so a Kill from inside that callback does nothing.
    MarkDead();
    KillContents();
    if (hasOnKill && owner.IsAlive()) Fire(extras->onKill);
}

void TweenCore::KillSilently() {
    if (!isActive) return;
    MarkDead();
    KillContents();
}

void TweenCore::MarkDead() {
    isActive = false;
    isPlaying = false;
    if (!isSequenced && manager) manager->NoteDead();
}

void TweenCore::SetId(TweenId id) {
    // The index finds an entry by its key, so it is taken out while the old id is still set.
    if (manager) manager->Unfile(*this);
    GetExtras().id = std::move(id);
    if (manager) manager->Refile(*this);
}

void TweenCore::SetTarget(const void* object) {
    if (manager) manager->Unfile(*this);
    target = object;
    if (manager) manager->Refile(*this);
}

void TweenCore::Rewind() {
    if (!isActive || isSequenced) return;
    if (!owner.IsAlive()) {
        KillSilently();
        return;
    }
    isPlaying = false;
    isDelayDone = delay <= 0.f;
    elapsedDelay = 0.f;
    // Runs before elapsed is cleared, since the default RewindContents renders from elapsed back
    // to 0.
    if (isStarted) RewindContents();
    elapsed = 0.0;
    isComplete = false;
}

void TweenCore::RewindInSequence() {
    if (!owner.IsAlive()) {
        KillSilently();
        return;
    }
    if (isStarted) RewindContents();
    elapsed = 0.0;
    isComplete = false;
}

void TweenCore::Restart() {
    if (!isActive || isSequenced) return;
    Rewind();
    isPlaying = true;
}

void TweenCore::Goto(double time, bool andPlay) {
    if (!isActive || isSequenced) return;
    if (!owner.IsAlive()) {
        KillSilently();
        return;
    }
    isDelayDone = true;
    elapsedDelay = delay;
    // Going back starts over from 0, so MoveTo below always moves forward.
    if (isStarted && time < elapsed) {
        RewindContents();
        elapsed = 0.0;
        isComplete = false;
    }
    MoveTo(time, false);
    if (!isActive) return;
    isPlaying = andPlay;
    // The jump skips onUpdate and onComplete, but landing on the end with autoKill still runs
    // onKill.
    if (isComplete && autoKill) Kill(false);
}

}  // namespace engine::tween::detail
