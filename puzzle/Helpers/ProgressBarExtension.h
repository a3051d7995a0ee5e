#pragma once
// Tweens a progress bar's Progress. The bar lives in the UI, above the puzzle, so any component
// with Progress() and SetProgress(float) will do; the tween is bound to the bar.
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"

namespace Vexo::HelperClasses {

struct ProgressBarExtension {
    // From the bar's current progress to `progress` over `duration` seconds.
    template <class Bar>
    static engine::tween::Tween DOProgress(Bar& progressBar, float progress, float duration) {
        const engine::scene::Ref<Bar> bar(&progressBar);
        return engine::tween::To(
            progressBar.GetOwner(),
            [bar] {
                const Bar* b = bar.Get();
                return b ? b->Progress() : 0.f;
            },
            [bar](float value) {
                if (Bar* b = bar.Get()) b->SetProgress(value);
            },
            progress, duration);
    }
};

}  // namespace Vexo::HelperClasses
