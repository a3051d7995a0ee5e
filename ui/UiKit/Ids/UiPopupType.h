/*
 * Lets a popup id travel as plain text or as a typed key. PopupDefinition supplies the string
 * through IdString, and ItemDefinition builds equality, order and hash on it.
 */
#pragma once
// The ids of the popups, and the key that wraps one for the managers' tables and the items.
#include <string>

#include "ui/UiKit/Ids/ItemDefinition.h"

namespace Modules::UiKit {

class UiPopupType {
public:
    static constexpr const char* Common = "Common";
    static constexpr const char* RateUs = "RateUs";
    static constexpr const char* NoInternet = "NoInternet";
    static constexpr const char* Settings = "Settings";
    static constexpr const char* Message = "Message";
    static constexpr const char* AdvertisingChoice = "AdvertisingChoice";
    static constexpr const char* Unlock = "Unlock";
    static constexpr const char* NewItemUnlock = "NewItemUnlock";
    static constexpr const char* RewardTickets = "RewardTickets";

    class PopupDefinition : public ItemDefinition<PopupDefinition> {
    public:
        PopupDefinition() = default;
        PopupDefinition(std::string id) : popupType(std::move(id)) {}
        // A null pointer becomes the empty id, since building a std::string from null is
        // undefined.
        PopupDefinition(const char* id) : popupType(id ? id : "") {}
        const std::string& IdString() const { return popupType; }

        // Equality, order and hash all read this string, so it must not change while the key sits
        // in a table.
        std::string popupType;
    };
};

ENGINE_DECLARE_TYPE(UiPopupType::PopupDefinition);

}  // namespace Modules::UiKit

// Lets the key index unordered containers without naming a hasher; equal ids give equal hashes.
template <>
struct std::hash<Modules::UiKit::UiPopupType::PopupDefinition> {
    size_t operator()(const Modules::UiKit::UiPopupType::PopupDefinition& key) const { return key.GetHashCode(); }
};
