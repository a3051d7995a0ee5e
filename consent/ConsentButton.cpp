#include "consent/ConsentButton.h"

#include "engine/scene/SceneObject.h"

void ConsentButton::Click() {
    if (!IsActiveAndEnabled()) return;
    onClick.Raise();
}

ENGINE_REGISTER_TYPE(ConsentButton) {
    r.Name("ConsentButton").Base<engine::scene::Component>();
}
