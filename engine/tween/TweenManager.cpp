#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine::tween {
namespace {

bool Matches(const detail::TweenCore& t, const TweenId& idOrTarget) {
    if (!t.isActive || t.isSequenced || !t.extras || idOrTarget.IsNone()) return false;
    if (t.extras->id == idOrTarget) return true;
    const void* object = idOrTarget.Object();
    return object && t.extras->target == object;
}

// Counts a nesting level for the scope, exceptions included.
struct Depth {
    explicit Depth(int& n) : n(n) { ++n; }
    ~Depth() { --n; }
    int& n;
};

}  // namespace

TweenManager::TweenManager() {
    normalHook_ = FrameHooks::Add(FramePhase::Tweens, 0, [this] { Update(UpdateType::Normal); });
    lateHook_ = FrameHooks::Add(FramePhase::LateTweens, 0, [this] { Update(UpdateType::Late); });
}

TweenManager::~TweenManager() {
    FrameHooks::Remove(normalHook_);
    FrameHooks::Remove(lateHook_);
}

TweenManager& TweenManager::Instance() {
    return Systems::Get<TweenManager>();
}

TweenManager* TweenManager::TryInstance() {
    return Systems::TryGet<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    tween->firstFrame = Time::FrameCount() + (IsUpdating() ? 1 : 0);
    tween->serial = nextSerial_++;
    tweens_.push_back(std::move(tween));
}

void TweenManager::Index(const std::shared_ptr<detail::TweenCore>& tween) {
    if (tween->serial != 0 && tween->serial <= filedUpTo_) File(tween);
}

void TweenManager::File(const std::shared_ptr<detail::TweenCore>& tween) const {
    if (!tween->extras) return;
    tween->isFiled = true;
    const TweenId& id = tween->extras->id;
    if (!id.IsNone()) filed_.emplace(id, tween);
    if (const void* target = tween->extras->target; target && id.Object() != target)
        filed_.emplace(TweenId(target), tween);
}

void TweenManager::CatchUp() const {
    if (tweens_.empty() || tweens_.back()->serial <= filedUpTo_) return;
    // The list is in arrival order.
    auto from =
        std::partition_point(tweens_.begin(), tweens_.end(), [this](const auto& t) { return t->serial <= filedUpTo_; });
    for (auto it = from; it != tweens_.end(); ++it) File(*it);
    filedUpTo_ = tweens_.back()->serial;
}

void TweenManager::Update(UpdateType type) {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    const int64_t frame = Time::FrameCount();
    // The outermost walk notes which tweens it saw dead, so dropping them needs no second pass
    // over every tween (with many, that pass is mostly cache misses).
    const bool outermost = iterating_ == 0;
    size_t seenDead = 0;
    {
        const Depth updating(updating_), iterating(iterating_);
        // Tweens added meanwhile land past `count` and wait for the next frame anyway.
        const size_t count = tweens_.size();
        if (outermost) seenDead_.assign(count, 0);
        for (size_t i = 0; i < count; ++i) {
            detail::TweenCore* t = tweens_[i].get();
            if (t->isActive && !t->isSequenced && t->updateType == type && (!t->isNew || t->firstFrame <= frame)) {
                t->isNew = false;
                try {
                    t->Update(t->ignoreTimeScale ? unscaled : scaled);
                } catch (const std::exception& e) {
                    Log::Exception(e);
                }
            }
            // Dead stays dead: a tween killed after the walk passed it is dropped next time.
            if (outermost && (!t->isActive || t->isSequenced)) {
                seenDead_[i] = 1;
                ++seenDead;
            }
        }
    }
    if (seenDead > 0) {
        size_t kept = 0;
        for (size_t i = 0; i < tweens_.size(); ++i) {
            if (i < seenDead_.size() && seenDead_[i]) continue;
            if (kept != i) tweens_[kept] = std::move(tweens_[i]);
            ++kept;
        }
        tweens_.resize(kept);
        deadCount_ -= std::min(deadCount_, seenDead);
        hasDead_ = deadCount_ > 0;
        AfterDrop();
    } else if (iterating_ == 0 && hasDead_) {
        Compact();
    }
}

void TweenManager::Compact() {
    hasDead_ = false;
    deadCount_ = 0;
    std::erase_if(tweens_, [](const auto& t) { return !t->isActive || t->isSequenced; });
    AfterDrop();
}

void TweenManager::AfterDrop() {
    // Lookups prune the lists they read; the rest is dropped at once when it outgrows the tweens,
    // and filed again on the next lookup.
    if (filed_.size() > 2 * tweens_.size() + 64) {
        filed_.clear();
        filedUpTo_ = 0;
    }
}

void TweenManager::CompactIfWorth() {
    if (iterating_ == 0 && hasDead_ && 2 * deadCount_ >= tweens_.size()) Compact();
}

void TweenManager::Collect(const TweenId& idOrTarget, uint64_t after,
                           std::vector<std::shared_ptr<detail::TweenCore>>& out) const {
    if (idOrTarget.IsNone()) return;
    CatchUp();
    auto [it, end] = filed_.equal_range(idOrTarget);
    while (it != end) {
        auto t = it->second.lock();
        if (!t || !t->isActive || t->isSequenced) {
            it = filed_.erase(it);
            continue;
        }
        if (t->serial > after && Matches(*t, idOrTarget)) out.push_back(std::move(t));
        ++it;
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->serial < b->serial; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

template <class Fn>
int TweenManager::ForMatching(const TweenId& idOrTarget, Fn&& fn) {
    int touched = 0;
    {
        const Depth iterating(iterating_);
        // In arrival order, as the list runs. Callbacks may kill later matches (checked again) or
        // add new ones (arrived later: the next round takes them).
        std::vector<std::shared_ptr<detail::TweenCore>> found;
        uint64_t after = 0;
        for (;;) {
            found.clear();
            Collect(idOrTarget, after, found);
            if (found.empty()) break;
            for (const auto& t : found) {
                after = t->serial;
                if (!Matches(*t, idOrTarget)) continue;
                ++touched;
                fn(*t);
            }
        }
    }
    CompactIfWorth();
    return touched;
}

int TweenManager::Kill(const TweenId& idOrTarget, bool complete) {
    return ForMatching(idOrTarget, [complete](detail::TweenCore& t) { t.Kill(complete); });
}

int TweenManager::Complete(const TweenId& idOrTarget) {
    return ForMatching(idOrTarget, [](detail::TweenCore& t) { t.Complete(); });
}

bool TweenManager::IsTweening(const TweenId& idOrTarget, bool onlyPlaying) const {
    std::vector<std::shared_ptr<detail::TweenCore>> found;
    Collect(idOrTarget, 0, found);
    return std::any_of(found.begin(), found.end(), [&](const auto& t) {
        return t->IsOwnerAlive() && !t->isComplete && (!onlyPlaying || t->isPlaying);
    });
}

int TweenManager::KillAll(bool complete) {
    int touched = 0;
    {
        const Depth iterating(iterating_);
        for (size_t i = 0; i < tweens_.size(); ++i) {
            std::shared_ptr<detail::TweenCore> t = tweens_[i];
            if (!t->isActive || t->isSequenced) continue;
            ++touched;
            t->Kill(complete);
        }
    }
    if (iterating_ == 0 && hasDead_) Compact();
    return touched;
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return t->isActive && !t->isSequenced && t->IsOwnerAlive();
    }));
}

}  // namespace engine::tween
