#pragma once
// The game's coin burst: coin images pop out of a start node, scatter a little and fly into the money
// label's root before its number counts up. One burst at a time: a new burst completes the running one.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

class CoinsFlightController : public engine::content::SerializedComponent<CoinsFlightController> {
public:
    static constexpr const char* FlyingSound = "\u0441oins_&_key_flying_add_collect";

    engine::scene::Ref<engine::scene::Transform> targetRoot;
    std::shared_ptr<engine::scene::SceneObject> coinBlueprint;
    engine::anim::AnimationCurve flightOutCure;
    float flightOutTime = 0.f;
    engine::anim::AnimationCurve flightCurve;
    float flightTime = 0.f;
    float scaleTime = 0.f;
    int flyingCoinsCount = 7;
    float movementRandomSide = 0.f;

    // Plays one burst from `start`; `onFinish` (may be empty) runs when the flight ends.
    void ProcessCoinsAnimation(engine::scene::Transform& start, std::function<void()> onFinish);
    bool IsAnimating() const;
    float AnimationTime() const { return flightOutTime + flightTime; }
    // The coins of the running burst (empty once it ended).
    std::vector<engine::scene::SceneObject*> FlyingCoins() const;

protected:
    void OnDestroy() override;

private:
    void DestroyCoins();

    std::vector<engine::scene::Ref<engine::scene::SceneObject>> coins;
};
ENGINE_DECLARE_TYPE(CoinsFlightController);
