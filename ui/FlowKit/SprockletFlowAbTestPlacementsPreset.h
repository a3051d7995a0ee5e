#pragma once
// The rewarded-placement schedules of the kit's template flow, one per placement, built on first use.
#include "foundation/Abstraction/RewardedVideoSettings.h"

namespace Modules::UiKit::FlowKit {

class SprockletFlowAbTestPlacementsPreset {
public:
    using Preset = General::Abstraction::RvPlacementAbTestData;

    static const Preset& BuilderDecorAbTestData();
    static const Preset& SingleChestAbTestData();
    static const Preset& ResultStarsAbTestData();
    static const Preset& ResultCoinsAbTestData();
    static const Preset& PowerMeterAbTestData();
    static const Preset& ThreeItemShopAbTestData();
    static const Preset& RouletteAbTestData();
};

}  // namespace Modules::UiKit::FlowKit
