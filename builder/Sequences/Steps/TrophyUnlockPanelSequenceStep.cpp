/*
 * Creates the trophy panel, waits for Continue, hides the panel and destroys it before completing.
 * DisposePanel clears the reference, so the later Dispose of a completed step finds nothing to do.
 */
#include "builder/Sequences/Steps/TrophyUnlockPanelSequenceStep.h"

#include "builder/Screen/NewTrophyUnlockPanel.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"

namespace Modules::UiKit::Builder {

void TrophyUnlockPanelSequenceStep::Run() {
    panel = NewTrophyUnlockPanel::Create(trophyType);
    NewTrophyUnlockPanel* made = panel.Get();
    if (!made) {
        engine::Log::Error("TrophyUnlockPanelSequenceStep: no builder screen is active; the trophy '" + trophyType +
                           "' is not announced");
        FireCompletedEvent();
        return;
    }
    made->Continue.Add(Lifetime(), {this, &TrophyUnlockPanelSequenceStep::Panel_OnContinue});
    made->Show();
}

void TrophyUnlockPanelSequenceStep::Panel_OnContinue(NewTrophyUnlockPanel& sender) {
    // A second click during the hide animation must not reach Hide again, since hiding while
    // hiding is an invalid operation.
    sender.Continue.Remove(this, &TrophyUnlockPanelSequenceStep::Panel_OnContinue);
    const engine::Owner alive = Lifetime();
    sender.Hide([this, alive](NewTrophyUnlockPanel&) {
        // The hide may end after this step is gone; the captured owner is tested before any member
        // is used.
        if (!alive.IsAlive()) return;
        DisposePanel();
        FireCompletedEvent();
    });
}

void TrophyUnlockPanelSequenceStep::DisposePanel() {
    NewTrophyUnlockPanel* shown = panel.Get();
    if (!shown) return;
    shown->Continue.Remove(this, &TrophyUnlockPanelSequenceStep::Panel_OnContinue);
    engine::scene::Destroy(&shown->GetSceneObject());
    panel = nullptr;
}

}  // namespace Modules::UiKit::Builder
