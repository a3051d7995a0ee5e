/*
 * Answers lookups over the builder's content and checks that content once it is loaded. The
 * lookups differ in how they fail: a missing or repeated item id throws, while an unknown trophy
 * type or a level out of range gives null. The checks first gather their findings into a list and
 * OnAfterLoad then throws them as one error, so a single load shows them together.
 */
#include "builder/Data/BuilderData.h"

#include <algorithm>
#include <set>

#include "engine/core/base/Exceptions.h"

namespace Modules::UiKit::Builder {

namespace {

bool HasDuplicate(const std::vector<std::string>& ids) {
    std::set<std::string> seen;
    // The second part of insert's result is false when the id is already in the set, so the scan
    // stops at the first repeat.
    for (const std::string& id : ids)
        if (!seen.insert(id).second) return true;
    return false;
}

}  // namespace

std::vector<std::string> BuilderData::GetAllItemIds() const {
    std::vector<std::string> ids;
    ids.reserve(itemsUnlockOrder.size());
    for (const ItemData& item : itemsUnlockOrder) ids.push_back(item.id);
    return ids;
}

const ItemData& BuilderData::GetItemData(const std::string& itemId) const {
    const ItemData* found = nullptr;
    // The scan goes on past a match, because a second item with the same id must throw rather than
    // stay hidden behind the first.
    for (const ItemData& item : itemsUnlockOrder) {
        if (item.id != itemId) continue;
        if (found) throw engine::InvalidOperationException("Sequence contains more than one matching element");
        found = &item;
    }
    if (!found) throw engine::InvalidOperationException("Sequence contains no matching element");
    return *found;
}

// The result points into this asset's own dictionary, so it must not be kept beyond the life of
// that entry.
const TrophyData* BuilderData::GetTrophyData(const std::string& type) const {
    auto it = std::find_if(trophiesTypes.begin(), trophiesTypes.end(), [&](const auto& e) { return e.first == type; });
    return it == trophiesTypes.end() ? nullptr : &it->second;
}

General::HelperClasses::AssetLink* BuilderData::GetTrophyBlueprint(const std::string& type, int level) {
    // Zero and negative levels have to leave before the casts below, where a negative level would
    // become a huge size_t.
    if (level <= 0) return nullptr;
    const TrophyData* data = GetTrophyData(type);
    // Levels count from 1 and the list from 0: with three levels, level 3 reads index 2 and level
    // 4 gives null.
    if (!data || static_cast<size_t>(level) > data->levels.size()) return nullptr;
    // The dictionary hands out its entries read-only; the link itself caches what it loads.
    return const_cast<General::HelperClasses::AssetLink*>(&data->levels[static_cast<size_t>(level - 1)]);
}

bool BuilderData::CheckItemsOrderDuplicates(const std::vector<ItemData>& order) {
    std::vector<std::string> ids;
    for (const ItemData& item : order) ids.push_back(item.id);
    return !HasDuplicate(ids);
}

bool BuilderData::CheckForDuplicates(const std::vector<std::string>* ids) {
    return !ids || !HasDuplicate(*ids);
}

std::vector<std::string> BuilderData::FindAuthoringProblems() const {
    std::vector<std::string> problems;
    if (!CheckItemsOrderDuplicates(itemsUnlockOrder)) problems.push_back("an item id occurs twice in itemsUnlockOrder");
    for (const ItemData& item : itemsUnlockOrder) {
        const std::string where = "item '" + item.id + "'";
        if (!ItemData::ValidateVariants(item.variants))
            problems.push_back(where + ": its variants are empty, miss an id or repeat one");
        // This loop runs even when the check above failed, so one item can add several lines to
        // the list.
        for (const ItemVariant& variant : item.variants)
            if (variant.unlockType == ItemUnlockType::None)
                problems.push_back(where + ": variant '" + variant.variantId + "' has the unlock type None");
    }
    if (!CheckForDuplicates(&locationIds)) problems.push_back("a location id occurs twice in locationIds");
    if (!CheckForDuplicates(&locationIdsUnlockedByDefault))
        problems.push_back("a location id occurs twice in locationIdsUnlockedByDefault");
    return problems;
}

void BuilderData::OnAfterLoad() {
    const std::vector<std::string> problems = FindAuthoringProblems();
    if (problems.empty()) return;
    std::string message = "BuilderData: ";
    // The separator goes before each entry but the first, so two findings a and b read
    // "BuilderData: a; b".
    for (size_t i = 0; i < problems.size(); ++i) message += (i ? "; " : "") + problems[i];
    throw engine::InvalidOperationException(message);
}

ENGINE_REGISTER_TYPE(BuilderData) {
    r.Name("Modules.UiKit.Builder.BuilderData");
    r.Field("itemsUnlockOrder", &BuilderData::itemsUnlockOrder).Field("locationIds", &BuilderData::locationIds);
    r.Field("locationIdsUnlockedByDefault", &BuilderData::locationIdsUnlockedByDefault);
    r.Field("trophiesTypes", &BuilderData::trophiesTypes).Field("trophiesLocationId", &BuilderData::trophiesLocationId);
    r.Field("tryShowDecorAfterBuilding", &BuilderData::tryShowDecorAfterBuilding);
    r.Field("scrollData", &BuilderData::scrollData);
    r.Field("builderBackgroundGradient", &BuilderData::builderBackgroundGradient);
    r.Method("OnAfterLoad", &BuilderData::OnAfterLoad);
}

}  // namespace Modules::UiKit::Builder
