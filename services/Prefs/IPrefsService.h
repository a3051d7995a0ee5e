#pragma once
// The game's key-value persistence: ints, booleans stored as 1 or 0, strings, and longs as decimal
// text. Every write goes to the store at once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace Vexo::Services {

class IPrefsService {
public:
    virtual ~IPrefsService() = default;

    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) = 0;
    virtual void SetLong(const std::string& key, std::int64_t value) = 0;
    // The stored string, or the default when the key is absent.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    // With no default: nothing when the key is absent or holds the empty string.
    virtual std::optional<std::string> GetString(const std::string& key, std::nullptr_t) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // True only when the stored int is 1.
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    // Deletions are flushed to disk at once.
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual bool HasKey(const std::string& key) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IPrefsService) {
    r.Name("Vexo.Services.IPrefsService").AsInterface();
}

}  // namespace Vexo::Services
