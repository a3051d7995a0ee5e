#pragma once
// The timeline of a sequence: child tweens and callbacks at times, walked forward (or back on
// a yoyo's return) between the times of two frames.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/detail/TweenCore.h"

namespace engine::tween::detail {

class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(Owner owner) : TweenCore(std::move(owner)) { ease.ease = Ease::Linear; }

    // Building; each throws InvalidOperationException once the sequence has started.
    void Append(const std::shared_ptr<TweenCore>& child);
    void Join(const std::shared_ptr<TweenCore>& child);
    void Insert(float at, const std::shared_ptr<TweenCore>& child);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void AppendCallback(std::function<void()> fn);
    void InsertCallback(float at, std::function<void()> fn);
    void PrependCallback(std::function<void()> fn);

protected:
    void Startup() override;
    void Render(double previous, double time, bool fire) override;
    void RewindContents() override;
    void KillContents() override;

private:
    struct Item {
        float at = 0.f;
        std::shared_ptr<TweenCore> tween;  // or:
        std::function<void()> callback;
        float End() const { return tween ? at + static_cast<float>(tween->Span()) : at; }
    };

    void CheckBuilding() const;
    void Adopt(const std::shared_ptr<TweenCore>& child);
    void Place(float at, const std::shared_ptr<TweenCore>& child);
    // Walks one cycle's local time from `from` to `to` (either way). `includeFrom`: items exactly
    // at `from` count as reached (a cycle's first walk).
    void Walk(float from, float to, bool includeFrom, bool fire);
    // Moves the children from one local time to another, callbacks aside.
    void MoveChildren(float from, float to, bool fire);
    void RewindChildren();
    bool IsStillRunning() const { return isActive && owner.IsAlive(); }

    std::vector<Item> items_;
    float lastStart_ = 0.f;   // where the last appended or inserted item starts, for Join
    bool hasWalked_ = false;  // the current cycle's start has been walked
};

}  // namespace engine::tween::detail
