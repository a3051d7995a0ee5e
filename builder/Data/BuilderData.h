#pragma once
// The room builder's content asset ("BuilderData", loaded by type name; an empty default when missing):
// the order in which items become buildable with their prices and variants, the builder world's
// locations and which of them are open from the start (element 0 is the home location), the trophy kinds
// in check order, the trophy shelf's location, the camera's scroll tuning and background gradient.
// Loading runs the authoring checks and reports every fault, so bad data shows before any run.
#include <string>
#include <vector>

#include "builder/Data/BuilderScrollData.h"
#include "builder/Data/ItemData.h"
#include "builder/Trophies/TrophyData.h"
#include "engine/anim/Gradient.h"
#include "engine/content/SerializedDictionary.h"
#include "engine/core/meta/TypeRegistry.h"
#include "util/HelperClasses/ScriptableSingleton.h"

namespace Modules::UiKit::Builder {

class BuilderData : public General::HelperClasses::ScriptableSingleton<BuilderData> {
public:
    const std::vector<std::string>& LocationIds() const { return locationIds; }
    const std::string& TrophiesLocationId() const { return trophiesLocationId; }
    const BuilderScrollData& ScrollData() const { return scrollData; }
    const engine::anim::Gradient& BuilderBackgroundGradient() const { return builderBackgroundGradient; }
    const std::vector<ItemData>& ItemsUnlockOrder() const { return itemsUnlockOrder; }
    const std::vector<std::string>& LocationIdsUnlockedByDefault() const { return locationIdsUnlockedByDefault; }
    // The trophy kinds' ids, in check order.
    std::vector<std::string> TrophyTypes() const { return trophiesTypes.Keys(); }

    std::vector<std::string> GetAllItemIds() const;
    // The one item with that id; InvalidOperationException when no item or several items have it.
    const ItemData& GetItemData(const std::string& itemId) const;
    // Null when the type names no trophy kind.
    const TrophyData* GetTrophyData(const std::string& type) const;
    // The link of the kind's look at a 1-based level; null for a level of 0 or less, above the kind's
    // number of levels, or a type that names no kind.
    General::HelperClasses::AssetLink* GetTrophyBlueprint(const std::string& type, int level);

    // Authoring checks: true when no item id of the order occurs twice.
    static bool CheckItemsOrderDuplicates(const std::vector<ItemData>& order);
    // True when no string occurs twice; a missing list (null) counts as valid.
    static bool CheckForDuplicates(const std::vector<std::string>* ids);
    // Every authoring fault of this asset, one line each; empty when the asset is sound.
    std::vector<std::string> FindAuthoringProblems() const;

    // After load: the authoring checks; faults are raised as one error naming each of them.
    void OnAfterLoad();

    std::vector<ItemData> itemsUnlockOrder;
    std::vector<std::string> locationIds;
    std::vector<std::string> locationIdsUnlockedByDefault;
    engine::content::SerializedDictionary<std::string, TrophyData> trophiesTypes;
    std::string trophiesLocationId;
    // Stored with the asset and read by nothing: the host game's settings decide about decor after an unlock.
    bool tryShowDecorAfterBuilding = false;
    BuilderScrollData scrollData;
    engine::anim::Gradient builderBackgroundGradient;
};
ENGINE_DECLARE_TYPE(BuilderData);

}  // namespace Modules::UiKit::Builder
