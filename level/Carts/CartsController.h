#pragma once
// The carts of a dungeon segment: spawns one cart per target point, one at a time, rolls each in,
// sends a full cart out after 0.3 s and the next one in, sums the carts' money and reports the last
// cart full (that cart stays where it is).
#include <functional>
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/base/Lifetime.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "level/Carts/CartsProgressCounter.h"

class CoinsCart;
class ICartSegment;
namespace engine::physics3d {
class Collider;
}

class CartsController : public engine::content::SerializedComponent<CartsController> {
public:
    using TransformRef = engine::scene::Ref<engine::scene::Transform>;

    engine::Event<> OnFinalCartStopped;

    void Initialize(float speed, engine::scene::Transform* startPoint, engine::scene::Transform* endPoint,
                    std::vector<TransformRef> targetPoints, engine::scene::Transform* cartsRoot,
                    std::function<void(int)> cartFilledCallback);
    // The segment every cart spawned from now on is handed (see ICartSegment).
    void SetSegment(ICartSegment* owner);
    void StartCartsSpawn();
    // Stops spawning and halts every live cart where it is.
    void StopCartsSpawn();
    // Adds the money of every live cart that is neither full nor gone.
    void CountLeftCartsProgress();
    int LevelReward() const { return progressCounter ? progressCounter->LevelProgress() : 0; }
    // The core colliders of the live carts, in spawn order.
    std::vector<engine::physics3d::Collider*> CartsColliders() const;

    const std::vector<engine::scene::Ref<CoinsCart>>& Carts() const { return carts; }
    int CurrentCartIndex() const { return currentCartIndex; }
    bool CanSpawnCarts() const { return canSpawnCarts; }
    float CartsSpeed() const { return cartsSpeed; }

    static constexpr float DepartureDelay = 0.3f;

    CartsController() = default;
    // A copy starts with no carts and no subscriptions of its own.
    // Copies the points, root and speed its segment gave it (Initialize); none is registered.
    CartsController(const CartsController& other);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SpawnCart();
    void Cart_OnFilled(CoinsCart* cart, float percent);
    void CoinsCart_OnCoinsCartStopped(CoinsCart* cart);
    float DurationBetween(const engine::Vector3& from, const engine::Vector3& to) const;

    std::unique_ptr<CartsProgressCounter> progressCounter;
    std::function<void(int)> onCartFilledAction;
    std::vector<TransformRef> cartsTargetPoints;
    std::vector<engine::scene::Ref<CoinsCart>> carts;
    TransformRef startPoint;
    TransformRef endPoint;
    TransformRef cartsRoot;
    engine::scene::Ref<ICartSegment> segment;
    float cartsSpeed = 0.f;
    int currentCartIndex = -1;
    bool canSpawnCarts = false;
    std::unique_ptr<engine::LifetimeAnchor> enabledSubscriptions;
};
ENGINE_DECLARE_TYPE(CartsController);
