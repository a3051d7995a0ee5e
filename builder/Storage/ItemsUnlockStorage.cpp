/*
 * Keeps unlocks as separate player-prefs flags and rebuilds an item's list by walking its variants
 * in BuilderData.
 */
#include "builder/Storage/ItemsUnlockStorage.h"

#include "builder/Data/BuilderData.h"
#include "builder/Data/PrefsKeys.h"
#include "foundation/Storage/CustomPlayerPrefs.h"

namespace Modules::UiKit::Builder {

using General::HelperClasses::CustomPlayerPrefs;

// Item "sofa" with variant "red" gives "builder_item_unlocked_sofa_red". Changing this format
// would orphan the unlocks players have already saved.
std::string ItemsUnlockStorage::GetKey(const std::string& itemId, const std::string& variantId) {
    return std::string(PrefsKeys::Builder::ItemUnlockedPrefix) + "_" + itemId + "_" + variantId;
}

std::vector<std::string> ItemsUnlockStorage::GetUnlockedVariantIds(const std::string& itemId) const {
    const auto data = BuilderData::Instance();
    std::vector<std::string> unlocked;
    // Only variants still in the data are tested, so a flag left by a removed variant is ignored.
    for (const ItemVariant& variant : data->GetItemData(itemId).Variants())
        if (CustomPlayerPrefs::GetBool(GetKey(itemId, variant.VariantId()))) unlocked.push_back(variant.VariantId());
    return unlocked;
}

void ItemsUnlockStorage::UnlockVariantId(const std::string& itemId, const std::string& variantId) {
    CustomPlayerPrefs::SetBool(GetKey(itemId, variantId), true);
}

}  // namespace Modules::UiKit::Builder
