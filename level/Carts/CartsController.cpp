/*
 * Sends coin carts one at a time to successive target points and collects their fill results.
 * Initialize supplies the route and callback, then StartCartsSpawn brings in the first cart. Each
 * filled cart reports its progress and, after a delay, leaves for the end point while the next one
 * is spawned; the cart at the last target point raises OnFinalCartStopped instead. Carts announced
 * as stopped are removed from the list and destroyed.
 */
#include "level/Carts/CartsController.h"

#include <string>

#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "level/Carts/CoinsCart.h"
#include "level/Carts/DungeonTuning.h"
#include "level/Carts/ICartSegment.h"

ENGINE_REGISTER_TYPE(CartsController) {
    r.Name("CartsController").Base<engine::scene::Component>().Constructor<>();
}

// Copies only the route settings. Live carts, the progress counter, the callback and the spawn
// state belong to one controller and are not carried over.
CartsController::CartsController(const CartsController& other)
    : engine::content::SerializedComponent<CartsController>(other),
      cartsTargetPoints(other.cartsTargetPoints),
      startPoint(other.startPoint),
      endPoint(other.endPoint),
      cartsRoot(other.cartsRoot),
      cartsSpeed(other.cartsSpeed) {}

void CartsController::Initialize(float speed, engine::scene::Transform* start, engine::scene::Transform* end,
                                 std::vector<TransformRef> targetPoints, engine::scene::Transform* root,
                                 std::function<void(int)> cartFilledCallback) {
    cartsSpeed = speed;
    startPoint = start;
    endPoint = end;
    cartsTargetPoints = std::move(targetPoints);
    cartsRoot = root;
    onCartFilledAction = std::move(cartFilledCallback);
    // A fresh counter discards the progress of any earlier run.
    progressCounter = std::make_unique<CartsProgressCounter>();
    // Written as a negated comparison so that NaN is reported as well.
    if (!(cartsSpeed > 0.f))
        engine::Log::Error("CartsController: cart speed " + std::to_string(cartsSpeed) +
                           " is not positive; carts move at once");
}

// The anchor owns the subscription, so resetting it in OnDisable ends the subscription without a
// separate Remove.
void CartsController::OnEnable() {
    enabledSubscriptions = std::make_unique<engine::LifetimeAnchor>();
    CoinsCart::OnCoinsCartStopped().Add(enabledSubscriptions->GetOwner(),
                                        [this](CoinsCart* cart) { CoinsCart_OnCoinsCartStopped(cart); });
}

void CartsController::OnDisable() {
    enabledSubscriptions.reset();
}

void CartsController::SetSegment(ICartSegment* owner) {
    segment = owner;
}

// Needs the target points to be set first, or SpawnCart only logs an error.
void CartsController::StartCartsSpawn() {
    canSpawnCarts = true;
    SpawnCart();
}

void CartsController::StopCartsSpawn() {
    canSpawnCarts = false;
    for (auto& cart : carts)
        if (CoinsCart* c = cart.Get()) c->StopMovement();
}

// Covers carts that haven't reported through Cart_OnFilled, as far as ShouldCheckFillPercent
// allows. Before Initialize there is no counter and nothing is counted.
void CartsController::CountLeftCartsProgress() {
    if (!progressCounter) return;
    for (auto& cart : carts)
        if (CoinsCart* c = cart.Get(); c && c->ShouldCheckFillPercent())
            progressCounter->ApplyCartProgress(c->FillPercent());
}

std::vector<engine::physics3d::Collider*> CartsController::CartsColliders() const {
    std::vector<engine::physics3d::Collider*> colliders;
    for (const auto& cart : carts)
        if (const CoinsCart* c = cart.Get()) colliders.push_back(c->Collider());
    return colliders;
}

// Gives every trip the same speed whatever its length: 6 units at speed 2 take 3 seconds. A speed
// that isn't positive gives 0 and avoids the division.
float CartsController::DurationBetween(const engine::Vector3& from, const engine::Vector3& to) const {
    return cartsSpeed > 0.f ? engine::Vector3::Distance(from, to) / cartsSpeed : 0.f;
}

void CartsController::SpawnCart() {
    const int next = currentCartIndex + 1;
    if (next >= static_cast<int>(cartsTargetPoints.size()) || !cartsTargetPoints[static_cast<size_t>(next)]) {
        engine::Log::Error("CartsController: no target point " + std::to_string(next) + " for a cart");
        return;
    }
    auto blueprint = DungeonTuning()->CoinsCartBlueprint();
    CoinsCart* prototype = blueprint ? blueprint->GetComponent<CoinsCart>() : nullptr;
    if (!prototype) {
        engine::Log::Error("CartsController: the dungeon data has no coins cart blueprint");
        return;
    }
    // Advanced only once the target point and the blueprint are known to exist, so a failed spawn
    // doesn't use up a point.
    currentCartIndex = next;
    CoinsCart& cart = engine::scene::Instantiate(prototype, cartsRoot.Get());
    carts.emplace_back(&cart);
    cart.SetSegment(segment.Get());
    // Without a start point the cart sets off from where it was instantiated.
    const engine::Vector3 from = startPoint ? startPoint->Position() : cart.GetTransform().Position();
    const engine::Vector3 to = cartsTargetPoints[static_cast<size_t>(currentCartIndex)]->Position();
    cart.PerformMovement(DurationBetween(from, to), from, to, false);
    cart.OnFilled.Add(GetOwner(), [this](CoinsCart* c, float percent) { Cart_OnFilled(c, percent); });
}

// The callback gets currentCartIndex before the next spawn advances it, so it still names the
// filled cart. With three target points, carts 0 and 1 leave and are replaced, while cart 2 stays
// and ends the run.
void CartsController::Cart_OnFilled(CoinsCart* cart, float percent) {
    cart->StopMovement();
    if (progressCounter) progressCounter->ApplyCartProgress(percent);
    if (onCartFilledAction) onCartFilledAction(currentCartIndex);
    if (currentCartIndex < static_cast<int>(cartsTargetPoints.size()) - 1) {
        // The cart may be destroyed during the delay; the reference then reads as empty and only
        // the departure is skipped.
        engine::scene::Ref<CoinsCart> leaving(cart);
        engine::tween::DelayedCall(
            GetOwner(), DepartureDelay,
            [this, leaving] {
                if (CoinsCart* c = leaving.Get()) {
                    const engine::Vector3 from = c->GetTransform().Position();
                    const engine::Vector3 to = endPoint ? endPoint->Position() : from;
                    c->PerformMovement(DurationBetween(from, to), from, to, true);
                }
                // Checked when the delay ends, so a StopCartsSpawn call in the meantime prevents
                // the next cart while the filled one still leaves.
                if (canSpawnCarts) SpawnCart();
            },
            true);
        return;
    }
    OnFinalCartStopped.Raise();
    canSpawnCarts = false;
}

void CartsController::CoinsCart_OnCoinsCartStopped(CoinsCart* cart) {
    // Removed from the list before destruction, along with references that have already gone
    // empty.
    std::erase_if(carts, [cart](const engine::scene::Ref<CoinsCart>& c) { return !c || c.Get() == cart; });
    cart->GetSceneObject().SetActive(false);
    engine::scene::Destroy(&cart->GetSceneObject());
}
