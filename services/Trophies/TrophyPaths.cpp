/*
 * Builds trophy asset paths from the enum name and the tier name. Both builders resolve the tier
 * first, so an unknown tier throws before a path exists.
 */
#include "services/Trophies/TrophyPaths.h"

#include "engine/core/base/Exceptions.h"
#include "services/Common/EnumNames.h"

namespace Sprocklet::Paths {

namespace {

const std::string& TierName(int tier) {
    const auto& levels = Trophies::TrophyLevels();
    const auto it = levels.find(tier);
    if (it == levels.end()) throw engine::ArgumentOutOfRangeException("tier");
    return it->second;
}

}  // namespace

const std::map<int, std::string>& Trophies::TrophyLevels() {
    // The highest level is taken from this map's size, so the keys must run from 1 without gaps.
    static const std::map<int, std::string> levels{{1, "Bronze"}, {2, "Silver"}, {3, "Gold"}};
    return levels;
}

std::string Trophies::GetObjectPath(Sprocklet::Trophies::TrophyType trophyType, int tier) {
    const std::string& tierName = TierName(tier);
    // The enum name is part of the path, so renaming a trophy type means renaming its assets; tier
    // 2 ends in "_Silver".
    return Root + Vexo::Services::EnumName(trophyType) + "_" + tierName;
}

std::string Trophies::GetIconPath(Sprocklet::Trophies::TrophyType trophyType, int tier) {
    const std::string& tierName = TierName(tier);
    return "Textures/Trophy/Trophy_" + Vexo::Services::EnumName(trophyType) + "_" + tierName;
}

}  // namespace Sprocklet::Paths
