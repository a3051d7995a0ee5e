/*
 * Adds a fixed angle per update without using frame time, so turning speed follows the frame rate.
 */
#include "screens/Gui/Glue/Spinner.h"

#include "engine/scene/Transform.h"

ENGINE_REGISTER_TYPE(Spinner) {
    r.Name("Spinner").Base<engine::scene::Component>();
    r.Field("speed", &Spinner::speed);
}

void Spinner::OnUpdate() {
    GetTransform().Rotate(engine::Vector3(0.f, 0.f, 1.f), speed);
}
