/*
 * Drops a press on an inactive or disabled button before any listener runs.
 */
#include "consent/ConsentButton.h"


void ConsentButton::Click() {
    if (!IsActiveAndEnabled()) return;
    onClick.Raise();
}

ENGINE_REGISTER_TYPE(ConsentButton) {
    r.Name("ConsentButton").Base<engine::scene::Component>();
}
