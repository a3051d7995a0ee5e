/*
 * Keeps the owned skins in one in-memory list, read from the prefs at first use and written back
 * whole. Queries and changes reach the list through GetItemsCache, mostly by way of Find, which is
 * why callers may compare with itemsCache->end() right after Find without a check of their own.
 * Load turns stored text into items and repairs the store when it had to leave entries out.
 * SetTaken, and adding or removing with save false, change memory only until a later Save.
 */
#include "services/Inventory/InventoryService.h"

#include <algorithm>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/text/Format.h"
#include "engine/core/text/NumberParse.h"
#include "engine/core/text/Strings.h"
#include "engine/platform/json/JsonValue.h"
#include "services/Common/EnumNames.h"
#include "services/Prefs/PrefsKeys.h"

namespace Vexo::Services {

using engine::platform::JsonValue;
using Vexo::Constants::PrefsKeys;

ENGINE_REGISTER_TYPE(InventoryService) {
    r.Name("Vexo.Services.InventoryService").Interface<IInventoryService>();
    r.Constructor<std::shared_ptr<IPrefsService>>();
}

InventoryService::InventoryService(std::shared_ptr<IPrefsService> prefs) : prefs(std::move(prefs)) {}

std::string InventoryService::ToStoredText(const InventoryItem& item) {
    // A Connector of skin number 3 that is not taken gives "2_3_0". AsEnum throws for an item type
    // outside the map, and Save then fails before it touches the store.
    return engine::Format("{0}_{1}_{2}", static_cast<int>(item.ItemType()), item.AsEnum().value,
                          item.IsTaken() ? 1 : 0);
}

std::shared_ptr<InventoryItem> InventoryService::FromStoredText(const std::string& text) {
    const std::vector<std::string> parts = engine::Split(text, '_');
    if (parts.size() != 3)
        throw engine::InvalidOperationException("An inventory entry has not three parts: \"" + text + "\".");
    InventoryItemType itemType = InventoryItemType::None;
    if (!TryParseEnum(parts[0], itemType))
        throw engine::InvalidOperationException("Unknown inventory item type \"" + parts[0] + "\".");
    const int skin = engine::ParseInt(parts[1]);
    // Any number but 0 reads as taken.
    const bool isTaken = engine::ParseInt(parts[2]) != 0;
    const engine::EnumValue value = InventoryItem::AsEnum(itemType, skin);
    // AsEnum gives the number its type without checking it, so this lookup is what rejects a skin
    // number that has no name.
    const engine::EnumInfo* info = value.type.Info().Enum();
    if (!info || !info->NameOf(value.value))
        throw engine::InvalidOperationException("The skin number " + parts[1] + " names no " + EnumName(itemType) +
                                                " skin.");
    return std::make_shared<InventoryItem>(itemType, value, isTaken);
}

void InventoryService::KeepUnreadable(const std::string& text) {
    std::string key = PrefsKeys::Inventory::ItemsBackup;
    // The suffix starts at 2: with other texts under the plain key and under "_2", this one goes
    // to "_3". The comparison inside keeps repeated loads of the same bad text from filling a new
    // key each time.
    for (int n = 2; prefs->HasKey(key); ++n) {
        if (prefs->GetString(key, std::string()) == text) return;  // already kept
        key = std::string(PrefsKeys::Inventory::ItemsBackup) + "_" + std::to_string(n);
    }
    prefs->SetString(key, text);
    engine::Log::Error("Inventory: the unreadable stored list is kept under \"" + key + "\".");
}

void InventoryService::Load() {
    InventoryItemList items;
    // The null default tells a missing key from a stored empty text. A missing key is a plain
    // empty inventory, with no error and no backup.
    const std::optional<std::string> stored = prefs->GetString(PrefsKeys::Inventory::Items, nullptr);
    if (!stored) {
        itemsCache = std::move(items);
        return;
    }
    JsonValue array;
    // Stops the array check below from logging a second error when parsing has already logged one.
    bool parsed = false;
    try {
        array = JsonValue::Parse(*stored);
        parsed = true;
    } catch (const engine::FormatException& e) {
        engine::Log::Error("Inventory: the stored list is not JSON (" + e.Message() + "); starting empty.");
    }
    if (!array.IsArray()) {
        if (parsed) engine::Log::Error("Inventory: the stored list is not a JSON array; starting empty.");
        // The next save (the shop stores its starting items at once) would lose the text for good.
        KeepUnreadable(*stored);
        itemsCache = std::move(items);
        return;
    }
    bool dropped = false;
    bool duplicates = false;
    for (const JsonValue& element : array.Items()) {
        // Caught per entry, so the entries after a bad one are still read.
        try {
            if (!element.IsString()) throw engine::InvalidOperationException("an entry is not a string");
            auto item = FromStoredText(element.AsString());
            // Equals ignores the taken flag, so the first entry wins with its own flag: "1_2_1"
            // followed by "1_2_0" stays taken.
            const bool owned =
                std::any_of(items.begin(), items.end(), [&](const auto& other) { return other->Equals(*item); });
            if (owned) {
                engine::Log::Warning("Inventory: dropped the repeated stored entry " + element.Dump() + ".");
                duplicates = true;
                continue;
            }
            items.push_back(std::move(item));
        } catch (const engine::Exception& e) {
            engine::Log::Error("Inventory: dropped the stored entry " + element.Dump() + ": " + e.Message());
            dropped = true;
        }
    }
    // Must come before Save, which overwrites the stored text. Repeated entries alone need no
    // backup, as their first copy is kept.
    if (dropped) KeepUnreadable(*stored);
    // Save writes from the cache, so the cleaned list has to be in place first.
    itemsCache = std::move(items);
    if (dropped || duplicates) Save();
}

void InventoryService::Save() {
    if (!itemsCache) return;
    JsonValue array = JsonValue::Array();
    for (const auto& item : *itemsCache) array.Add(ToStoredText(*item));
    prefs->SetString(PrefsKeys::Inventory::Items, array.Dump());
}

InventoryItemList& InventoryService::GetItemsCache() {
    // Load fills the cache on every path that returns, even with an empty list, so the dereference
    // below holds.
    if (!itemsCache) Load();
    return *itemsCache;
}

InventoryItemList::iterator InventoryService::Find(const InventoryItem& item) {
    InventoryItemList& items = GetItemsCache();
    // The iterator is good only until the list next changes or is reloaded.
    return std::find_if(items.begin(), items.end(), [&](const auto& owned) { return owned->Equals(item); });
}

void InventoryService::SetTaken(const InventoryItem& item, bool isTaken) {
    const auto found = Find(item);
    // An item that is not owned is silently ignored.
    if (found != itemsCache->end()) (*found)->SetTaken(isTaken);
}

const InventoryItemList& InventoryService::GetAllItems() {
    return GetItemsCache();
}

InventoryItemList InventoryService::GetItems(InventoryItemType itemType) {
    InventoryItemList result;
    // The new list shares its item objects with the cache, so setting the taken flag on one
    // changes the inventory too.
    for (const auto& item : GetItemsCache())
        if (item->ItemType() == itemType) result.push_back(item);
    return result;
}

bool InventoryService::TryAddItem(std::shared_ptr<InventoryItem> item, bool save) {
    if (!item) throw engine::ArgumentNullException("item");
    // Besides refusing duplicates, this call loads the list, which the push_back below relies on.
    if (HasItem(*item)) return false;
    itemsCache->push_back(std::move(item));
    if (save) Save();
    return true;
}

bool InventoryService::HasItem(const InventoryItem& item) {
    const auto found = Find(item);
    return found != itemsCache->end();
}

std::shared_ptr<InventoryItem> InventoryService::TryRemoveItem(const InventoryItem& item, bool save) {
    const auto found = Find(item);
    if (found == itemsCache->end()) return nullptr;
    // Copied before the erase, which destroys the list's pointer and invalidates the iterator.
    std::shared_ptr<InventoryItem> removed = *found;
    itemsCache->erase(found);
    if (save) Save();
    return removed;
}

}  // namespace Vexo::Services
