/*
 * Answers two questions over the authored items and the rewards pool: which content id belongs to
 * a skin, and whether the player has received every entry of the named reward lists. The list
 * names are set by the constructor and are not registered as a field.
 */
#include "meta/Content/CustomContentDatabase.h"

#include "engine/core/base/Log.h"
#include "meta/Rewards/RewardsPool.h"

namespace Sprocklet::Meta {

ENGINE_REGISTER_TYPE(CustomContentDatabase) {
    r.Name("Sprocklet.Meta.CustomContentDatabase")
        .Base<Modules::UiKit::ContentDatabase<CustomContentItem>>()
        .Interface<Vexo::Services::ISkinContentCatalogue>();
}

CustomContentDatabase::CustomContentDatabase()
    : allRewardLists{"DefaultPlumbers", "DefaultConnectors", "DefaultPets",
                     "PremiumPlumbers", "PremiumConnectors", "PremiumPets"} {}

std::string CustomContentDatabase::FindSkinContentId(Vexo::Services::InventoryItemType itemType,
                                                     const std::string& skinName) {
    // The kind is compared as well, so equal skin names under two kinds stay apart. Null entries
    // are skipped.
    for (const auto& item : items)
        if (item && item->GetItemType() == itemType && item->SkinTypeName() == skinName) return item->Id();
    return {};
}

bool CustomContentDatabase::IsAllItemsReceived() const {
    auto pool = Modules::UiKit::Rewards::RewardsPool::Service();
    if (!pool) {
        engine::Log::Error("CustomContentDatabase: no rewards pool is registered; items count as not received.");
        return false;
    }
    // The first entry not received settles the answer, and the lists after it are not looked up.
    for (const std::string& listId : allRewardLists)
        for (const auto& entry : pool->Rewards().Get(listId))
            if (!pool->IsReceived(entry.Id())) return false;
    return true;
}

}  // namespace Sprocklet::Meta
