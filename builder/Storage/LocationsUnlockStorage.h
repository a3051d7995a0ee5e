#pragma once
// Which locations of the builder world the player has unlocked, and the queue of locations waiting to be
// shown: "builder_location_unlocked_" + id (a flag) and "builder_location_queued_" + id (only its presence
// counts).
#include <string>
#include <vector>

namespace Modules::UiKit::Builder {

class LocationsUnlockStorage {
public:
    static std::string GetUnlockedKey(const std::string& locationId);
    static std::string GetQueuedKey(const std::string& locationId);

    // The ids of BuilderData's locations, in data order, whose flag is set. Locations open by default
    // are not listed unless their flag was written.
    std::vector<std::string> GetUnlockedLocationIds() const;
    void UnlockLocation(const std::string& locationId);
    void QueueLocationUnlock(const std::string& locationId);
    // Takes the location out of the queue (the deletion saves the store at once).
    void EnqueueLocationUnlock(const std::string& locationId);
    // Whether the queued key exists at all, whatever it holds.
    bool IsLocationQueued(const std::string& locationId) const;
};

}  // namespace Modules::UiKit::Builder
