#pragma once
// The run's string store, over the device preferences store.
#include <memory>
#include <string>

#include "foundation/Storage/IStorage.h"

namespace Modules::General::Utilities::StorageUtility {

class StorageUtility {
public:
    // Created on first use (one per run).
    static StorageUtility& Instance();

    StorageUtility();
    std::string Load(const std::string& key) { return concreteStorage->Load(key); }
    void Save(const std::string& key, const std::string& value) { concreteStorage->Save(key, value); }
    void Remove(const std::string& key) { concreteStorage->Remove(key); }

private:
    std::unique_ptr<IStorage> concreteStorage;
};

}  // namespace Modules::General::Utilities::StorageUtility
