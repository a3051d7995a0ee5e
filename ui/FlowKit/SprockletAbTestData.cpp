/*
 * Fills the record's placement list from the shared presets when it is constructed; the other
 * defaults come from the member initialisers in the header.
 */
#include "ui/FlowKit/SprockletAbTestData.h"

#include "ui/FlowKit/SprockletFlowAbTestPlacementsPreset.h"

namespace Modules::UiKit::FlowKit {

ENGINE_REGISTER_TYPE(SprockletAbTestData) {
    r.Name("Modules.UiKit.FlowKit.SprockletAbTestData").Interface<ISprockletAbTestData>().Constructor<>();
}

SprockletAbTestData::SprockletAbTestData() {
    using Presets = SprockletFlowAbTestPlacementsPreset;
    // The presets are copied in, so replacing this list later leaves the shared ones as they were.
    rewardsSettings = {Presets::BuilderDecorAbTestData(), Presets::SingleChestAbTestData(),
                       Presets::ResultStarsAbTestData(),  Presets::ResultCoinsAbTestData(),
                       Presets::PowerMeterAbTestData(),   Presets::ThreeItemShopAbTestData(),
                       Presets::RouletteAbTestData()};
}

}  // namespace Modules::UiKit::FlowKit
