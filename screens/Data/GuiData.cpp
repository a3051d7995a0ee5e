/*
 * Registers the two controllers under the names that serialized data uses and hands an animator
 * one of them; the choice is not remembered here, so repeated calls are independent.
 */
#include "screens/Data/GuiData.h"

namespace Sprocklet::Data::Gui {
ENGINE_REGISTER_TYPE(GuiData) {
    using G = Sprocklet::Data::Gui::GuiData;
    r.Name("Sprocklet.Data.Gui.GuiData");
    r.Field("buttonStaticController", &G::buttonStaticController)
        .Field("buttonBounceController", &G::buttonBounceController);
}

void GuiData::SetButtonBounceActive(engine::anim::Animator& animator, bool isActive) const {
    animator.SetController(isActive ? buttonBounceController : buttonStaticController);
}

}  // namespace Sprocklet::Data::Gui
