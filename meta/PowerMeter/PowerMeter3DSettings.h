#pragma once
// The 3D power meter's settings: the frame kind and the transform the meter room is made under.
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "meta/PowerMeter/PowerMeter3DController.h"
#include "meta/PowerMeter/PowerMeterSettings.h"

namespace Modules::UiKit::PowerMeter {

class IPowerMeter3DSettings : public virtual IPowerMeterSettings {
public:
    virtual PowerMeterType GetPowerMeterType() const = 0;
    // Null makes the room at the scene's root.
    virtual engine::scene::Transform* PowerMeterRoot() const = 0;
};

class PowerMeter3DSettings : public PowerMeterSettings, public IPowerMeter3DSettings {
public:
    PowerMeterType GetPowerMeterType() const override { return powerMeterType; }
    engine::scene::Transform* PowerMeterRoot() const override { return powerMeterRoot.Get(); }

    PowerMeterType powerMeterType = PowerMeterType::Outline;
    engine::Ref<engine::scene::Transform> powerMeterRoot;
};

ENGINE_REGISTER_TYPE_INLINE(IPowerMeter3DSettings) {
    r.Name("Modules.UiKit.IPowerMeter3DSettings").AsInterface().Interface<IPowerMeterSettings>();
}
ENGINE_REGISTER_TYPE_INLINE(PowerMeter3DSettings) {
    r.Name("Modules.UiKit.PowerMeter3DSettings").Interface<IPowerMeter3DSettings>().Constructor<>();
}

}  // namespace Modules::UiKit::PowerMeter
