#pragma once
// The puzzle's shared vocabulary: the liquid a joint holds or an outlet accepts, the kind of spout a
// joint shows, and how the liquid camera follows droplets. The names end resource paths, so they are
// binding text. The puzzle's classes that nest these (BaseConnector, LiquidCameraController) alias them.
#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Pipes {

enum class LiquidType { None = 0, Water = 1, Acid = 2, Fire = 3, Foam = 4, Petrol = 5, Waste = 6, Money = 7 };

enum class ConnectorEffectType { None = 0, Pipe = 1, Hose = 2, Shower = 3 };

enum class LiquidCameraType { None = 0, FollowCenter = 1, FollowAverage = 2, FollowFirst = 3, FollowFirstN = 4 };

ENGINE_REGISTER_TYPE_INLINE(LiquidType) {
    using enum LiquidType;
    r.Name("Sprocklet.Pipes.BaseConnector+LiquidType");
    r.Value("None", None).Value("Water", Water).Value("Acid", Acid).Value("Fire", Fire);
    r.Value("Foam", Foam).Value("Petrol", Petrol).Value("Waste", Waste).Value("Money", Money);
}

ENGINE_REGISTER_TYPE_INLINE(ConnectorEffectType) {
    using enum ConnectorEffectType;
    r.Name("Sprocklet.Pipes.ConnectorEffectType");
    r.Value("None", None).Value("Pipe", Pipe).Value("Hose", Hose).Value("Shower", Shower);
}

ENGINE_REGISTER_TYPE_INLINE(LiquidCameraType) {
    using enum LiquidCameraType;
    r.Name("Sprocklet.Pipes.LiquidCameraController+LiquidCameraType");
    r.Value("None", None).Value("FollowCenter", FollowCenter).Value("FollowAverage", FollowAverage);
    r.Value("FollowFirst", FollowFirst).Value("FollowFirstN", FollowFirstN);
}

}  // namespace Sprocklet::Pipes
