#pragma once
// The three rewards of a power meter, entry i for meter slot i: the coin reward, then two items drawn
// for "power_meter_1" and "power_meter_2"; when a draw comes back empty, slot 1 takes its stand-by
// reward and slot 2 the one drawn item (or its own stand-by). Both meters build them this way.
#include <vector>

#include "meta/PowerMeter/PowerMeterSettings.h"

namespace Modules::UiKit::PowerMeter {

std::vector<RewardPtr> BuildPowerMeterRewards(const IPowerMeterSettings& settings);

}  // namespace Modules::UiKit::PowerMeter
