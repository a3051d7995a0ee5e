#include "screens/Data/GuiData.h"

ENGINE_REGISTER_TYPE(Sprocklet::Data::Gui::GuiData) {
    using G = Sprocklet::Data::Gui::GuiData;
    r.Name("Sprocklet.Data.Gui.GuiData");
    r.Field("buttonStaticController", &G::buttonStaticController)
        .Field("buttonBounceController", &G::buttonBounceController);
}

namespace Sprocklet::Data::Gui {

void GuiData::SetButtonBounceActive(engine::anim::Animator& animator, bool isActive) const {
    animator.SetController(isActive ? buttonBounceController : buttonStaticController);
}

}  // namespace Sprocklet::Data::Gui
