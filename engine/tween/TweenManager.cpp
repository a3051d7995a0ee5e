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
    tweens_.push_back(std::move(tween));
}

void TweenManager::Update(UpdateType type) {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    const int64_t frame = Time::FrameCount();
    {
        const Depth updating(updating_), iterating(iterating_);
        // Tweens added meanwhile land past `count` and wait for the next frame anyway.
        const size_t count = tweens_.size();
        for (size_t i = 0; i < count; ++i) {
            detail::TweenCore* t = tweens_[i].get();
            if (!t->isActive || t->isSequenced || t->updateType != type) continue;
            if (t->isNew) {
                if (t->firstFrame > frame) continue;
                t->isNew = false;
            }
            try {
                t->Update(t->ignoreTimeScale ? unscaled : scaled);
            } catch (const std::exception& e) {
                Log::Exception(e);
            }
        }
    }
    if (iterating_ == 0 && hasDead_) Compact();
}

void TweenManager::Compact() {
    hasDead_ = false;
    std::erase_if(tweens_, [](const auto& t) { return !t->isActive || t->isSequenced; });
}

template <class Fn>
int TweenManager::ForMatching(const TweenId& idOrTarget, Fn&& fn) {
    int touched = 0;
    {
        const Depth iterating(iterating_);
        // By index over a copy of each pointer: callbacks may add tweens while this runs.
        for (size_t i = 0; i < tweens_.size(); ++i) {
            std::shared_ptr<detail::TweenCore> t = tweens_[i];
            if (!Matches(*t, idOrTarget)) continue;
            ++touched;
            fn(*t);
        }
    }
    if (iterating_ == 0 && hasDead_) Compact();
    return touched;
}

int TweenManager::Kill(const TweenId& idOrTarget, bool complete) {
    return ForMatching(idOrTarget, [complete](detail::TweenCore& t) { t.Kill(complete); });
}

int TweenManager::Complete(const TweenId& idOrTarget) {
    return ForMatching(idOrTarget, [](detail::TweenCore& t) { t.Complete(); });
}

bool TweenManager::IsTweening(const TweenId& idOrTarget, bool onlyPlaying) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return Matches(*t, idOrTarget) && t->IsOwnerAlive() && !t->isComplete && (!onlyPlaying || t->isPlaying);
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
