#pragma once
// Runs every live tween, sequence and delayed call once per frame: normal ones in the frame's
// tween phase, late ones after late updates. An engine system (Systems::Get), so a fresh test
// world starts without tweens; handles outliving it read as inactive.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/base/FrameHooks.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/detail/TweenIndex.h"

namespace engine::tween {

namespace detail {
class TweenCore;
}

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Instance();
    static TweenManager* TryInstance();

    // Takes a new tween. Made outside the tween phases it first advances in this frame's phase;
    // made inside one (a tween's callback) it waits for the next frame.
    void Add(std::shared_ptr<detail::TweenCore> tween);
    // Advances the tweens of one update kind by this frame's scaled or unscaled delta.
    void Update(UpdateType type);

    // By id, or by target when `idOrTarget` is an object. Tweens inside sequences are not
    // reached: their sequence owns them. Answer the number of tweens touched.
    int Kill(const TweenId& idOrTarget, bool complete = false);
    int Complete(const TweenId& idOrTarget);
    // A live, unfinished tween with that id or target (paused ones count unless `onlyPlaying`).
    bool IsTweening(const TweenId& idOrTarget, bool onlyPlaying = false) const;
    int KillAll(bool complete = false);
    // Live top-level tweens.
    size_t ActiveCount() const;

    // Around a change of a tween's id or target: out of the lookup index before, back after
    // (when lookups have filed its arrival already).
    void Unfile(detail::TweenCore& tween) const;
    void Refile(detail::TweenCore& tween) const;
    void NoteDead() {
        hasDead_ = true;
        ++deadCount_;
    }
    bool IsUpdating() const { return updating_ > 0; }

private:
    template <class Fn>
    int ForMatching(const TweenId& idOrTarget, Fn&& fn);
    void Compact();
    // After a kill outside the frame walk: only once the dead are a good share of the list, so
    // killing many one by one stays linear.
    void CompactIfWorth();
    // A tween leaves the list: out of the index, and no longer pointing here.
    void Release(detail::TweenCore& tween) const;
    // Drops the tweens listed in `dropping_` (ascending indices) from the list.
    void DropListed();
    // The index keys of a tween (id, and target unless the same object): their count.
    static int KeysOf(const detail::TweenCore& tween, size_t (&keys)[2]);
    static void PrefetchExtras(const detail::TweenCore& tween);
    void PrefetchKeys(const detail::TweenCore& tween) const;
    // Live matches arrived after `after`, in arrival order.
    void Collect(const TweenId& idOrTarget, uint64_t after, std::vector<detail::TweenCore*>& out) const;
    // Lists for lookups, kept between calls so a kill allocates nothing; each nested lookup (from a
    // callback) takes its own.
    struct Scratch {
        explicit Scratch(const TweenManager& manager);
        ~Scratch();
        Scratch(const Scratch&) = delete;
        Scratch& operator=(const Scratch&) = delete;
        const TweenManager& manager;
        std::vector<detail::TweenCore*> found;
    };
    // Files the tweens that arrived since the last lookup: starting a tween costs nothing more,
    // and each is filed once however many lookups follow.
    void CatchUp() const;
    void File(detail::TweenCore& tween) const;

    // In arrival order. The first frame a tween may advance in sits here, read in the walk
    // without touching the tween.
    struct Entry {
        std::shared_ptr<detail::TweenCore> tween;
        int64_t firstFrame = 0;
    };
    std::vector<Entry> tweens_;
    mutable std::vector<std::vector<detail::TweenCore*>> spareLists_;
    // Tweens leaving the list, destroyed once the list is whole again: a destructor may reach
    // back here (a callback's captures).
    std::vector<std::shared_ptr<detail::TweenCore>> leaving_;
    // Tweens by id and by target (an object key): a lookup by object reads both in one list.
    // Entries may be dead or sequenced until the tween leaves the list: lookups check each one.
    mutable detail::TweenIndex filed_;
    mutable uint64_t filedUpTo_ = 0;  // serials up to this are filed
    mutable uint64_t filings_ = 0;    // counts File calls: a lookup round sees whether any came
    uint64_t nextSerial_ = 1;
    size_t deadCount_ = 0;          // dead entries in tweens_
    std::vector<size_t> dropping_;  // indices of dead tweens about to leave the list
    HookId normalHook_ = 0;
    HookId lateHook_ = 0;
    int updating_ = 0;   // inside Update: new tweens wait a frame
    int iterating_ = 0;  // inside any walk over tweens_: no compaction
    bool hasDead_ = false;
};

}  // namespace engine::tween
