/*
 * Adds a turn of speed times the frame's time on each update: at 90 degrees per second, a 0.5
 * second frame turns 45.
 */
#include "ui/UiKit/Helpers/Rotator.h"

#include "engine/core/base/Time.h"
#include "engine/scene/Transform.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(Rotator) {
    r.Name("Modules.UiKit.Rotator").Base<engine::scene::Component>();
    r.Field("speed", &Rotator::speed);
}

void Rotator::OnUpdate() {
    GetTransform().Rotate(speed * engine::Time::DeltaTime(), engine::scene::Space::Self);
}

}  // namespace Modules::UiKit
