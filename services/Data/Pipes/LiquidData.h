#pragma once
// Droplet colours per liquid, with a second set used while the running level has the Sand mechanic;
// and the hose-connector skin templates per connector skin.
#include <vector>

#include "engine/content/SerializedDictionary.h"
#include "engine/core/math/Color.h"
#include "services/Data/DataLookup.h"
#include "services/Data/Pipes/PipeTypes.h"
#include "services/Skins/SkinTypes.h"

namespace Sprocklet::Pipes {

class LiquidData {
public:
    struct LiquidColorInfo {
        std::vector<engine::Color> baseColors;
        engine::Color lightColor;
        float colorVariance = 0.f;
    };

    // The sand colours while the running level's mechanic is Sand, else the normal ones. A liquid
    // missing from the map is a data error: logged, and the default (colourless) info.
    LiquidColorInfo GetLiquidInfo(LiquidType type) const;

    engine::content::SerializedDictionary<LiquidType, LiquidColorInfo> liquidColors;
    engine::content::SerializedDictionary<LiquidType, LiquidColorInfo> sandLiquidColors;
};
ENGINE_DECLARE_TYPE(LiquidData);
ENGINE_DECLARE_TYPE(LiquidData::LiquidColorInfo);

class ConnectorsData {
public:
    using SkinMap =
        engine::content::SerializedDictionary<Sprocklet::Upgrade::ConnectorType, Sprocklet::Data::Blueprint>;

    const SkinMap& ConnectorsMovable() const { return _connectorsMovable; }
    const SkinMap& ConnectorsStatic() const { return _connectorsStatic; }
    // The skin template of a connector skin, or null with the error "character <type> not presented in data".
    Sprocklet::Data::Blueprint GetMovableBlueprintByType(Sprocklet::Upgrade::ConnectorType type) const;
    Sprocklet::Data::Blueprint GetStaticBlueprintByType(Sprocklet::Upgrade::ConnectorType type) const;

    SkinMap _connectorsMovable;
    SkinMap _connectorsStatic;
};
ENGINE_DECLARE_TYPE(ConnectorsData);

}  // namespace Sprocklet::Pipes
