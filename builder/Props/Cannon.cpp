/*
 * Makes a passive component known to the type registry, with four transform references and a
 * CannonAnimation as its fields; no behaviour runs here.
 */
#include "builder/Props/Cannon.h"

namespace Modules::UiKit::Builder {

ENGINE_REGISTER_TYPE(Cannon) {
    r.Name("Modules.UiKit.Builder.Cannon").Base<engine::scene::Component>();
    r.Field("grindableOnShotRoot", &Cannon::grindableOnShotRoot)
        .Field("rotateYawRoot", &Cannon::rotateYawRoot)
        .Field("rotatePitchRoot", &Cannon::rotatePitchRoot)
        .Field("animation", &Cannon::animation)
        .Field("physicsRoot", &Cannon::physicsRoot);
}

}  // namespace Modules::UiKit::Builder
