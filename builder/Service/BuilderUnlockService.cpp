/*
 * Finds what to build next by walking the item order against the stored unlocks, then asks the
 * host game's currency test about the price. Unlocking writes to storage first, then plays the
 * sound and raises the event, so listeners already see the new state. No service or settings are
 * cached here: each call that needs them looks them up again, and throws when they are absent.
 */
#include "builder/Service/BuilderUnlockService.h"

#include <algorithm>

#include "builder/Events/BuilderEvents.h"
#include "builder/Service/BuilderServiceAccess.h"
#include "builder/Service/IBuilderService.h"
#include "engine/core/base/Exceptions.h"
#include "foundation/Abstraction/SoundContracts.h"
#include "foundation/General/Services.h"

namespace Modules::UiKit::Builder {

namespace {

std::shared_ptr<IBuilderService> RegisteredService() {
    auto service = General::Services::GetService<IBuilderService>();
    if (!service) throw engine::InvalidOperationException("No builder service is registered");
    return service;
}

// Settings are null until the service's Initialize has run, so an unlock or a currency check made
// before that throws here.
std::shared_ptr<IBuilderSettings> RegisteredSettings(IBuilderService& service) {
    auto settings = service.Settings();
    if (!settings) throw engine::InvalidOperationException("The builder service has not been given its settings");
    return settings;
}

}  // namespace

const ItemData* BuilderUnlockService::FindNextItemDataToUnlock() {
    const auto data = BuilderData();
    for (const ItemData& item : data->ItemsUnlockOrder())
        if (itemsUnlockStorage.GetUnlockedVariantIds(item.Id()).empty()) return &item;
    return nullptr;
}

// Null means either that everything is built or that the next item costs too much. A later,
// cheaper item is not tried: with 200 to spend and the next prices 500 and 100, the answer is
// null. The currency test is fetched after an item is found, so a finished builder needs no
// registered service.
const ItemData* BuilderUnlockService::GetNextUnlockItemData() {
    const ItemData* item = FindNextItemDataToUnlock();
    if (!item) return nullptr;
    const IBuilderSettings::CurrencyTest isEnough = IsEnoughCurrency();
    return isEnough(item->Price()) ? item : nullptr;
}

// The price is not tested against the player's currency; -1 stays distinct from a free item's
// price of 0.
int BuilderUnlockService::GetNextUnlockPrice() {
    const ItemData* item = FindNextItemDataToUnlock();
    return item ? item->Price() : -1;
}

std::string BuilderUnlockService::GetUnlockedVariantId(const std::string& itemId) const {
    const std::vector<std::string> unlocked = itemsUnlockStorage.GetUnlockedVariantIds(itemId);
    return unlocked.empty() ? std::string() : unlocked.front();
}

void BuilderUnlockService::UnlockItem(const std::string& itemId, const std::string& variantId,
                                      const std::string& reason, int price) {
    // Resolved before anything is written, so a missing service leaves no half-done unlock.
    const auto service = RegisteredService();
    const auto settings = RegisteredSettings(*service);
    const auto events = service->Events();
    if (!events) throw engine::InvalidOperationException("The builder service has no events");

    itemsUnlockStorage.UnlockVariantId(itemId, variantId);
    BuilderServiceAccess::PlaySound(settings->BuildingUnlockSoundKey(), "BuilderUnlockService");
    events->UnlockItem(BuilderEvents::ItemUnlockInfo{itemId, variantId, reason, price});
}

// Default locations are matched against the data and need no stored record, so they are open even
// on an empty save.
bool BuilderUnlockService::IsLocationUnlocked(const std::string& locationId) const {
    const auto data = BuilderData();
    const auto& defaults = data->LocationIdsUnlockedByDefault();
    if (std::find(defaults.begin(), defaults.end(), locationId) != defaults.end()) return true;
    const std::vector<std::string> unlocked = locationsUnlockStorage.GetUnlockedLocationIds();
    return std::find(unlocked.begin(), unlocked.end(), locationId) != unlocked.end();
}

void BuilderUnlockService::UnlockLocation(const std::string& locationId) {
    locationsUnlockStorage.UnlockLocation(locationId);
    locationsUnlockStorage.EnqueueLocationUnlock(locationId);
}

void BuilderUnlockService::QueueLocationUnlock(const std::string& locationId) {
    locationsUnlockStorage.QueueLocationUnlock(locationId);
}

void BuilderUnlockService::EnqueueLocationUnlock(const std::string& locationId) {
    locationsUnlockStorage.EnqueueLocationUnlock(locationId);
}

bool BuilderUnlockService::IsLocationQueued(const std::string& locationId) const {
    return locationsUnlockStorage.IsLocationQueued(locationId);
}

// Throws on an empty test, so a caller can invoke the result without checking it first.
IBuilderSettings::CurrencyTest BuilderUnlockService::IsEnoughCurrency() const {
    const auto service = RegisteredService();
    IBuilderSettings::CurrencyTest test = RegisteredSettings(*service)->IsEnoughCurrency();
    if (!test) throw engine::InvalidOperationException("The builder settings have no currency test");
    return test;
}

}  // namespace Modules::UiKit::Builder
