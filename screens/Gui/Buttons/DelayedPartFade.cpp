/*
 * Hides a part and schedules its return: the part is deactivated with its alpha at 0, then a
 * scheduler task reactivates it and starts a tween to full alpha. IsShown reads the same flag and
 * alpha back, so a caller can tell a finished fade from one still waiting or running.
 */
#include "screens/Gui/Buttons/DelayedPartFade.h"

#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/Scheduling/Scheduler.h"

namespace Vexo::Gui::DelayedPartFade {

void ShowWithFade(engine::scene::Component& button, engine::scene::SceneObject* part, float delay) {
    if (!part) {
        engine::Log::Error("Button '" + button.Name() + "': a part to fade in is missing.");
        return;
    }
    // Done before the group is looked up, so a part without a canvas group stays hidden after the
    // error.
    part->SetActive(false);
    auto* group = part->GetComponent<engine::ui::CanvasGroup>();
    if (!group) {
        engine::Log::Error("Button '" + button.Name() + "': the part '" + part->Name() + "' has no canvas group.");
        return;
    }
    group->SetAlpha(0.f);
    // The group may be destroyed during the wait, so the task tests a ref when it runs.
    engine::Ref<engine::ui::CanvasGroup> groupRef(group);
    Modules::General::Scheduler::Instance()->CallMethodWithDelay(Modules::General::SchedulerTarget(&button),
                                                                 engine::Delegate<void()>([groupRef, delay] {
                                                                     auto* g = groupRef.Get();
                                                                     if (!g) return;
                                                                     g->GetSceneObject().SetActive(true);
                                                                     engine::tween::Fade(*g, 1.f, delay);
                                                                 }),
                                                                 delay, false);
}

bool IsShown(const engine::scene::SceneObject* part) {
    if (!part || !part->ActiveSelf()) return false;
    const auto* group = part->GetComponent<engine::ui::CanvasGroup>();
    // The tolerance accepts an alpha of 0.995 but not 0.98. Without a group there is no alpha to
    // judge, and being active is enough.
    return !group || std::abs(group->Alpha() - 1.f) < 0.01f;
}

}  // namespace Vexo::Gui::DelayedPartFade
