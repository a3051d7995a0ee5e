/*
 * Lists the skin values that may be offered as rewards. The three typed getters hand their
 * enumeration and item type to GetAvailableTypes, which filters the registered entries by name and
 * by starting skin, and Typed casts the numbers back to the enumeration.
 */
#include "services/Rewards/RewardItemTypesPicker.h"

#include <algorithm>

#include "engine/core/text/Strings.h"
#include "services/Player/Skins.h"

namespace Sprocklet::Data::Shop::RewardItem {

using Vexo::Services::InventoryItemType;

const std::vector<std::string>& RewardItemTypesPicker::Exclusions() {
    // Matched as parts of a name, so a short word added here can drop more skins than intended.
    static const std::vector<std::string> exclusions{"bonus", "kitchen", "pirates", "isles", "none"};
    return exclusions;
}

std::vector<Sprocklet::Upgrade::PlumberSkinType> RewardItemTypesPicker::GetPlumberSkinTypes() {
    return Typed<Sprocklet::Upgrade::PlumberSkinType>(InventoryItemType::Plumber);
}
std::vector<Sprocklet::Upgrade::ConnectorType> RewardItemTypesPicker::GetConnectorSkinTypes() {
    return Typed<Sprocklet::Upgrade::ConnectorType>(InventoryItemType::Connector);
}
std::vector<Sprocklet::Upgrade::PetType> RewardItemTypesPicker::GetPetSkinTypes() {
    return Typed<Sprocklet::Upgrade::PetType>(InventoryItemType::Pet);
}

std::vector<std::int64_t> RewardItemTypesPicker::GetAvailableTypes(engine::TypeId enumType,
                                                                   InventoryItemType itemType) {
    std::vector<std::int64_t> values;
    // An empty type id, or a type that is not an enumeration, ends in an empty list.
    const engine::EnumInfo* info = enumType ? enumType.Info().Enum() : nullptr;
    if (!info) return values;
    for (const engine::EnumEntry& entry : info->Entries()) {
        const bool excluded = std::any_of(Exclusions().begin(), Exclusions().end(), [&](const std::string& word) {
            return engine::Contains(entry.name, word, engine::StringComparison::OrdinalIgnoreCase);
        });
        const bool starting = std::any_of(
            Vexo::Services::Skins::StartingInventoryItems().begin(),
            Vexo::Services::Skins::StartingInventoryItems().end(), [&](const auto& item) {
                // The enumeration type is compared along with the number, since skins of different
                // enumerations can share a number.
                return item->ItemType() == itemType && item->ItemEnum() == engine::EnumValue{enumType, entry.value};
            });
        if (!excluded && !starting) values.push_back(entry.value);
    }
    // unique drops only neighbouring duplicates, so the sort must come first. Two names for one
    // number make 5, 3, 3 into 3, 5; the value stays if either name passes the filter.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

}  // namespace Sprocklet::Data::Shop::RewardItem
