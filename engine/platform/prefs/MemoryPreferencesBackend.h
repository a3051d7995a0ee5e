#pragma once
// Preferences kept in memory only: for tests and for runs that must not touch the disk.
#include <map>

#include "engine/platform/prefs/IPreferencesBackend.h"

namespace engine::platform {

class MemoryPreferencesBackend final : public IPreferencesBackend {
public:
    std::optional<PreferenceValue> Get(const std::string& key) const override;
    bool Set(const std::string& key, const PreferenceValue& value) override;
    bool Has(const std::string& key) const override { return values_.count(key) != 0; }
    bool Delete(const std::string& key) override {
        values_.erase(key);
        return true;
    }
    bool DeleteAll() override {
        values_.clear();
        return true;
    }
    void Flush() override { ++flushCount_; }
    // How many flushes were asked for (tests check that deletions flush).
    int FlushCount() const { return flushCount_; }

private:
    std::map<std::string, PreferenceValue> values_;
    int flushCount_ = 0;
};

}  // namespace engine::platform
