#pragma once
// Where the trophy templates live: "Blueprints/Awards/Awards_" + trophy + "_" + tier, with the tiers
// 1 Bronze, 2 Silver and 3 Gold.
#include <string>

#include "services/Trophies/TrophyType.h"

namespace Sprocklet::Paths {

class Trophies {
public:
    // A tier outside 1 .. GetMaxLevel() has no name: ArgumentOutOfRangeException "tier".
    static std::string GetObjectPath(Sprocklet::Trophies::TrophyType trophyType, int tier);
    static int GetMaxLevel() { return 3; }
};

}  // namespace Sprocklet::Paths
