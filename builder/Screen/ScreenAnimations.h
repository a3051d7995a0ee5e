#pragma once
// The builder panels' animator driver (the trophy panel's show and hide): the kit's screen animations
// with callbacks typed for the builder. Showing while showing, or hiding while hiding, is an invalid
// operation; a show during a hide (or the reverse) replaces the pending callback.
#include <functional>

#include "ui/UiKit/Helpers/ScreenAnimations.h"

namespace Modules::UiKit::Builder {

class ScreenAnimations : public engine::content::SerializedComponent<ScreenAnimations, UiKit::ScreenAnimations> {
public:
    using Callback = std::function<void(ScreenAnimations&)>;

    void Show(Callback callback);
    void Hide(Callback callback);

private:
    static UiKit::ScreenAnimations::Callback Typed(Callback callback);
};

ENGINE_DECLARE_TYPE(ScreenAnimations);

}  // namespace Modules::UiKit::Builder
