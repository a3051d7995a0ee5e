/*
 * Implements a component that picks a random animation state each time it is enabled, and
 * registers a plain container of templates. The animator is looked up on wake and used on enable.
 */
#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "puzzle/Helpers/ListBlueprintsContainer.h"
#include "puzzle/Helpers/RandomAnimationOnEnable.h"

namespace Vexo::HelperClasses {

int RandomAnimationOnEnable::Index() {
    // The name is hashed once, on the first call, and the id is shared by all instances.
    static const int id = engine::anim::Animator::StringToHash("Index");
    return id;
}

void RandomAnimationOnEnable::OnWake() {
    targetAnimator = GetComponent<engine::anim::Animator>();
}

void RandomAnimationOnEnable::OnEnable() {
    auto* animator = targetAnimator.Get();
    // An object without an animator is passed over silently, while a missing state count is logged
    // as an error.
    if (!animator) return;
    if (statesCount <= 0) {
        engine::Log::Error("RandomAnimationOnEnable on '" + GetSceneObject().Name() + "' has no states");
        return;
    }
    // The draw is repeated on every enable, and the same index may come up twice running.
    animator->SetInteger(Index(), engine::Random::Range(0, statesCount));
}

ENGINE_REGISTER_TYPE(RandomAnimationOnEnable) {
    r.Name("Vexo.HelperClasses.RandomAnimationOnEnable").Base<engine::scene::Component>();
    r.Field("statesCount", &RandomAnimationOnEnable::statesCount);
}

ENGINE_REGISTER_TYPE(ListBlueprintsContainer) {
    r.Name("Vexo.HelperClasses.ListBlueprintsContainer").Base<engine::scene::Component>();
    r.Field("sceneNodes", &ListBlueprintsContainer::sceneNodes);
}

}  // namespace Vexo::HelperClasses
