#pragma once
// Where the trophy templates and icons live: "Blueprints/Awards/Awards_" + trophy + "_" + tier, with
// the tiers 1 Bronze, 2 Silver and 3 Gold.
#include <map>
#include <string>

#include "services/Trophies/TrophyType.h"

namespace Sprocklet::Paths {

class Trophies {
public:
    static constexpr const char* Root = "Blueprints/Awards/Awards_";

    // Tier to its name.
    static const std::map<int, std::string>& TrophyLevels();
    // A tier outside 1 .. GetMaxLevel() has no name: ArgumentOutOfRangeException "tier".
    static std::string GetObjectPath(Sprocklet::Trophies::TrophyType trophyType, int tier);
    static std::string GetIconPath(Sprocklet::Trophies::TrophyType trophyType, int tier);
    static int GetMaxLevel() { return static_cast<int>(TrophyLevels().size()); }
};

}  // namespace Sprocklet::Paths
