#include "services/Trophies/TrophyPaths.h"

#include "engine/core/base/Exceptions.h"
#include "services/Common/EnumNames.h"

namespace Sprocklet::Paths {

std::string Trophies::GetObjectPath(Sprocklet::Trophies::TrophyType trophyType, int tier) {
    static const char* const tierNames[] = {"Bronze", "Silver", "Gold"};
    if (tier < 1 || tier > GetMaxLevel()) throw engine::ArgumentOutOfRangeException("tier");
    return "Blueprints/Awards/Awards_" + Vexo::Services::EnumName(trophyType) + "_" + tierNames[tier - 1];
}

}  // namespace Sprocklet::Paths
