#pragma once
// One skin item: an owned one in the inventory, or one only offered (shop entries, rewards, prizes).
// The skin is a boxed value of the enumeration its item type maps to.
#include <map>
#include <string>
#include <type_traits>

#include "engine/core/base/Exceptions.h"
#include "engine/core/meta/TypeRegistry.h"
#include "services/Inventory/InventoryItemType.h"
#include "services/Skins/SkinTypes.h"

namespace Vexo::Services {

class InventoryItem {
public:
    // `itemEnum` must hold a value of a registered enumeration; else an argument error "itemEnum".
    InventoryItem(InventoryItemType itemType, engine::EnumValue itemEnum, bool isTaken);
    template <class E>
    requires std::is_enum_v<E> InventoryItem(InventoryItemType itemType, E itemEnum, bool isTaken)
        : InventoryItem(itemType, engine::EnumValue::Of(itemEnum), isTaken) {}

    // Plumber -> PlumberSkinType, Connector -> ConnectorType, Pet -> PetType.
    static const std::map<InventoryItemType, engine::TypeId>& ItemTypeToEnum();

    InventoryItemType ItemType() const { return itemType_; }
    const engine::EnumValue& ItemEnum() const { return itemEnum_; }
    bool IsTaken() const { return isTaken_; }
    void SetTaken(bool isTaken) { isTaken_ = isTaken; }

    // The skin as a value of its item type's enumeration; None fails with a missing-key error.
    engine::EnumValue AsEnum() const;
    static engine::EnumValue AsEnum(InventoryItemType itemType, int enumInt);
    // The skin as T; a value of another enumeration fails with an invalid-cast error.
    template <class T>
    T AsEnum() const {
        if (!itemEnum_.Is<T>())
            throw engine::InvalidCastException("Unable to cast an item of " + itemEnum_.type.DisplayName() + " to " +
                                               engine::TypeOf<T>().DisplayName() + ".");
        return itemEnum_.As<T>();
    }
    Sprocklet::Upgrade::PlumberSkinType AsPlumberSkin() const { return AsEnum<Sprocklet::Upgrade::PlumberSkinType>(); }
    Sprocklet::Upgrade::ConnectorType AsConnectorSkin() const { return AsEnum<Sprocklet::Upgrade::ConnectorType>(); }
    Sprocklet::Upgrade::PetType AsPetSkin() const { return AsEnum<Sprocklet::Upgrade::PetType>(); }

    // Same item type and the same skin (enumeration and value); IsTaken takes no part.
    bool Equals(const InventoryItem& other) const;
    bool Equals(const InventoryItem* other) const { return other && Equals(*other); }
    friend bool operator==(const InventoryItem& a, const InventoryItem& b) { return a.Equals(b); }
    int GetHashCode() const;
    // The item type's name only, e.g. "Plumber".
    std::string ToString() const;

private:
    InventoryItemType itemType_;
    engine::EnumValue itemEnum_;
    bool isTaken_;
};

ENGINE_DECLARE_TYPE(InventoryItem);

}  // namespace Vexo::Services
