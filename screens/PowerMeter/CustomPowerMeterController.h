#pragma once
// The game's power-meter controller: the kit's, under the game's own type name for the templates.
#include "meta/PowerMeter/PowerMeterController.h"

class CustomPowerMeterController
    : public engine::content::SerializedComponent<CustomPowerMeterController,
                                                  Modules::UiKit::PowerMeter::PowerMeterController> {};

ENGINE_DECLARE_TYPE(CustomPowerMeterController);
