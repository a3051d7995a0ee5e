/*
 * Registers the screen and popup items, their transition, the two animator state behaviours and
 * the sorting helper. Screens and popups share one field list through a template, while the
 * transition and the state behaviours expose no fields.
 */
#include "ui/UiKit/Items/RelativeSortingOrder.h"
#include "ui/UiKit/Items/UiItemStateMachineBehaviours.h"
#include "ui/UiKit/Items/UiItemTransition.h"
#include "ui/UiKit/Items/UiPopup.h"
#include "ui/UiKit/Items/UiScreen.h"

namespace Modules::UiKit {

namespace {
// Works for an item class that has these three members, whatever their types. A field added here
// is registered for both screens and popups, under the same name.
template <class Item>
void RegisterItemFields(engine::TypeBuilder<Item>& r) {
    r.Field("itemType", &Item::itemType).Field("canvas", &Item::canvas).Field("animator", &Item::animator);
}
}  // namespace

ENGINE_REGISTER_TYPE(UiScreen) {
    r.Name("Modules.UiKit.UiScreen").Base<engine::scene::Component>();
    RegisterItemFields(r);
}

ENGINE_REGISTER_TYPE(UiPopup) {
    r.Name("Modules.UiKit.UiPopup").Base<engine::scene::Component>();
    RegisterItemFields(r);
}

ENGINE_REGISTER_TYPE(UiItemTransition) {
    r.Name("Modules.UiKit.UiItemTransition").Base<engine::scene::Component>();
}

// The show and hide behaviours derive from the animator's state behaviour and not from Component,
// so their registered base differs from the other types here.
ENGINE_REGISTER_TYPE(UiItemShowStateMachineBehaviour) {
    r.Name("Modules.UiKit.UiItemShowStateMachineBehaviour").Base<engine::anim::StateMachineBehaviour>();
}

ENGINE_REGISTER_TYPE(UiItemHideStateMachineBehaviour) {
    r.Name("Modules.UiKit.UiItemHideStateMachineBehaviour").Base<engine::anim::StateMachineBehaviour>();
}

ENGINE_REGISTER_TYPE(RelativeSortingOrder) {
    r.Name("Modules.UiKit.RelativeSortingOrder").Base<engine::scene::Component>();
    r.Field("isDynamic", &RelativeSortingOrder::isDynamic).Field("order", &RelativeSortingOrder::order);
}

}  // namespace Modules::UiKit
