#pragma once
// The skin values a reward asset may hold, for the data editor: every value of the skin enumeration
// in ascending order, without the excluded names and without the starting skins of that item type.
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "services/Inventory/InventoryItemType.h"
#include "services/Skins/SkinTypes.h"

namespace Sprocklet::Data::Shop::RewardItem {

class RewardItemTypesPicker {
public:
    // Names containing one of these (ignoring case) are left out.
    static const std::vector<std::string>& Exclusions();

    static std::vector<Sprocklet::Upgrade::PlumberSkinType> GetPlumberSkinTypes();
    static std::vector<Sprocklet::Upgrade::ConnectorType> GetConnectorSkinTypes();
    static std::vector<Sprocklet::Upgrade::PetType> GetPetSkinTypes();

    // The values of the enumeration `enumType` as numbers, ascending, each once.
    static std::vector<std::int64_t> GetAvailableTypes(engine::TypeId enumType,
                                                       Vexo::Services::InventoryItemType itemType);

private:
    template <class E>
    static std::vector<E> Typed(Vexo::Services::InventoryItemType itemType) {
        std::vector<E> values;
        for (std::int64_t value : GetAvailableTypes(engine::TypeOf<E>(), itemType))
            values.push_back(static_cast<E>(value));
        return values;
    }
};

}  // namespace Sprocklet::Data::Shop::RewardItem
