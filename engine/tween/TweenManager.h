#pragma once
// Runs every live tween, sequence and delayed call once per frame: normal ones in the frame's
// tween phase, late ones after late updates. An engine system (Systems::Get), so a fresh test
// world starts without tweens; handles outliving it read as inactive.
#include <cstdint>
#include <memory>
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

    void NoteDead() { hasDead_ = true; }
    bool IsUpdating() const { return updating_ > 0; }

private:
    template <class Fn>
    int ForMatching(const TweenId& idOrTarget, Fn&& fn);
    void Compact();

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    HookId normalHook_ = 0;
    HookId lateHook_ = 0;
    int updating_ = 0;   // inside Update: new tweens wait a frame
    int iterating_ = 0;  // inside any walk over tweens_: no compaction
    bool hasDead_ = false;
};

}  // namespace engine::tween
