#pragma once
// One coin cart of a dungeon segment: rolls to its place under the coin outlet, fills with coin hits,
// cheers the characters while filling, and reports itself full (or, on its way out, stopped).
// The spawned and stopped events are class-wide: every listener hears every cart.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

class CartCoreCollisionHandler;
class CartViewHandler;
class ICartSegment;
namespace engine::physics3d {
class Collider;
}
namespace Sprocklet::Characters::CharacterStates {
class SegmentCharactersState;
}

class CoinsCart : public engine::content::SerializedComponent<CoinsCart> {
public:
    static engine::Event<CoinsCart*>& OnCoinsCartSpawned();
    static engine::Event<CoinsCart*>& OnCoinsCartStopped();

    const int LeftMovementHash = engine::anim::Animator::StringToHash("isMovingLeft");
    const int RightMovementHash = engine::anim::Animator::StringToHash("isMovingRight");

    // (cart, fill percent)
    engine::Event<CoinsCart*, float> OnFilled;
    engine::scene::Ref<CartCoreCollisionHandler> collisionHandler;
    engine::scene::Ref<CartViewHandler> viewHandler;
    engine::scene::Ref<engine::scene::Transform> finalEffectRoot;
    std::shared_ptr<engine::scene::SceneObject> effect;
    engine::scene::Ref<engine::anim::Animator> animator;

    // Rolls from start to target over `duration` seconds; a final movement reports the cart stopped.
    void PerformMovement(float duration, const engine::Vector3& startPoint, const engine::Vector3& targetPoint,
                         bool isFinalMovement);
    void StopMovement();
    float FillPercent() const { return fillPercent; }
    bool IsFilled() const { return isFilled; }
    bool IsMovementFinished() const { return isMovementFinished; }
    bool ShouldCheckFillPercent() const { return !isFilled && !isMovementFinished; }
    engine::physics3d::Collider* Collider() const;
    // The segment the cart rolls in, read on the cart's first frame (none: the cart takes no theme).
    void SetSegment(ICartSegment* owner);

protected:
    void OnWake() override;
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    void CollisionHandler_OnFillPercentUpdated(float fill);

    engine::tween::Tween movementTween;
    bool isFilled = false;
    bool isMovementFinished = false;
    float fillPercent = 0.f;
    std::weak_ptr<Sprocklet::Characters::CharacterStates::SegmentCharactersState> stateSwitcher;
    engine::scene::Ref<ICartSegment> segment;
};
ENGINE_DECLARE_TYPE(CoinsCart);
