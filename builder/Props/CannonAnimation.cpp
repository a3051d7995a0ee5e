/*
 * Runs a shot as a chain driven by the animation clip: PlayShotAnimations stores the callback and
 * sets the trigger, then the clip's events call ShotStart and ShotEnd, which handle the effects
 * and report back.
 */
#include "builder/Props/CannonAnimation.h"

#include "engine/scene/Instantiate.h"

namespace Modules::UiKit::Builder {

int CannonAnimation::Shot() {
    static const int id = engine::anim::Animator::StringToHash("Shot");
    return id;
}

void CannonAnimation::OnWake() {
    // The glow may be authored switched on; it must stay dark until the first ShotStart.
    if (powerVfxRoot) powerVfxRoot->SetActive(false);
}

void CannonAnimation::PlayShotAnimations(std::function<void()> callback) {
    shotCallback = std::move(callback);
    if (animator) animator->SetTrigger(Shot());
}

void CannonAnimation::ShotStart() {
    if (powerVfxRoot) powerVfxRoot->SetActive(true);
}

void CannonAnimation::ShotEnd() {
    if (powerVfxRoot) powerVfxRoot->SetActive(false);
    if (shotVfx) engine::scene::Instantiate(shotVfx.get(), shotVfxRoot.Get());
    if (shotCallback) shotCallback();
}

ENGINE_REGISTER_TYPE(CannonAnimation) {
    r.Name("Modules.UiKit.Builder.CannonAnimation").Base<engine::scene::Component>();
    r.Field("animator", &CannonAnimation::animator)
        .Field("shotVfxRoot", &CannonAnimation::shotVfxRoot)
        .Field("powerVfxRoot", &CannonAnimation::powerVfxRoot)
        .Field("shotVfx", &CannonAnimation::shotVfx);
    // Animation events reach these two by their registered names, so a rename here has to be
    // matched in the clip.
    r.Method("ShotStart", &CannonAnimation::ShotStart).Method("ShotEnd", &CannonAnimation::ShotEnd);
}

}  // namespace Modules::UiKit::Builder
