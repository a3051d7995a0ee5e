/*
 * Plays a timeline of child tweens and callbacks by turning each step between two total times into
 * walks over single cycles. The building calls add items and stretch `cycle`, until Startup sorts
 * the items and the timeline is fixed. Render splits a step at cycle borders, Walk stops at each
 * callback it crosses, and MoveChildren brings the children up to that time. A callback may kill
 * the sequence or its owner, so the playing loops ask IsStillRunning before each item.
 */
#include "engine/tween/detail/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween::detail {

void SequenceCore::CheckBuilding() const {
    if (isStarted) throw InvalidOperationException("A sequence cannot be changed once it has started.");
}

// All checks come before the first change, so a throw leaves the child as it was.
void SequenceCore::Adopt(const std::shared_ptr<TweenCore>& child) {
    if (child.get() == this) throw InvalidOperationException("A sequence cannot contain itself.");
    if (child->isSequenced) throw InvalidOperationException("The tween is in a sequence already.");
    if (child->isStarted) throw InvalidOperationException("A tween that has started cannot join a sequence.");
    // An endless child has an infinite Span, which would make `cycle` infinite in Place.
    if (child->loops < 0) {
        Log::Warning("A tween without end inside a sequence plays once");
        child->loops = 1;
    }
    child->isSequenced = true;
    child->isPlaying = true;
    // The manager drops it from its own list: from now on this sequence drives it.
    if (child->manager) child->manager->NoteDead();
}

// The cycle only grows when the new item ends past it: with a cycle of 2, a 3 s child at 1 ends at
// 4 and makes it 4, while one at 0.5 lasting 1 s changes nothing.
void SequenceCore::Place(float at, const std::shared_ptr<TweenCore>& child) {
    Item item;
    item.at = std::max(at, 0.f);
    item.tween = child;
    lastStart_ = item.at;
    cycle = std::max(cycle, item.End());
    items_.push_back(std::move(item));
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& child) {
    CheckBuilding();
    if (!child || !child->isActive) return;
    Adopt(child);
    Place(cycle, child);
}

// Intervals and callbacks leave lastStart_ alone: after a 2 s Append and a 1 s AppendInterval, a
// joined child still starts at 0, beside the first.
void SequenceCore::Join(const std::shared_ptr<TweenCore>& child) {
    CheckBuilding();
    if (!child || !child->isActive) return;
    Adopt(child);
    Place(lastStart_, child);
}

void SequenceCore::Insert(float at, const std::shared_ptr<TweenCore>& child) {
    CheckBuilding();
    if (!child || !child->isActive) return;
    Adopt(child);
    Place(at, child);
}

void SequenceCore::AppendInterval(float seconds) {
    CheckBuilding();
    cycle += std::max(seconds, 0.f);
}

void SequenceCore::PrependInterval(float seconds) {
    CheckBuilding();
    seconds = std::max(seconds, 0.f);
    // Items, lastStart_ and the cycle shift together, so a later Join still lines up with its
    // partner.
    for (auto& item : items_) item.at += seconds;
    lastStart_ += seconds;
    cycle += seconds;
}

void SequenceCore::AppendCallback(std::function<void()> fn) {
    InsertCallback(cycle, std::move(fn));
}

void SequenceCore::PrependCallback(std::function<void()> fn) {
    InsertCallback(0.f, std::move(fn));
}

void SequenceCore::InsertCallback(float at, std::function<void()> fn) {
    CheckBuilding();
    if (!fn) return;
    Item item;
    item.at = std::max(at, 0.f);
    item.callback = std::move(fn);
    cycle = std::max(cycle, item.at);
    items_.push_back(std::move(item));
}

void SequenceCore::Startup() {
    SetCycle(cycle);
    // Walk relies on time order, and the stable sort keeps items at the same time in the order
    // they were added.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
}

