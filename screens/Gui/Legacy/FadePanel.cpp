/*
 * Plays one fade in and one fade out on the panel's canvas group and raises an event at the end of
 * each. CreateAndRun builds the panel and starts it; OnWake has to find the canvas group before
 * Run is called.
 */
#include "screens/Gui/Legacy/FadePanel.h"

#include "engine/core/base/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "screens/Gui/Legacy/LegacyPanels.h"

namespace Sprocklet::Gui {

ENGINE_REGISTER_TYPE(FadePanel) {
    r.Name("Sprocklet.Gui.FadePanel").Base<engine::scene::Component>();
}

FadePanel* FadePanel::CreateAndRun(float fadeDuration) {
    auto* panel = LegacyPanels::InstantiateUnderLateGui<FadePanel>(BlueprintPath);
    if (panel) panel->Run(fadeDuration);
    return panel;
}

void FadePanel::OnWake() {
    canvasGroup = engine::Ref<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
}

void FadePanel::Run(float fadeDuration) {
    auto* group = canvasGroup.Get();
    if (!group) {
        engine::Log::Error("Fade panel '" + Name() + "' has no canvas group; it reports both ends at once.");
        // Without a group there is nothing to animate, yet listeners already subscribed still get
        // both events in the usual order.
        FadeInFinished.Raise(this);
        FadeOutFinished.Raise(this);
        return;
    }
    group->SetAlpha(0.f);
    // Each callback checks the reference anew, because a FadeInFinished listener may destroy the
    // panel before the second one runs.
    engine::Ref<FadePanel> self(this);
    engine::tween::NewSequence(GetOwner())
        .SetId(static_cast<const void*>(this))
        .Append(engine::tween::Fade(*group, 1.f, fadeDuration))
        .AppendCallback([self] {
            if (self) self->FadeInFinished.Raise(self.Get());
        })
        .Append(engine::tween::Fade(*group, 0.f, fadeDuration))
        .AppendCallback([self] {
            if (self) self->FadeOutFinished.Raise(self.Get());
        });
}

void FadePanel::OnDestroy() {
    // The id is the one Run gave the sequence, so a panel destroyed halfway stops its own fade.
    engine::tween::Kill(static_cast<const void*>(this));
}

}  // namespace Sprocklet::Gui
