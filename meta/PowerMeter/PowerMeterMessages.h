#pragma once
// The power meter's two messages, published through the event dispatcher: a hit starts (the screen
// hides its buttons, the meter and its character animate) and the meter has reached the hit's slot.
#include "foundation/Ioc/Events/IEvent.h"

namespace Modules::UiKit::PowerMeter {

class PowerMeterOnHitStart : public Trellon::Ioc::IEvent {
public:
    explicit PowerMeterOnHitStart(int hit = 0) : hitCount(hit) {}
    // The hit's number, 1 to 3.
    int hitCount = 0;
};

class PowerMeterOnHitFinish : public Trellon::Ioc::IEvent {
public:
    explicit PowerMeterOnHitFinish(int hit = 0) : hitCount(hit) {}
    int hitCount = 0;
};

ENGINE_REGISTER_TYPE_INLINE(PowerMeterOnHitStart) {
    r.Name("Modules.UiKit.PowerMeter.PowerMeterOnHitStart").Interface<Trellon::Ioc::IEvent>();
}
ENGINE_REGISTER_TYPE_INLINE(PowerMeterOnHitFinish) {
    r.Name("Modules.UiKit.PowerMeter.PowerMeterOnHitFinish").Interface<Trellon::Ioc::IEvent>();
}

}  // namespace Modules::UiKit::PowerMeter
