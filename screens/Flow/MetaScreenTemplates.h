#pragma once
// Points a UI root's "ThreeItemShop" and "PowerMeter" at the game's own screens, in place of the kit's.
// The root's own file keeps the kit's entries, so the UI layer loads without the game's types.
namespace Modules::UiKit {
class UiScreenManager;
}

namespace MetaScreenTemplates {

inline constexpr const char* ThreeItemShopPath = "Blueprints/Gui/Screens/MyThreeItemShop/ThreeItemShop";
inline constexpr const char* PowerMeterPath = "Blueprints/Gui/Screens/MyPowerMeter/PowerMeter";

// A template that does not load is logged and the table keeps what it had for that id.
void Add(Modules::UiKit::UiScreenManager& screens);

}  // namespace MetaScreenTemplates
