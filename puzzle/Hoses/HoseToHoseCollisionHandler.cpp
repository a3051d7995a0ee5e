/*
 * Turns a trigger contact between two hose ends into a hit on the end that is not being dragged.
 * The trigger callback runs on the dragged end, finds the handler on the touched object and calls
 * it; that handler plays the sound and raises its event. The listener decides when to run the
 * action it receives, and only that action starts the block on further hits.
 */
#include "puzzle/Hoses/HoseToHoseCollisionHandler.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "puzzle/Hoses/HoseConnector.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Pipes {

void HoseToHoseCollisionHandler::OnWake() {
    connector = GetComponentInParent<HoseConnector>(true);
}

bool HoseToHoseCollisionHandler::IsMovable() const {
    const HoseConnector* c = connector.Get();
    return c && c->IsMovableConnector();
}

void HoseToHoseCollisionHandler::OnTriggerBegin2D(engine::physics2d::Collider2D& other) {
    HoseConnector* own = connector.Get();
    if (!own || !own->IsInitialized() || isBlockedForCollision) return;
    auto* another = other.GetSceneObject().GetComponentInParent<HoseToHoseCollisionHandler>(true);
    // An end's own colliders can resolve to this same handler, which must not hit itself.
    if (!another || another == this) return;
    const HoseConnector* anotherConnector = another->connector.Get();
    // The moving check picks the side that acts: if both ends get the callback, only the dragged
    // one passes the hit on.
    if (own->IsMovableConnector() && anotherConnector && anotherConnector->IsMovableConnector() && own->IsMoving())
        another->CollideWithAnotherHose(own->GetTransform().Position());
}

void HoseToHoseCollisionHandler::CollideWithAnotherHose(const engine::Vector3& anotherHosePosition) {
    const HoseConnector* own = connector.Get();
    // A plugged-in end ignores hits, so it gets neither sound nor event.
    if ((own && own->IsConnected()) || isBlockedForCollision) return;
    Vexo::Services::ServicesHub::Instance().Sounds()->Play("gofra_collision");
    // The listener may run the action later, so it holds a reference that is checked again instead
    // of a bare this.
    const engine::scene::Ref<HoseToHoseCollisionHandler> self(this);
    OnCollisionWithAnotherHose.Raise(GetTransform().Position() - anotherHosePosition, [self] {
        if (HoseToHoseCollisionHandler* handler = self.Get()) handler->StartRoutine(handler->WaitTillNextCollision());
    });
}

engine::scene::Routine HoseToHoseCollisionHandler::WaitTillNextCollision() {
    isBlockedForCollision = true;
    if (CollisionFreeTimer > 0.f)
        co_await engine::scene::WaitSeconds(CollisionFreeTimer);
    else
        co_await engine::scene::NextFrame();
    isBlockedForCollision = false;
}

ENGINE_REGISTER_TYPE(HoseToHoseCollisionHandler) {
    r.Name("Sprocklet.Pipes.HoseToHoseCollisionHandler").Base<engine::scene::Component>();
}

}  // namespace Sprocklet::Pipes
