#pragma once
// The cannon prop's shot: a "Shot" trigger whose clip calls ShotStart (the power glow on) and ShotEnd
// (the glow off, a muzzle effect, then the stored callback) through animation events.
#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Modules::UiKit::Builder {

class CannonAnimation : public engine::content::SerializedComponent<CannonAnimation> {
public:
    static int Shot();

    // Stores the callback (kept for later shots) and fires the shot.
    void PlayShotAnimations(std::function<void()> callback);
    void ShotStart();
    void ShotEnd();

    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::scene::Transform> shotVfxRoot;
    engine::Ref<engine::scene::SceneObject> powerVfxRoot;
    std::shared_ptr<engine::scene::SceneObject> shotVfx;

protected:
    void OnWake() override;

private:
    std::function<void()> shotCallback;
};
ENGINE_DECLARE_TYPE(CannonAnimation);

}  // namespace Modules::UiKit::Builder
