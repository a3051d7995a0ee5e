#pragma once
// The cannon prop: the parts its shot turns and shakes, and its shot animation. Nothing in the game
// fires it yet; it is authored with the world.
#include "builder/Props/CannonAnimation.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Modules::UiKit::Builder {

class Cannon : public engine::content::SerializedComponent<Cannon> {
public:
    engine::scene::Transform* GrindableOnShotRoot() const { return grindableOnShotRoot.Get(); }
    engine::scene::Transform* RotateYawRoot() const { return rotateYawRoot.Get(); }
    engine::scene::Transform* RotatePitchRoot() const { return rotatePitchRoot.Get(); }
    CannonAnimation* Animation() const { return animation.Get(); }
    engine::scene::Transform* PhysicsRoot() const { return physicsRoot.Get(); }

    engine::Ref<engine::scene::Transform> grindableOnShotRoot;
    engine::Ref<engine::scene::Transform> rotateYawRoot;
    engine::Ref<engine::scene::Transform> rotatePitchRoot;
    engine::Ref<CannonAnimation> animation;
    engine::Ref<engine::scene::Transform> physicsRoot;
};
ENGINE_DECLARE_TYPE(Cannon);

}  // namespace Modules::UiKit::Builder