void SequenceCore::Render(double previous, double time, bool fire) {
    const double length = cycle;
    if (length <= 0.0) {
        // Everything sits at 0: one walk per pass.
        if (hasWalked_ && loops < 0) RewindChildren();
        // With finite loops the contents play once, whatever the loop count, until a rewind clears
        // hasWalked_.
        if (!hasWalked_ || loops < 0) Walk(0.f, 0.f, true, fire);
        hasWalked_ = true;
        return;
    }
    const int count = std::max(loops, 1);
    struct Local {
        int cycle;
        double t;
    };
    auto locate = [&](double at) {
        Local l{static_cast<int>(std::floor(at / length)), 0.0};
        l.t = at - l.cycle * length;
        // The very end belongs to the last cycle, not to one after it: with length 2 and 3 loops,
        // 6 gives cycle 2 at 2, while 4 gives cycle 2 at 0.
        if (loops >= 0 && l.cycle >= count) l = {count - 1, length};
        return l;
    };
    // A yoyo's odd cycles run the timeline backwards.
    auto onTimeline = [&](int c, double t) {
        return static_cast<float>(loopType == LoopType::Yoyo && c % 2 == 1 ? length - t : t);
    };
    Local from = locate(previous);
    const Local to = locate(time);
    // A step back is replayed from the start: the rewind clears hasWalked_, so the walk from 0
    // includes items at 0 again.
    if (time < previous) {
        RewindChildren();
        from = {0, 0.0};
    }
    if (to.cycle == from.cycle) {
        Walk(onTimeline(from.cycle, from.t), onTimeline(to.cycle, to.t), !hasWalked_, fire);
        hasWalked_ = true;
        return;
    }
    // The step leaves its cycle, so that cycle is first played out to its end.
    Walk(onTimeline(from.cycle, from.t), onTimeline(from.cycle, length), !hasWalked_, fire);
    hasWalked_ = true;
    // A huge step over a tiny cycle only plays the last few cycles.
    const int first = std::max(from.cycle + 1, to.cycle - 64);
    for (int c = first; c <= to.cycle && IsStillRunning(); ++c) {
        const double end = c == to.cycle ? to.t : length;
        if (loopType == LoopType::Yoyo) {
            // The turning point was reached by the walk before, so it is left out here and a
            // callback on it runs once per turn.
            Walk(onTimeline(c, 0.0), onTimeline(c, end), false, fire);
        } else {
            RewindChildren();
            Walk(0.f, static_cast<float>(end), true, fire);
            hasWalked_ = true;  // the new cycle's start is played: not again next frame
        }
    }
}

void SequenceCore::Walk(float from, float to, bool includeFrom, bool fire) {
    const bool forward = to >= from;
    // Callbacks run in time order, each after the children have moved up to its time.
    auto crossed = [&](const Item& item) {
        if (!item.callback) return false;
        if (forward) return item.at <= to && (item.at > from || (includeFrom && item.at == from));
        // Going back, the range is closed at `to` and open at `from`, the mirror of the forward
        // case, so adjoining walks never run a callback twice.
        return item.at < from && item.at >= to;
    };
    float reached = from;
    const size_t n = items_.size();
    for (size_t k = 0; k < n && IsStillRunning(); ++k) {
        const Item& item = items_[forward ? k : n - 1 - k];
        if (!crossed(item)) continue;
        MoveChildren(reached, item.at, fire);
        reached = item.at;
        if (fire && IsStillRunning()) Fire(item.callback);
    }
    if (IsStillRunning()) MoveChildren(reached, to, fire);
}

void SequenceCore::MoveChildren(float from, float to, bool fire) {
    if (to >= from) {
        for (size_t i = 0; i < items_.size() && IsStillRunning(); ++i) {
            Item& item = items_[i];
            if (!item.tween || item.at > to) continue;
            TweenCore& t = *item.tween;
            // A finished child that ended before this stretch has nothing left to show; one not
            // yet complete is still moved, so a large step cannot leave it short of its end.
            if (!t.isActive || (t.isComplete && item.End() < from)) continue;
            t.MoveInSequence(static_cast<double>(to) - item.at, fire);
        }
        return;
    }
    // Back along the timeline (a yoyo's return): latest items first.
    for (size_t i = items_.size(); i-- > 0 && IsStillRunning();) {
        Item& item = items_[i];
        if (!item.tween) continue;
        TweenCore& t = *item.tween;
        // Only started children that overlap the stretch move. One whose start is passed is held
        // at 0: going back to 1, a child placed at 3 gets 0, not -2.
        if (!t.isActive || !t.isStarted || item.at > from || item.End() < to) continue;
        t.MoveInSequence(std::max(0.0, static_cast<double>(to) - item.at), fire);
    }
}

void SequenceCore::RewindChildren() {
    // Last to first, so where several children write the same value, the start state of the
    // earliest one is what remains.
    for (size_t i = items_.size(); i-- > 0;)
        if (items_[i].tween && items_[i].tween->isActive) items_[i].tween->RewindInSequence();
    hasWalked_ = false;
}

void SequenceCore::RewindContents() {
    RewindChildren();
}

void SequenceCore::KillContents() {
    // Children are still marked as sequenced, so their deaths are not reported to the manager a
    // second time after Adopt.
    for (auto& item : items_)
        if (item.tween) item.tween->KillSilently();
}

}  // namespace engine::tween::detail
