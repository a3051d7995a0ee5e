/*
 * Picks droplet colours by liquid and connector templates by skin, then registers the classes
 * behind both. The colour lookup also depends on the running level, through ActiveLevelInfo, while
 * the connector lookups depend only on their argument.
 */
#include "services/Data/Pipes/LiquidData.h"

#include "services/Data/Levels/ActiveLevelInfo.h"

namespace Sprocklet::Pipes {

LiquidData::LiquidColorInfo LiquidData::GetLiquidInfo(LiquidType type) const {
    // The mechanic is read on every call, so the same liquid can give other colours once the
    // running level changes; a result kept across levels can go stale.
    const bool isSand = Sprocklet::Data::ActiveLevelInfo::SpecialMechanicType() == SpecialMechanicsType::Sand;
    // Just one map is searched. A liquid present in liquidColors but absent from sandLiquidColors
    // still counts as missing on a Sand level.
    const auto& colors = isSand ? sandLiquidColors : liquidColors;
    LiquidColorInfo info;
    if (colors.TryGetValue(type, info)) return info;
    engine::Log::Error(std::string("LiquidData: no ") + (isSand ? "sand " : "") + "droplet colours for " +
                       Vexo::Services::EnumName(type));
    // The default info has an empty baseColors list and a variance of 0, so callers must check the
    // list before indexing or picking from it.
    return {};
}

// The log names the data "character" data, as the connector tables have always reported.
Sprocklet::Data::Blueprint ConnectorsData::GetMovableBlueprintByType(Sprocklet::Upgrade::ConnectorType type) const {
    return Sprocklet::Data::LookupOrLog(_connectorsMovable, type, "character");
}

Sprocklet::Data::Blueprint ConnectorsData::GetStaticBlueprintByType(Sprocklet::Upgrade::ConnectorType type) const {
    return Sprocklet::Data::LookupOrLog(_connectorsStatic, type, "character");
}

ENGINE_REGISTER_TYPE(LiquidData::LiquidColorInfo) {
    using I = LiquidData::LiquidColorInfo;
    r.Name("Sprocklet.Pipes.LiquidData+LiquidColorInfo");
    r.Field("baseColors", &I::baseColors).Field("lightColor", &I::lightColor).Field("colorVariance", &I::colorVariance);
}

ENGINE_REGISTER_TYPE(LiquidData) {
    r.Name("Sprocklet.Pipes.LiquidData");
    r.Field("liquidColors", &LiquidData::liquidColors).Field("sandLiquidColors", &LiquidData::sandLiquidColors);
}

ENGINE_REGISTER_TYPE(ConnectorsData) {
    r.Name("Sprocklet.Pipes.ConnectorsData");
    r.Field("_connectorsMovable", &ConnectorsData::_connectorsMovable);
    r.Field("_connectorsStatic", &ConnectorsData::_connectorsStatic);
}

}  // namespace Sprocklet::Pipes
