#pragma once
// The decor state of the builder world: the list of its decor objects, which decor items are open
// (stored under lower(location) + "_" + lower(item name)), how many objects can be worked on now, and
// the new-decor badge "is_new_objects" (more workable objects than when the player last saw the list).
// Owned by the builder service; it listens to the registered service's hubs between Start and Stop.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Lifetime.h"
#include "engine/scene/Ref.h"

namespace Modules::UiKit::Builder {

class DecorObject;
class DecorItem;

class BuilderDecorService {
public:
    virtual ~BuilderDecorService();

    // A copy of the list (live objects only).
    std::vector<DecorObject*> DecorObjects() const;
    bool HaveAvailableToUnlock();
    bool IsNewObjects() const;
    // Drops destroyed entries, appends the new ones in order and raises OnUpdateDecorObjects.
    void SetObjects(const std::vector<DecorObject*>& objects);
    bool IsItemCompleted(const std::string& locationId, const DecorItem& decorItem);
    void UnlockItem(const std::string& locationId, const DecorItem& decorItem);

    // Listens (once) to LocationVisualUnlockFinished, BuilderShowed and DecorScrollRequest.
    void StartListeningSubscriptionRequests();
    void StopListeningSubscriptionRequests();

    // The number of listed objects that are Incomplete.
    virtual int GetQuantityUnlockedObjects();

protected:
    virtual std::string GetPrefKey(const std::string& locationId, const DecorItem& decorItem);
    virtual void SetIsNewObjects();

private:
    void RemoveDestroyed();
    void OnLocationVisualUnlockFinished(const std::string& locationId);
    void OnBuilderShowed();
    void OnDecorScrollRequest();

    std::vector<engine::Ref<DecorObject>> decorObjects;
    // Subscriptions die with the service.
    engine::LifetimeAnchor lifetime;
};

}  // namespace Modules::UiKit::Builder
