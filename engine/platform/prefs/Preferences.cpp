/*
 * Puts one process-wide backend behind static calls. Each call takes the shared mutex and reaches
 * the backend through Current(), which creates one on first need, so installing a backend
 * beforehand means the disk store is not opened. Typed reads and writes funnel through GetTyped
 * and SetTyped, where the variant's alternative carries the type.
 */
#include "engine/platform/prefs/Preferences.h"

#include <mutex>

#include "engine/core/base/Log.h"
#include "engine/platform/files/Files.h"
#include "engine/platform/prefs/MemoryPreferencesBackend.h"
#include "engine/platform/prefs/SqlitePreferencesBackend.h"

namespace engine::platform {
namespace {

struct State {
    std::recursive_mutex mutex;
    std::shared_ptr<IPreferencesBackend> backend;
};

State& S() {
    static State s;
    return s;
}

// The caller must hold the mutex. A failed open installs the memory backend in the same slot, so
// the disk is not tried again until SetBackend changes it.
IPreferencesBackend& Current() {
    auto& s = S();
    if (!s.backend) {
        try {
            s.backend = std::make_shared<SqlitePreferencesBackend>(Files::PersistentDataPath());
        } catch (const std::exception& e) {
            Log::Error(std::string("Preferences: ") + e.what() + "; this run keeps preferences in memory only");
            s.backend = std::make_shared<MemoryPreferencesBackend>();
        }
    }
    return *s.backend;
}

// No conversion takes place: with int 5 stored, GetFloat(key, 1.5f) answers 1.5f, the same as for
// a missing key.
template <class T>
T GetTyped(const std::string& key, const T& defaultValue) {
    std::lock_guard lock(S().mutex);
    const auto value = Current().Get(key);
    if (!value) return defaultValue;
    if (const T* typed = std::get_if<T>(&*value)) return *typed;
    return defaultValue;
}

bool SetTyped(const std::string& key, PreferenceValue value) {
    std::lock_guard lock(S().mutex);
    return Current().Set(key, value);
}

}  // namespace

bool Preferences::SetInt(const std::string& key, int32_t value) {
    return SetTyped(key, value);
}
int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) {
    return GetTyped(key, defaultValue);
}
bool Preferences::SetFloat(const std::string& key, float value) {
    return SetTyped(key, value);
}
float Preferences::GetFloat(const std::string& key, float defaultValue) {
    return GetTyped(key, defaultValue);
}
bool Preferences::SetString(const std::string& key, const std::string& value) {
    return SetTyped(key, value);
}
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    return GetTyped(key, defaultValue);
}

bool Preferences::HasKey(const std::string& key) {
    std::lock_guard lock(S().mutex);
    return Current().Has(key);
}

bool Preferences::DeleteKey(const std::string& key) {
    std::lock_guard lock(S().mutex);
    // The answer is taken before the flush, so it tells whether the deletion was accepted, not
    // whether the flush worked.
    const bool deleted = Current().Delete(key);
    Current().Flush();
    return deleted;
}

bool Preferences::DeleteAll() {
    std::lock_guard lock(S().mutex);
    const bool deleted = Current().DeleteAll();
    Current().Flush();
    return deleted;
}

void Preferences::Save() {
    std::lock_guard lock(S().mutex);
    Current().Flush();
}

void Preferences::SetBackend(std::shared_ptr<IPreferencesBackend> backend) {
    std::lock_guard lock(S().mutex);
    // A null backend leaves the slot empty, and the next call that needs one opens the SQLite
    // store again.
    S().backend = std::move(backend);
}

std::shared_ptr<MemoryPreferencesBackend> Preferences::UseMemory() {
    auto memory = std::make_shared<MemoryPreferencesBackend>();
    SetBackend(memory);
    return memory;
}

std::shared_ptr<IPreferencesBackend> Preferences::Backend() {
    std::lock_guard lock(S().mutex);
    Current();
    return S().backend;
}

}  // namespace engine::platform
