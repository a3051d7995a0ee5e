/*
 * Spawns coins under the target root and moves them with one tween sequence, tagged with this
 * object as its id. That id is how a new burst, IsAnimating and OnDestroy find the running
 * sequence. The coin list belongs to the current burst: ProcessCoinsAnimation fills it after the
 * previous burst has been completed, and DestroyCoins empties it at the end.
 */
#include "level/Collectibles/CoinsFlightController.h"

#include <string>

#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "level/Host/OptionalServices.h"

ENGINE_REGISTER_TYPE(CoinsFlightController) {
    using C = CoinsFlightController;
    r.Name("CoinsFlightController").Base<engine::scene::Component>();
    r.Field("targetRoot", &C::targetRoot).Field("coinBlueprint", &C::coinBlueprint);
    r.Field("flightOutCure", &C::flightOutCure).Field("flightOutTime", &C::flightOutTime);
    r.Field("flightCurve", &C::flightCurve).Field("flightTime", &C::flightTime);
    r.Field("scaleTime", &C::scaleTime).Field("flyingCoinsCount", &C::flyingCoinsCount);
    r.Field("movementRandomSide", &C::movementRandomSide);
}

void CoinsFlightController::ProcessCoinsAnimation(engine::scene::Transform& start, std::function<void()> onFinish) {
    // Completing runs the previous burst's end callbacks, which destroy its coins.
    engine::tween::Kill(this, true);
    Sprocklet::Game::PlaySound(FlyingSound);

    engine::scene::Transform* root = targetRoot.Get();
    if (!root && flyingCoinsCount > 0) engine::Log::Error("CoinsFlightController has no target root");
    if (!coinBlueprint && flyingCoinsCount > 0) engine::Log::Error("CoinsFlightController has no coin blueprint");
    // Without a root or a blueprint no coin is made, but the sequence below is still built and
    // still carries onFinish, so a caller waiting for the flight is not left hanging.
    if (root && coinBlueprint) {
        for (int i = 0; i < flyingCoinsCount; ++i) {
            auto& coin = engine::scene::Instantiate(coinBlueprint.get(), root);
            coin.SetName("Coin" + std::to_string(i));
            auto& t = coin.GetTransform();
            t.SetPosition(start.Position());
            // The coin takes the start's world position and is then flattened onto the root's
            // plane, so both moves stay in that plane.
            auto local = t.LocalPosition();
            t.SetLocalPosition({local.x, local.y, 0.f});
            t.SetLocalScale(engine::Vector3::Zero());
            coins.emplace_back(&coin);
        }
    }

    auto sequence = engine::tween::NewSequence(GetOwner()).SetId(this);
    for (auto& ref : coins) {
        auto* coin = ref.Get();
        if (!coin) continue;
        auto& t = coin->GetTransform();
        const float dx = engine::Random::Range(-movementRandomSide, movementRandomSide);
        const float dy = engine::Random::Range(-movementRandomSide, movementRandomSide);
        sequence.Insert(0.f, engine::tween::Scale(t, 1.f, scaleTime));
        sequence.Insert(0.f,
                        engine::tween::LocalMove(t, t.LocalPosition() + engine::Vector3{dx, dy, 0.f}, flightOutTime)
                            .SetEase(flightOutCure));
        // The second move starts where the first one ends. With flightOutTime 0.3 and flightTime
        // 0.5 a coin scatters until 0.3 s and reaches the root's origin at 0.8 s, which is
        // AnimationTime().
        sequence.Insert(flightOutTime,
                        engine::tween::LocalMove(t, engine::Vector3::Zero(), flightTime).SetEase(flightCurve));
    }
    // Appended after the longest insert, so a scaleTime above AnimationTime() delays it. It runs
    // before the completion handler, so the coins still exist while onFinish runs.
    sequence.AppendCallback([onFinish = std::move(onFinish)] {
        if (onFinish) onFinish();
    });
    sequence.OnComplete([this] { DestroyCoins(); });
}

bool CoinsFlightController::IsAnimating() const {
    return engine::tween::IsTweening(this);
}

std::vector<engine::scene::SceneObject*> CoinsFlightController::FlyingCoins() const {
    std::vector<engine::scene::SceneObject*> list;
    for (auto& ref : coins)
        if (auto* coin = ref.Get()) list.push_back(coin);
    return list;
}

void CoinsFlightController::DestroyCoins() {
    for (auto& ref : coins)
        if (auto* coin = ref.Get()) engine::scene::DestroyImmediate(coin);
    coins.clear();
}

void CoinsFlightController::OnDestroy() {
    // Completing instead of just killing means a burst cut short by destruction still reports
    // onFinish. The call after it clears any coins left over.
    engine::tween::Kill(this, true);
    DestroyCoins();
}
