/*
 * Passes show and hide on to the older component, wrapping each callback so that it receives the
 * kit's type.
 */
#include "ui/UiKit/Helpers/ScreenAnimations.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(ScreenAnimations) {
    r.Name("Modules.UiKit.ScreenAnimations").Base<Vexo::Services::ScreenAnimationsOld>();
}

Vexo::Services::ScreenAnimationsOld::Callback ScreenAnimations::Typed(Callback callback) {
    // An empty callback must stay empty: wrapped, it would look callable and throw when run.
    if (!callback) return nullptr;
    return
        [callback = std::move(callback)](ScreenAnimationsOld& self) { callback(static_cast<ScreenAnimations&>(self)); };
}

void ScreenAnimations::Show(Callback callback) {
    ScreenAnimationsOld::Show(Typed(std::move(callback)));
}

void ScreenAnimations::Hide(Callback callback) {
    ScreenAnimationsOld::Hide(Typed(std::move(callback)));
}

}  // namespace Modules::UiKit
