#pragma once
// The game's content database: the content items, and whether the player owns every entry of the
// six reward lists the game hands out.
#include <string>
#include <vector>

#include "meta/Content/ContentDatabase.h"
#include "meta/Content/CustomContentItem.h"

namespace Sprocklet::Meta {

class CustomContentDatabase : public Modules::UiKit::ContentDatabase<CustomContentItem>,
                              public Vexo::Services::ISkinContentCatalogue {
public:
    CustomContentDatabase();

    // The first item of that kind whose skin constant is `skinName`, or empty.
    std::string FindSkinContentId(Vexo::Services::InventoryItemType itemType, const std::string& skinName) override;

    const std::vector<std::string>& AllRewardLists() const { return allRewardLists; }
    // Every entry of the six lists is received (active flags aside; an empty list counts as done).
    // KeyNotFoundException when the pool lacks one of the lists; false without a pool.
    bool IsAllItemsReceived() const;

private:
    std::vector<std::string> allRewardLists;
};

ENGINE_DECLARE_TYPE(CustomContentDatabase);

}  // namespace Sprocklet::Meta
