/*
 * Hands out queued asset holders strictly from the front, so one that has not loaded holds back
 * the loaded ones behind it.
 */
#include "util/Assets/AssetQueue.h"

#include "engine/core/base/Exceptions.h"

namespace Modules::General::HelperClasses {

AssetQueue::AssetQueue(int capacity) {
    if (capacity < 0) throw engine::ArgumentOutOfRangeException("capacity", "Non-negative number required.");
}

std::shared_ptr<Asset> AssetQueue::Dequeue() {
    if (!IsReady()) return nullptr;
    auto first = std::move(queue.front());
    queue.pop_front();
    return first;
}

}  // namespace Modules::General::HelperClasses
