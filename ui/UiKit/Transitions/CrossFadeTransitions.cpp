/*
 * Sends show and hide through one Play, which fades the group from its current alpha to 1 or 0 and
 * reports the matching phase on completion.
 */
#include "ui/UiKit/Transitions/CrossFadeTransitions.h"

#include "engine/ui/CanvasGroup.h"
#include "ui/UiKit/Transitions/GroupFade.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(CrossFadeTransitions) {
    r.Name("Modules.UiKit.CrossFadeTransitions").Base<UiItemTransition>();
    r.Field("fadeTime", &CrossFadeTransitions::fadeTime);
}

void CrossFadeTransitions::PlayShowTransition() {
    Play(1.f, true);
}

void CrossFadeTransitions::PlayHideTransition() {
    Play(0.f, false);
}

void CrossFadeTransitions::Play(float alpha, bool isShow) {
    // Stopped without completing, since completing would report the phase being replaced. It comes
    // before the group check so that the early return drops the old fade too.
    fade.Kill(false);
    auto* group = GetComponent<engine::ui::CanvasGroup>();
    if (!group) {
        if (isShow)
            OnShown();
        else
            OnHidden();
        return;
    }
    fade = FadeBound(*this, *group, alpha, fadeTime);
    fade.OnComplete([this, isShow] {
        if (isShow)
            OnShown();
        else
            OnHidden();
    });
}

}  // namespace Modules::UiKit
