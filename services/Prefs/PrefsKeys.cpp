/*
 * Builds the preference keys that depend on a trophy or an item type. Trophies map to fixed texts
 * through a switch, while item keys are put together from the name EnumName returns, so a changed
 * name would leave the indexes saved under the old key unread.
 */
#include "services/Prefs/PrefsKeys.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/text/Unicode.h"
#include "services/Common/EnumNames.h"

namespace Vexo::Constants {

namespace {
std::string LowerTypeName(Vexo::Services::InventoryItemType itemType) {
    return engine::ToLowerInvariant(Vexo::Services::EnumName(itemType));
}
}  // namespace

std::string PrefsKeys::Trophy::GetKey(Sprocklet::Trophies::TrophyType trophyType) {
    using enum Sprocklet::Trophies::TrophyType;
    switch (trophyType) {
        case Bonus_Kitchen:
            return BonusKitchen;
        case Bonus_Pirates:
            return BonusPirates;
        case Boss_Phone:
            return BossPhone;
        case Boss_Diamond:
            return BossDiamond;
        case Boss_Safe:
            return BossSafe;
        // A new trophy type needs its own case above, or it ends in the throw below.
        default:
            break;
    }
    throw engine::ArgumentOutOfRangeException("trophyType");
}

std::string PrefsKeys::Trophy::GetTrophyInLobbyKey(Sprocklet::Trophies::TrophyType trophyType) {
    // Boss_Safe gives "boss_safe_in_lobby"; a trophy without a key raises the error from GetKey.
    return GetKey(trophyType) + "_in_lobby";
}

std::string PrefsKeys::Shop::GetRewardItemIndexKey(Vexo::Services::InventoryItemType itemType) {
    return "reward_" + LowerTypeName(itemType) + "_index";
}

std::string PrefsKeys::Result::GetSpecialRewardItemIndexKey(Vexo::Services::InventoryItemType itemType) {
    return "special_reward_" + LowerTypeName(itemType) + "_index";
}

}  // namespace Vexo::Constants
