#pragma once
// The state and timeline logic every tween, sequence and delayed call shares. Handles
// (engine/tween/Tween.h) point at it weakly; the manager and sequences own it.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/base/Lifetime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/detail/TweenPool.h"

namespace engine::tween {
class TweenManager;
}

namespace engine::tween::detail {

// Where a time falls: the cycle, the normalised time inside it (already turned round on the
// way back of a yoyo), and whether the last cycle has ended.
struct Place {
    int cycle = 0;
    float t = 0.f;
    bool isDone = false;
};

class TweenCore {
public:
    explicit TweenCore(Owner owner) : owner(std::move(owner)) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Laid out by cache line (the pool starts a tween's block on one, its control block first):
    // the first line is the timeline, the second the flags and what lookups and kills read, and
    // the kind's own per-frame fields (a value tween's setter and values) follow straight on, so a
    // frame touches three lines and a kill two.
    Owner owner;
    double elapsed = 0.0;  // seconds past the delay, across loops
    double inverseCycle = 0.0;
    float cycle = 0.f;  // seconds of one cycle, without the delay (SetCycle)
    int loops = 1;      // -1: without end
    bool isActive = true;
    bool isPlaying = true;
    bool isStarted = false;  // start values captured
    bool isComplete = false;
    bool isSequenced = false;  // owned and driven by a sequence
    bool isDelayDone = false;
    bool isNew = true;  // not yet past the first frame the manager may advance it in
    bool hasOnUpdate = false;
    bool hasOnKill = false;  // a kill need not read the extras without one
    LoopType loopType = LoopType::Restart;
    UpdateType updateType = UpdateType::Normal;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    bool isRelative = false;
    bool isFiled = false;  // in the manager's lookup index under its id and target
    // Inline: every component shortcut sets one, and lookups by object read it first.
    const void* target = nullptr;
    struct Extras {
        // The id and onKill first: a lookup by id and the kill it leads to read one line.
        TweenId id;
        std::function<void()> onKill, onUpdate, onComplete;

        static void* operator new(size_t bytes) { return TweenPool::Instance().Allocate(bytes, alignof(Extras)); }
        static void operator delete(void* p, size_t bytes) {
            TweenPool::Instance().Deallocate(p, bytes, alignof(Extras));
        }
    };
    std::unique_ptr<Extras> extras;
    uint64_t serial = 0;  // the manager's order of arrival (0: not yet added)
    // The manager whose list holds it; null once dropped from the list or the manager is gone.
    TweenManager* manager = nullptr;
    float delay = 0.f;
    float elapsedDelay = 0.f;
    EaseSpec ease;
    Extras& GetExtras() {
        if (!extras) extras = std::make_unique<Extras>();
        return *extras;
    }
    // Through the manager: a filed tween is refiled under its new key.
    void SetId(TweenId id);
    void SetTarget(const void* object);

    float CycleDuration() const { return cycle; }
    void SetCycle(float seconds) {
        cycle = seconds > 0.f ? seconds : 0.f;
        inverseCycle = cycle > 0.f ? 1.0 / cycle : 0.0;
    }
    // All cycles (infinity for loops without end).
    double FullDuration() const;
    // Delay plus all cycles: the span a sequence gives it.
    double Span() const { return delay + FullDuration(); }
    int CompletedLoops() const;
    // Inline: every frame of every tween asks it.
    Place PlaceAt(double time) const {
        Place p;
        if (loops == 1 && time < cycle) {
            p.t = static_cast<float>(time * inverseCycle);
            return p;
        }
        const int count = loops > 1 ? loops : 1;
        if (cycle <= 0.f || (loops >= 0 && time >= static_cast<double>(cycle) * count)) {
            p.isDone = loops >= 0;
            p.cycle = loops >= 0 ? count - 1 : 0;
            p.t = 1.f;
        } else {
            // time >= 0, so truncation is the floor.
            const double x = time * inverseCycle;
            const int64_t c = static_cast<int64_t>(x);
            p.cycle = static_cast<int>(c);
            p.t = static_cast<float>(x - static_cast<double>(c));
        }
        if (loopType == LoopType::Yoyo && (p.cycle & 1)) p.t = 1.f - p.t;
        return p;
    }

    // One frame: the delay first, then the timeline. A dead owner kills it silently.
    void Update(float deltaTime) {
        if (!owner.IsAlive()) {
            KillSilently();
            return;
        }
        if (!isPlaying) return;
        double step = deltaTime;
        if (!isDelayDone) {
            elapsedDelay += deltaTime;
            if (elapsedDelay < delay) return;
            step = static_cast<double>(elapsedDelay) - delay;
            elapsedDelay = delay;
            isDelayDone = true;
        }
        const double time = elapsed + step;
        // The common frame: under way, no callback due. Anything else takes the full path.
        if (isStarted && !isComplete && !hasOnUpdate && (loops < 0 || time < static_cast<double>(cycle) * loops) &&
            Advance(time))
            return;
        MoveTo(time, true);
    }
    // Moves to `time` seconds past the delay; `fire` runs onUpdate and, on reaching the end,
    // onComplete (and the auto-kill). Captures the start values on the first move.
    void MoveTo(double time, bool fire);
    // Moves to `time` seconds into the span a sequence gave it (delay included).
    void MoveInSequence(double time, bool fire);
    void Complete();
    void Kill(bool complete);
    // Kills without any callback: a dead owner, or the parent sequence was killed.
    void KillSilently();
    // Back to the start values, paused; the start values stay captured.
    void Rewind();
    void Restart();
    void Goto(double time, bool andPlay);

    // Back to the start values for the owning sequence (a new cycle), without callbacks.
    void RewindInSequence();

    bool IsOwnerAlive() const { return owner.IsAlive(); }

protected:
    // Captures start values (a sequence freezes its timeline).
    virtual void Startup() {}
    // Moves to `time` inside the timeline, with nothing to fire; false when the kind has no such
    // shortcut (then MoveTo does it).
    virtual bool Advance(double) { return false; }
    // Shows the state at `time`; `previous` is the time shown before, for sequence callbacks.
    virtual void Render(double previous, double time, bool fire) = 0;
    // Undoes what Render did back to the start, without callbacks (sequences rewind children).
    virtual void RewindContents() { Render(elapsed, 0.0, false); }
    virtual void KillContents() {}

private:
    void MarkDead();
};

// Runs a user callback; a callback is copied first so it may replace or clear itself.
inline void Fire(const std::function<void()>& fn) {
    if (fn) {
        auto copy = fn;
        copy();
    }
}

}  // namespace engine::tween::detail
