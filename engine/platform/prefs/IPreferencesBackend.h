#pragma once
// Storage behind the preferences store: typed values by key. The backend writes every change
// through; Flush makes what was written durable in the main file. A change that could not be
// written answers false and leaves what reads see unchanged, so the run never shows a value the
// store does not hold.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace engine::platform {

using PreferenceValue = std::variant<int32_t, float, std::string>;

class IPreferencesBackend {
public:
    virtual ~IPreferencesBackend() = default;
    virtual std::optional<PreferenceValue> Get(const std::string& key) const = 0;
    virtual bool Set(const std::string& key, const PreferenceValue& value) = 0;
    virtual bool Has(const std::string& key) const = 0;
    virtual bool Delete(const std::string& key) = 0;
    virtual bool DeleteAll() = 0;
    virtual void Flush() = 0;
};

}  // namespace engine::platform
