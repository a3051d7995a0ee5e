/*
 * Adapts the kit's screen animations to callbacks that take the builder's own type, wrapping each
 * one before the base class gets it.
 */
#include "builder/Screen/ScreenAnimations.h"

namespace Modules::UiKit::Builder {

UiKit::ScreenAnimations::Callback ScreenAnimations::Typed(Callback callback) {
    // An empty callback stays empty: a wrapper around it would throw std::bad_function_call when
    // invoked.
    if (!callback) return nullptr;
    return [callback = std::move(callback)](UiKit::ScreenAnimations& self) {
        callback(static_cast<ScreenAnimations&>(self));
    };
}

void ScreenAnimations::Show(Callback callback) {
    UiKit::ScreenAnimations::Show(Typed(std::move(callback)));
}

void ScreenAnimations::Hide(Callback callback) {
    UiKit::ScreenAnimations::Hide(Typed(std::move(callback)));
}

ENGINE_REGISTER_TYPE(ScreenAnimations) {
    r.Name("Modules.UiKit.Builder.ScreenAnimations").Base<UiKit::ScreenAnimations>();
}

}  // namespace Modules::UiKit::Builder
