#pragma once
// IPrefsService over the typed preferences (booleans as 1/0, longs as decimal text). Writes never
// ask for an immediate flush; deletions do. A key read as another type than it holds (text under an
// int key, say) reads as the default, with one error log per key for the service's life; the stored
// value is left as it is.
#include <set>
#include <string>

#include "services/Prefs/IPrefsService.h"

namespace Vexo::Services {

class CustomPlayerPrefsService final : public IPrefsService {
public:
    int GetInt(const std::string& key, int defaultValue) override;
    void SetInt(const std::string& key, int value) override;
    // Stored text that is not a decimal 64-bit integer gives the default, with an error logged.
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) override;
    void SetLong(const std::string& key, std::int64_t value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    std::optional<std::string> GetString(const std::string& key, std::nullptr_t) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    void SetBool(const std::string& key, bool value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool HasKey(const std::string& key) override;

private:
    enum class Kind { Int, Text };
    // Whether the key is absent or holds the kind read; a mismatch is reported.
    bool Holds(const std::string& key, Kind kind);
    void ReportOnce(const std::string& key, const std::string& problem);

    std::set<std::string> reportedKeys;
};

ENGINE_DECLARE_TYPE(CustomPlayerPrefsService);

}  // namespace Vexo::Services
