/*
 * Gives access to one shared string store and hands it the device storage as its backend.
 */
#include "foundation/Storage/StorageUtility.h"

#include "engine/core/base/FrameHooks.h"
#include "foundation/Storage/PlayerPrefsStorage.h"

namespace Modules::General::Utilities::StorageUtility {

StorageUtility& StorageUtility::Instance() {
    return engine::Systems::Get<StorageUtility>();
}

StorageUtility::StorageUtility() : concreteStorage(std::make_unique<AndroidPlayerPrefsStorage>()) {
    // Runs in the constructor, so the backend is initialized before Load, Save or Remove can reach
    // it.
    concreteStorage->Initialize();
}

}  // namespace Modules::General::Utilities::StorageUtility
