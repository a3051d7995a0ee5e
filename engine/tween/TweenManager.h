#pragma once
// Runs every live tween, sequence and delayed call once per frame: normal ones in the frame's
// tween phase, late ones after late updates. An engine system (Systems::Get), so a fresh test
// world starts without tweens; handles outliving it read as inactive.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/base/FrameHooks.h"
#include "engine/tween/TweenTypes.h"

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

    // An id or target set after the tween was filed for lookups; refiles it.
    void Index(const std::shared_ptr<detail::TweenCore>& tween);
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
    void AfterDrop();
    // Live matches arrived after `after`, in arrival order.
    void Collect(const TweenId& idOrTarget, uint64_t after, std::vector<std::shared_ptr<detail::TweenCore>>& out) const;
    // Files the tweens that arrived since the last lookup: starting a tween costs nothing more,
    // and each is filed once however many lookups follow.
    void CatchUp() const;
    void File(const std::shared_ptr<detail::TweenCore>& tween) const;

    struct IdHash {
        size_t operator()(const TweenId& id) const { return id.Hash(); }
    };

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    // Tweens by id and by target (an object key): a lookup by object reads both in one list.
    // Entries may be stale (killed, sequenced, id changed): lookups check each one.
    mutable std::unordered_multimap<TweenId, std::weak_ptr<detail::TweenCore>, IdHash> filed_;
    mutable uint64_t filedUpTo_ = 0;  // serials up to this are filed
    uint64_t nextSerial_ = 1;
    size_t deadCount_ = 0;        // dead entries in tweens_
    std::vector<char> seenDead_;  // the frame walk's dead, by index
    HookId normalHook_ = 0;
    HookId lateHook_ = 0;
    int updating_ = 0;   // inside Update: new tweens wait a frame
    int iterating_ = 0;  // inside any walk over tweens_: no compaction
    bool hasDead_ = false;
};

}  // namespace engine::tween
