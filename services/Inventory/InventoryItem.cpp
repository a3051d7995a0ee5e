/*
 * Builds skin items, compares them and turns a stored number back into a typed enumeration value.
 * The constructor accepts a value of any registered enumeration, while AsEnum rebuilds the value
 * from its number alone, under the type the map gives for the item type.
 */
#include "services/Inventory/InventoryItem.h"

#include "services/Common/EnumNames.h"

namespace Vexo::Services {

ENGINE_REGISTER_TYPE(InventoryItem) {
    r.Name("Vexo.Services.InventoryItem");
}

InventoryItem::InventoryItem(InventoryItemType itemType, engine::EnumValue itemEnum, bool isTaken)
    : itemType_(itemType), itemEnum_(itemEnum), isTaken_(isTaken) {
    // A type without registry info and a registered type that is no enumeration end in the same
    // argument error.
    const engine::TypeInfo* info = itemEnum_.type.InfoOrNull();
    if (!info || !info->Enum()) throw engine::ArgumentException("itemEnum");
}

const std::map<InventoryItemType, engine::TypeId>& InventoryItem::ItemTypeToEnum() {
    static const std::map<InventoryItemType, engine::TypeId> map{
        {InventoryItemType::Plumber, engine::TypeOf<Sprocklet::Upgrade::PlumberSkinType>()},
        {InventoryItemType::Connector, engine::TypeOf<Sprocklet::Upgrade::ConnectorType>()},
        {InventoryItemType::Pet, engine::TypeOf<Sprocklet::Upgrade::PetType>()},
    };
    return map;
}

engine::EnumValue InventoryItem::AsEnum() const {
    return AsEnum(itemType_, static_cast<int>(itemEnum_.value));
}

engine::EnumValue InventoryItem::AsEnum(InventoryItemType itemType, int enumInt) {
    const auto& map = ItemTypeToEnum();
    const auto found = map.find(itemType);
    if (found == map.end())
        throw engine::KeyNotFoundException("The given key '" + EnumName(itemType) +
                                           "' was not present in the dictionary.");
    // The number is not checked for a name here; FromStoredText does that for stored entries.
    return engine::EnumValue{found->second, enumInt};
}

bool InventoryItem::Equals(const InventoryItem& other) const {
    return this == &other || (itemType_ == other.itemType_ && itemEnum_ == other.itemEnum_);
}

int InventoryItem::GetHashCode() const {
    // Equal items hash alike, but not only they: Plumber skin 2 and Connector skin 1 both give 3,
    // so Equals must still decide.
    return static_cast<int>(itemType_) + static_cast<int>(itemEnum_.value);
}

std::string InventoryItem::ToString() const {
    return EnumName(itemType_);
}

}  // namespace Vexo::Services
