#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/base/Log.h"
#include "engine/core/base/Prefetch.h"
#include "engine/core/base/Time.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine::tween {
namespace {

// How far batch work over many tweens asks ahead for memory.
constexpr size_t Ahead = 8;
// Passes doing little per tween ask further ahead for the tween itself.
constexpr size_t FarAhead = 32;

bool Matches(const detail::TweenCore& t, const TweenId& idOrTarget) {
    if (!t.isActive || t.isSequenced || idOrTarget.IsNone()) return false;
    if (const void* object = idOrTarget.Object(); object && t.target == object) return true;
    return t.extras && t.extras->id == idOrTarget;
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
    // A tween held elsewhere (a sequence's child, a caller's core) must not reach back here.
    for (auto& e : tweens_) {
        e.tween->manager = nullptr;
        e.tween->isFiled = false;
    }
    // Last to first, as DropListed frees.
    while (!tweens_.empty()) {
        std::shared_ptr<detail::TweenCore> t = std::move(tweens_.back().tween);
        tweens_.pop_back();
    }
}

TweenManager& TweenManager::Instance() {
    return Systems::Get<TweenManager>();
}

TweenManager* TweenManager::TryInstance() {
    return Systems::TryGet<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    const int64_t firstFrame = Time::FrameCount() + (IsUpdating() ? 1 : 0);
    tween->serial = nextSerial_++;
    tween->manager = this;
    tweens_.push_back(Entry{std::move(tween), firstFrame});
}

int TweenManager::KeysOf(const detail::TweenCore& tween, size_t (&keys)[2]) {
    int n = 0;
    const TweenId* id = tween.extras && !tween.extras->id.IsNone() ? &tween.extras->id : nullptr;
    if (id) keys[n++] = id->Hash();
    if (tween.target && (!id || id->Object() != tween.target)) keys[n++] = TweenId::HashOf(tween.target);
    return n;
}

void TweenManager::File(detail::TweenCore& tween) const {
    if (tween.isFiled || tween.manager != this) return;
    tween.isFiled = true;
    ++filings_;
    size_t keys[2];
    for (int i = 0, n = KeysOf(tween, keys); i < n; ++i) filed_.Add(keys[i], &tween);
}

void TweenManager::Unfile(detail::TweenCore& tween) const {
    if (!tween.isFiled || tween.manager != this) return;
    tween.isFiled = false;
    size_t keys[2];
    for (int i = 0, n = KeysOf(tween, keys); i < n; ++i) filed_.Remove(keys[i], &tween);
}

void TweenManager::PrefetchExtras(const detail::TweenCore& tween) {
#if defined(__GNUC__) || defined(__clang__)
    if (tween.extras) __builtin_prefetch(tween.extras.get());
#endif
}

void TweenManager::PrefetchKeys(const detail::TweenCore& tween) const {
    size_t keys[2];
    for (int i = 0, n = KeysOf(tween, keys); i < n; ++i) filed_.Prefetch(keys[i]);
}

void TweenManager::Refile(detail::TweenCore& tween) const {
    if (tween.serial <= filedUpTo_) File(tween);
}

void TweenManager::Release(detail::TweenCore& tween) const {
    Unfile(tween);
    tween.manager = nullptr;
}

void TweenManager::CatchUp() const {
    if (tweens_.empty() || tweens_.back().tween->serial <= filedUpTo_) return;
    // The list is in arrival order.
    auto from = std::partition_point(tweens_.begin(), tweens_.end(),
                                     [this](const Entry& e) { return e.tween->serial <= filedUpTo_; });
    const auto n = static_cast<size_t>(tweens_.end() - from);
    filed_.Reserve(filed_.Size() + 2 * n);
    // With many, each filing would wait on memory: ask ahead for the tweens, their extras, then
    // for the index lines they go to.
    auto at = [&](size_t i) -> detail::TweenCore& { return *from[static_cast<ptrdiff_t>(i)].tween; };
    for (size_t i = 0; i < n; ++i) {
        if (i + FarAhead < n) engine::Prefetch(&at(i + FarAhead).isActive);
        if (i + 2 * Ahead < n) PrefetchExtras(at(i + 2 * Ahead));
        if (i + Ahead < n) PrefetchKeys(at(i + Ahead));
        File(at(i));
    }
    filedUpTo_ = tweens_.back().tween->serial;
}

void TweenManager::Update(UpdateType type) {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    const int64_t frame = Time::FrameCount();
    // The outermost walk lists the tweens it saw dead, so dropping them needs no second pass
    // over every tween (with many, that pass is mostly cache misses).
    const bool outermost = iterating_ == 0;
    {
        const Depth updating(updating_), iterating(iterating_);
        // Tweens added meanwhile land past `count` and wait for the next frame anyway.
        const size_t count = tweens_.size();
        if (outermost) dropping_.clear();
        for (size_t i = 0; i < count; ++i) {
            detail::TweenCore* t = tweens_[i].tween.get();
            if (t->isActive && !t->isSequenced && t->updateType == type &&
                (!t->isNew || tweens_[i].firstFrame <= frame)) {
                if (t->isNew) t->isNew = false;  // written only once: a clean line is cheaper to leave
                try {
                    t->Update(t->ignoreTimeScale ? unscaled : scaled);
                } catch (const std::exception& e) {
                    Log::Exception(e);
                }
            }
            // Dead stays dead: a tween killed after the walk passed it is dropped next time.
            if (outermost && (!t->isActive || t->isSequenced)) dropping_.push_back(i);
        }
    }
    if (!dropping_.empty()) {
        // Counted first: destructors run in DropListed may kill more.
        deadCount_ -= std::min(deadCount_, dropping_.size());
        hasDead_ = deadCount_ > 0;
        DropListed();
    } else if (iterating_ == 0 && hasDead_) {
        Compact();
    }
}

void TweenManager::Compact() {
    hasDead_ = false;
    deadCount_ = 0;
    dropping_.clear();
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + FarAhead < n) engine::Prefetch(&tweens_[i + FarAhead].tween->isActive);
        const detail::TweenCore& t = *tweens_[i].tween;
        if (!t.isActive || t.isSequenced) dropping_.push_back(i);
    }
    if (!dropping_.empty()) DropListed();
}

