/*
 * Gives the reward screens shared helpers that reach the fade, the vibration service, the
 * scheduler and the event bus. Missing services never throw here: the haptic or event is dropped,
 * and the screen's own flow goes on.
 */
#include "screens/Gui/MetaScreens/MetaScreenSupport.h"

#include <memory>

#include "engine/core/base/Log.h"
#include "foundation/Scheduling/Scheduler.h"
#include "services/Hub/ServicesHub.h"

namespace Vexo::Gui::MetaScreens {

void FadeAround(engine::scene::Component& owner, FadeType type, std::function<void()> whileCovered) {
    // The callbacks passed in capture a raw `this`, so the reference is tested at the midpoint
    // before they run; a screen destroyed during the fade skips its change.
    engine::Ref<engine::scene::Component> self(&owner);
    Modules::UiKit::IScreenFade::FadeInOutOrNow(
        type,
        [self, whileCovered = std::move(whileCovered)] {
            if (self && whileCovered) whileCovered();
        },
        nullptr);
}

// Without a vibration service this does nothing and logs nothing.
void PlayHaptic(Vexo::Services::HapticType type) {
    if (auto vibration = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IVibrationService>())
        vibration->PlayVibration(type);
}

void PlayHapticLater(const engine::scene::Component& owner, Vexo::Services::HapticType type, float delay) {
    auto scheduler = Modules::General::Scheduler::Instance();
    if (!scheduler) {
        engine::Log::Error("No scheduler runs; a delayed haptic is dropped.");
        return;
    }
    // The closure holds only the haptic type; the owner serves as the scheduler's target, which
    // ties the pending call to its life.
    scheduler->CallMethodWithDelay(Modules::General::SchedulerTarget(&owner),
                                   engine::Delegate<void()>([type] { PlayHaptic(type); }), delay, false);
}

Sprocklet::Services::Events::IGameEventService* GameEvents() {
    // Kept alive by the hub; the screens raise and return.
    auto events = Vexo::Services::ServicesHub::Instance().Find<Sprocklet::Services::Events::IGameEventService>();
    if (!events) engine::Log::Error("No game event service is registered; the screen's analytics event is dropped.");
    return events.get();
}

}  // namespace Vexo::Gui::MetaScreens
