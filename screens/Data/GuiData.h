#pragma once
// The buttons' two animator controllers, a still one and a bouncing one; the data hub loads it from
// "Data/Gui/Data_Gui".
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Data::Gui {

class GuiData {
public:
    // Gives the animator the bouncing controller when active, else the still one.
    void SetButtonBounceActive(engine::anim::Animator& animator, bool isActive) const;

    std::shared_ptr<engine::anim::RuntimeAnimatorController> buttonStaticController;
    std::shared_ptr<engine::anim::RuntimeAnimatorController> buttonBounceController;
};

ENGINE_DECLARE_TYPE(GuiData);
}  // namespace Sprocklet::Data::Gui