void TweenManager::DropListed() {
    // Out of the index first, asking ahead as CatchUp does; only filed tweens have index lines.
    const size_t n = dropping_.size();
    auto at = [&](size_t j) -> detail::TweenCore& { return *tweens_[dropping_[j]].tween; };
    for (size_t j = 0; j < n; ++j) {
        if (j + FarAhead < n) engine::Prefetch(&at(j + FarAhead).isActive);
        if (j + 2 * Ahead < n && at(j + 2 * Ahead).isFiled) PrefetchExtras(at(j + 2 * Ahead));
        if (j + Ahead < n && at(j + Ahead).isFiled) PrefetchKeys(at(j + Ahead));
        Release(at(j));
    }
    leaving_.reserve(leaving_.size() + n);
    size_t kept = dropping_[0];
    size_t next = 0;
    for (size_t i = dropping_[0]; i < tweens_.size(); ++i) {
        if (next < n && dropping_[next] == i) {
            ++next;
            leaving_.push_back(std::move(tweens_[i].tween));
            continue;
        }
        tweens_[kept++] = std::move(tweens_[i]);
    }
    tweens_.resize(kept);
    dropping_.clear();
    // The list is whole: now the destructors, last to first (the pool hands out the slot freed
    // last first, so the tweens started next take these slots in list order), asking ahead for the
    // lines each reads.
    std::vector<std::shared_ptr<detail::TweenCore>> dead;
    dead.swap(leaving_);
    const size_t m = dead.size();
    for (size_t k = 0; k < m; ++k) {
        const size_t j = m - 1 - k;
        if (k + FarAhead < m) engine::Prefetch(&dead[j - FarAhead]->extras);
        if (k + 2 * Ahead < m) {
            engine::PrefetchBytes(dead[j - 2 * Ahead].get(), 4 * 64);
            if (const auto& extras = dead[j - 2 * Ahead]->extras) engine::PrefetchBytes(extras.get(), 3 * 64);
        }
        dead[j].reset();
    }
    dead.clear();
    if (leaving_.empty() && leaving_.capacity() < dead.capacity()) leaving_.swap(dead);
}

void TweenManager::CompactIfWorth() {
    if (iterating_ == 0 && hasDead_ && 2 * deadCount_ >= tweens_.size()) Compact();
}

void TweenManager::Collect(const TweenId& idOrTarget, uint64_t after, std::vector<detail::TweenCore*>& out) const {
    if (idOrTarget.IsNone()) return;
    CatchUp();
    filed_.ForEach(idOrTarget.Hash(), [&](detail::TweenCore* t) {
        if (t->serial > after && Matches(*t, idOrTarget)) out.push_back(t);
    });
    if (out.size() < 2) return;
    std::sort(out.begin(), out.end(), [](const auto* a, const auto* b) { return a->serial < b->serial; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

TweenManager::Scratch::Scratch(const TweenManager& manager) : manager(manager) {
    if (manager.spareLists_.empty()) return;
    found = std::move(manager.spareLists_.back());
    manager.spareLists_.pop_back();
}

TweenManager::Scratch::~Scratch() {
    found.clear();
    try {
        manager.spareLists_.push_back(std::move(found));
    } catch (...) {  // without room the list is only not kept
    }
}

template <class Fn>
int TweenManager::ForMatching(const TweenId& idOrTarget, Fn&& fn) {
    int touched = 0;
    {
        const Depth iterating(iterating_);
        // In arrival order, as the list runs. Callbacks may kill later matches (checked again) or
        // add new ones (arrived later: the next round takes them). The list keeps the found alive:
        // nothing is dropped from it during the walk.
        Scratch scratch(*this);
        std::vector<detail::TweenCore*>& found = scratch.found;
        uint64_t after = 0;
        for (;;) {
            found.clear();
            Collect(idOrTarget, after, found);
            if (found.empty()) break;
            const uint64_t arrivals = nextSerial_;
            const uint64_t filings = filings_;
            for (detail::TweenCore* t : found) {
                after = t->serial;
                if (!Matches(*t, idOrTarget)) continue;
                ++touched;
                fn(*t);
            }
            // Nothing started or refiled meanwhile: another round would find nothing.
            if (nextSerial_ == arrivals && filings_ == filings) break;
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
    Scratch scratch(*this);
    const std::vector<detail::TweenCore*>& found = scratch.found;
    Collect(idOrTarget, 0, scratch.found);
    return std::any_of(found.begin(), found.end(), [&](const detail::TweenCore* t) {
        return t->IsOwnerAlive() && !t->isComplete && (!onlyPlaying || t->isPlaying);
    });
}

int TweenManager::KillAll(bool complete) {
    int touched = 0;
    {
        const Depth iterating(iterating_);
        for (size_t i = 0; i < tweens_.size(); ++i) {
            std::shared_ptr<detail::TweenCore> t = tweens_[i].tween;
            if (!t->isActive || t->isSequenced) continue;
            ++touched;
            t->Kill(complete);
        }
    }
    if (iterating_ == 0 && hasDead_) Compact();
    return touched;
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const Entry& e) {
        return e.tween->isActive && !e.tween->isSequenced && e.tween->IsOwnerAlive();
    }));
}

}  // namespace engine::tween
