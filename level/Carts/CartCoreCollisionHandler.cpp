/*
 * Turns each reported coin hit into a running fill ratio and raises it to listeners.
 */
#include "level/Carts/CartCoreCollisionHandler.h"

#include <string>

#include "engine/core/base/Log.h"
#include "engine/physics3d/Collider.h"
#include "level/Carts/DungeonTuning.h"

ENGINE_REGISTER_TYPE(CartCoreCollisionHandler) {
    r.Name("CartCoreCollisionHandler").Base<engine::scene::Component>().Constructor<>();
    r.Field("coreCollider", &CartCoreCollisionHandler::coreCollider);
}

void CartCoreCollisionHandler::PerformCollision() {
    ++collisionEventsCount;
    // Read on every hit, so the ratio follows the capacity in force at that moment.
    int capacity = DungeonTuning()->CartCapacity();
    if (capacity <= 0) {
        // A cart that can never fill would leave the segment open for ever.
        engine::Log::Error("CartCoreCollisionHandler: cart capacity " + std::to_string(capacity) +
                           " is not positive; using " + std::to_string(Sprocklet::Data::DungeonData{}.cartCapacity));
        capacity = Sprocklet::Data::DungeonData{}.cartCapacity;
    }
    // The casts keep the fraction: 5 hits at capacity 20 give 0.25. Nothing is clamped, so 25 hits
    // give 1.25.
    OnFillPercentUpdated.Raise(static_cast<float>(collisionEventsCount) / static_cast<float>(capacity));
}
