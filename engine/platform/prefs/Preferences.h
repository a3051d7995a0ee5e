#pragma once
// The persistent key-value preferences store: 32-bit ints, 32-bit floats and strings.
// Values are typed: a key read as another type answers the default. Every set is written
// through at once (durable without Save); DeleteKey, DeleteAll and Save flush. Sets and deletions
// answer whether the store took them: one the store refused (logged) changes nothing, not even
// what this run reads back.
// The backend is the SQLite store in the persistent data folder unless one is installed;
// tests install a MemoryPreferencesBackend (UseMemory) before touching it.
#include <memory>
#include <string>

#include "engine/platform/prefs/IPreferencesBackend.h"

namespace engine::platform {

class Preferences {
public:
    static bool SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static bool SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static bool SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static bool HasKey(const std::string& key);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    static void Save();

    // Installs a backend (null: back to the lazily opened SQLite store).
    static void SetBackend(std::shared_ptr<IPreferencesBackend> backend);
    // Installs and returns a fresh in-memory backend.
    static std::shared_ptr<class MemoryPreferencesBackend> UseMemory();
    // The current backend; opens the SQLite store in the persistent data folder on first use.
    // When that fails (locked by another process, unwritable folder) the error is logged and
    // the run continues on an in-memory store.
    static std::shared_ptr<IPreferencesBackend> Backend();
};

}  // namespace engine::platform
