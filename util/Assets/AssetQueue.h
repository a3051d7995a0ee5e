#pragma once
// Asset holders waiting in line: the first one is handed out once it has loaded.
#include <deque>
#include <memory>

#include "util/Assets/Asset.h"

namespace Modules::General::HelperClasses {

class AssetQueue {
public:
    AssetQueue() = default;
    // A negative capacity is an ArgumentOutOfRangeException.
    explicit AssetQueue(int capacity);

    int Count() const { return static_cast<int>(queue.size()); }
    bool IsEmpty() const { return queue.empty(); }
    void Clear() { queue.clear(); }
    void Enqueue(std::shared_ptr<Asset> asset) { queue.push_back(std::move(asset)); }
    // At least one asset, and the first one loaded.
    bool IsReady() const { return !queue.empty() && queue.front() && queue.front()->IsLoaded(); }
    // The first asset when ready (removed from the line), else null.
    std::shared_ptr<Asset> Dequeue();

private:
    std::deque<std::shared_ptr<Asset>> queue;
};

}  // namespace Modules::General::HelperClasses
