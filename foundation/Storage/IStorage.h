#pragma once
// A string store by key.
#include <string>

namespace Modules::General::Utilities::StorageUtility {

class IStorage {
public:
    virtual ~IStorage() = default;
    virtual void Initialize() = 0;
    // The empty string when the key is missing.
    virtual std::string Load(const std::string& key) = 0;
    virtual void Save(const std::string& key, const std::string& value) = 0;
    virtual void Remove(const std::string& key) = 0;
};

}  // namespace Modules::General::Utilities::StorageUtility
