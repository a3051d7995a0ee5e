#pragma once
// Button: raises onClick when a press and release land on it with no drag between, while it is
// live and interactable (its own flag and every canvas group above it).
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/UiEvent.h"

namespace engine::ui {

class Button : public scene::Cloneable<Button, Selectable>, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

ENGINE_DECLARE_TYPE(Button);

}  // namespace engine::ui
