/*
 * Plays a burst of coins in one tween sequence. The coins are made under the target root at the
 * start point with zero scale, then grow and scatter together, and then fly to the root's origin.
 * When the sequence completes they are destroyed and the caller is told. The sequence is tagged
 * with the controller, which is how OnDisable finds the running bursts and completes them.
 */
#include "ui/UiKit/Money/CoinsFlightController.h"

#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(CoinsFlightController) {
    using C = CoinsFlightController;
    r.Name("Modules.UiKit.CoinsFlightController").Base<engine::scene::Component>();
    r.Field("targetRoot", &C::targetRoot)
        .Field("coinBlueprint", &C::coinBlueprint)
        .Field("flightOutCure", &C::flightOutCure)
        .Field("flightOutTime", &C::flightOutTime)
        .Field("flightCurve", &C::flightCurve)
        .Field("flightTime", &C::flightTime)
        .Field("scaleTime", &C::scaleTime)
        .Field("flyingCoinsCount", &C::flyingCoinsCount)
        .Field("movementRandomSide", &C::movementRandomSide);
}

namespace {
using engine::Vector3;
using TransformRef = engine::Ref<engine::scene::Transform>;

// The transform is held by Ref and tested on each read and write, so a coin destroyed during its
// flight is skipped.
engine::tween::Tween LocalMoveTo(const engine::Owner& owner, TransformRef t, Vector3 end, float duration,
                                 const engine::anim::AnimationCurve& curve) {
    auto tween = engine::tween::To(
        owner, [t] { return t ? t->LocalPosition() : Vector3::Zero(); },
        [t](Vector3 v) {
            if (t) t->SetLocalPosition(v);
        },
        end, duration);
    // A curve without keys would hold the start; the default ease stands in.
    if (curve.Length() > 0) tween.SetEase(curve);
    return tween;
}
}  // namespace

void CoinsFlightController::ProcessCoinsAnimation(engine::scene::Transform& startTransform,
                                                  std::function<void()> onFinished) {
    auto* root = targetRoot.Get();
    // The callback still runs when nothing can be shown, so a caller waiting for the end of the
    // flight carries on.
    if (!root || !coinBlueprint) {
        engine::Log::Error("Coins flight '" + Name() + "' has no target root or coin template; it ends at once.");
        if (onFinished) onFinished();
        return;
    }
    // Shared, because the completion callback needs the list after this method has returned.
    auto coins = std::make_shared<std::vector<engine::Ref<engine::scene::SceneObject>>>();
    const Vector3 start = startTransform.Position();
    for (int i = 0; i < flyingCoinsCount; ++i) {
        auto& coin = engine::scene::Instantiate(coinBlueprint.get(), root);
        coin.SetName("Coin" + std::to_string(i));
        auto& t = coin.GetTransform();
        // The start is a world position, so it is set after parenting and then read back as a
        // local one. Zeroing the local z puts the coin in the root's own plane.
        t.SetPosition(start);
        Vector3 local = t.LocalPosition();
        local.z = 0.f;
        t.SetLocalPosition(local);
        t.SetLocalScale(Vector3::Zero());
        coins->emplace_back(&coin);
    }
    const engine::Owner owner = GetOwner();
    // OnDisable kills by this same pointer; without the tag it couldn't reach the burst.
    auto sequence = engine::tween::NewSequence(owner).SetTarget(static_cast<const void*>(this));
    for (const auto& coin : *coins) {
        TransformRef t(&coin->GetTransform());
        const Vector3 local = t->LocalPosition();
        // Each axis is drawn separately, so coins scatter over a square: a side of 50 moves a coin
        // by -50 to 50 in x and in y.
        const float dx = engine::Random::Range(-movementRandomSide, movementRandomSide);
        const float dy = engine::Random::Range(-movementRandomSide, movementRandomSide);
        sequence.Insert(0.f, engine::tween::To(
                                 owner, [t] { return t ? t->LocalScale() : Vector3::One(); },
                                 [t](Vector3 v) {
                                     if (t) t->SetLocalScale(v);
                                 },
                                 Vector3::One(), scaleTime));
        sequence.Insert(
            0.f, LocalMoveTo(owner, t, Vector3(local.x + dx, local.y + dy, local.z), flightOutTime, flightOutCure));
        // The second leg begins where the scatter ends. With flightOutTime 0.3 and flightTime 0.7
        // it runs from 0.3 to 1.0, the total AnimationTime returns. Local zero is the target
        // because the coins are children of the root.
        sequence.Insert(flightOutTime, LocalMoveTo(owner, t, Vector3::Zero(), flightTime, flightCurve));
    }
    sequence.OnComplete([coins, onFinished = std::move(onFinished)] {
        // Coins are destroyed immediately, so they are already gone when onFinished runs.
        for (const auto& coin : *coins)
            if (auto* object = coin.Get()) engine::scene::DestroyImmediate(object);
        coins->clear();
        if (onFinished) onFinished();
    });
}

void CoinsFlightController::OnDisable() {
    // Passing true completes the sequences rather than dropping them, so their cleanup and
    // callbacks run. TryInstance is tested first because without a tween manager there is nothing
    // to kill.
    if (engine::tween::TweenManager::TryInstance()) engine::tween::Kill(static_cast<const void*>(this), true);
}

}  // namespace Modules::UiKit
