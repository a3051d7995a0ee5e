#pragma once
// The inner collider of a coin cart: counts the coin particles that fall into it and reports the
// fill percent (hits over the cart capacity). Hits keep counting after the cart is full.
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Ref.h"

namespace engine::physics3d {
class Collider;
}

class CartCoreCollisionHandler : public engine::content::SerializedComponent<CartCoreCollisionHandler> {
public:
    engine::Event<float> OnFillPercentUpdated;
    engine::scene::Ref<engine::physics3d::Collider> coreCollider;

    engine::physics3d::Collider* CoreCollider() const { return coreCollider.Get(); }
    int CollisionEventsCount() const { return collisionEventsCount; }
    // Counts one coin hit.
    void PerformCollision();

private:
    int collisionEventsCount = 0;
};
ENGINE_DECLARE_TYPE(CartCoreCollisionHandler);
