#pragma once
// Decides what the player may build next and records what was built. Items are offered strictly in
// BuilderData's order; an item is done once any of its variants is unlocked, and the next one is offered
// only when the host game can pay its price. Also answers which locations are open and keeps the queue
// of locations waiting to be shown. Reads the registered builder service's settings and events.
#include <string>

#include "builder/Data/BuilderData.h"
#include "builder/Settings/IBuilderSettings.h"
#include "builder/Storage/ItemsUnlockStorage.h"
#include "builder/Storage/LocationsUnlockStorage.h"

namespace Modules::UiKit::Builder {

class BuilderUnlockService {
public:
    virtual ~BuilderUnlockService() = default;

    // The next item in order without an unlocked variant, and only when the host game can pay it; null
    // otherwise.
    const ItemData* GetNextUnlockItemData();
    // The next item's price whether or not it can be paid; -1 when every item is built.
    int GetNextUnlockPrice();
    // The item's first unlocked variant in variant order; empty when none.
    std::string GetUnlockedVariantId(const std::string& itemId) const;
    // Records the variant, plays the settings' unlock sound and raises ItemUnlocked. Pays nothing: the
    // caller spends first.
    void UnlockItem(const std::string& itemId, const std::string& variantId, const std::string& reason, int price);

    // Open by default, or recorded as unlocked.
    bool IsLocationUnlocked(const std::string& locationId) const;
    // Records the location and takes it out of the queue.
    void UnlockLocation(const std::string& locationId);
    void QueueLocationUnlock(const std::string& locationId);
    // Takes the location out of the queue.
    void EnqueueLocationUnlock(const std::string& locationId);
    bool IsLocationQueued(const std::string& locationId) const;

protected:
    // The first item of the order without an unlocked variant; null when all are built.
    virtual const ItemData* FindNextItemDataToUnlock();
    // The registered builder service's currency test, read anew on each use.
    IBuilderSettings::CurrencyTest IsEnoughCurrency() const;
    std::shared_ptr<Builder::BuilderData> BuilderData() const { return Builder::BuilderData::Instance(); }

private:
    ItemsUnlockStorage itemsUnlockStorage;
    LocationsUnlockStorage locationsUnlockStorage;
};

}  // namespace Modules::UiKit::Builder
