#pragma once
// Notices, under a hose end's handler, when the end the player drags touches the loose end of another
// hose, and tells that other end it was hit so that its movement handler knocks it home.
#include <functional>

#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace Sprocklet::Pipes {

class HoseConnector;

class HoseToHoseCollisionHandler : public engine::content::SerializedComponent<HoseToHoseCollisionHandler> {
public:
    // Wait after an accepted hit before the next one counts (0: the next frame).
    static constexpr float CollisionFreeTimer = 0.f;

    // (this end's position minus the dragging end's, the action that starts the one-frame block)
    engine::Event<engine::Vector3, std::function<void()>> OnCollisionWithAnotherHose;
    engine::scene::Ref<HoseConnector> connector;
    bool isBlockedForCollision = false;

    bool IsMovable() const;
    // Called on this end by the handler of the end that is being dragged into it.
    void CollideWithAnotherHose(const engine::Vector3& anotherHosePosition);

protected:
    void OnWake() override;
    void OnTriggerBegin2D(engine::physics2d::Collider2D& other) override;

private:
    engine::scene::Routine WaitTillNextCollision();
};
ENGINE_DECLARE_TYPE(HoseToHoseCollisionHandler);

}  // namespace Sprocklet::Pipes
