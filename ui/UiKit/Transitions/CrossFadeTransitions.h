#pragma once
// An item transition that fades the item's canvas group in on show and out on hide. Without a canvas
// group the phase is reported finished at once, so the item's managers are never left waiting.
#include "engine/tween/Tween.h"
#include "ui/UiKit/Items/UiItemTransition.h"

namespace Modules::UiKit {

class CrossFadeTransitions : public engine::content::SerializedComponent<CrossFadeTransitions, UiItemTransition> {
public:
    CrossFadeTransitions() = default;
    CrossFadeTransitions(const CrossFadeTransitions&) = delete;  // cloned from its registered fields

    void PlayShowTransition() override;
    void PlayHideTransition() override;

    float fadeTime = 0.f;

private:
    // A phase started while the other still fades drops that fade and its report.
    void Play(float alpha, bool isShow);
    engine::tween::Tween fade;
};

ENGINE_DECLARE_TYPE(CrossFadeTransitions);

}  // namespace Modules::UiKit
