/*
 * Turns each announced power-meter hit into an animator trigger: enabling subscribes on the owner,
 * the event's hit count picks the trigger, and disabling drops the subscription.
 */
#include "meta/PowerMeter/TempAnimController.h"

#include "meta/PowerMeter/PowerMeterMessages.h"

namespace Sprocklet::Meta {

using Modules::Trellon::Ioc::EventDispatcher;
using Modules::UiKit::PowerMeter::PowerMeterOnHitStart;

ENGINE_REGISTER_TYPE(TempAnimController) {
    r.Name("Sprocklet.Meta.TempAnimController").Base<engine::scene::Component>();
    r.Field("animator", &TempAnimController::animator);
}

void TempAnimController::OnEnable() {
    // The handler tests this reference on every event and does nothing once it no longer resolves.
    engine::Ref<TempAnimController> self(this);
    onHitStartToken =
        EventDispatcher::Subscribe<PowerMeterOnHitStart>(GetOwner(), [self](const PowerMeterOnHitStart& e) {
            if (self) self->PowerMeter_OnHitStart(e.hitCount);
        });
}

void TempAnimController::OnDisable() {
    if (onHitStartToken) EventDispatcher::Unsubscribe(onHitStartToken);
    // Cleared so that a repeated disable finds no token and skips the unsubscribe.
    onHitStartToken = {};
}

void TempAnimController::PowerMeter_OnHitStart(int hit) {
    auto* target = animator.Get();
    if (!target) return;
    switch (hit) {
        case 1:
            target->SetTrigger("HitWeak");
            break;
        case 2:
            target->SetTrigger("HitNormal");
            break;
        case 3:
            target->SetTrigger("HitHard");
            break;
        // Counts outside 1 to 3 set no trigger.
        default:
            break;
    }
}

}  // namespace Sprocklet::Meta
