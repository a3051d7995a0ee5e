/*
 * Names the event, layout and widget types in one template argument list, so that a single call
 * makes sure each of them is registered with the TypeRegistry.
 */
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/events/PhysicsRaycasters.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"

namespace engine::ui::detail {

// The toolkit's types that content names by string, registered while the program starts from
// RectTransform.cpp, which every program with a UI links.
void RegisterToolkitTypes() {
    // Nested types such as Slider::Direction or ScrollRect::MovementType are entries of their own
    // beside their owner. A further toolkit type that content names by string needs an entry in
    // this list and its header included above.
    TypeRegistry::EnsureRegistered<
        EventSystem, GraphicRaycaster, PhysicsRaycaster, Physics2DRaycaster, EventTrigger, EventTriggerType, Selectable,
        Selectable::Transition, ColorBlock, Button, Toggle, ToggleGroup, Slider, Slider::Direction, ScrollRect,
        ScrollRect::MovementType, InputField, LayoutElement, LayoutGroup, RectOffset, HorizontalOrVerticalLayoutGroup,
        HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup, GridLayoutGroup::Corner,
        GridLayoutGroup::StartAxis, GridLayoutGroup::Constraint, ContentSizeFitter, ContentSizeFitter::FitMode>();
}

}  // namespace engine::ui::detail
