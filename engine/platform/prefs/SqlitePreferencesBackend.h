#pragma once
// The preferences store on disk: one SQLite file in WAL mode in a data folder, one table of
// typed values, every change written through with a prepared statement, so a crash of the game
// loses nothing that was set. Flush checkpoints the journal into the main file. A write the
// database refuses (locked, full, read-only) is logged and answers false; the cached view keeps
// the old value, as a reopened store would.
// A damaged or unreadable file is moved aside (timestamp suffix, error log) and a fresh store
// starts. An exclusive lock file keeps a second process out: its constructor throws
// InvalidOperationException instead of sharing the file.
#include <map>
#include <memory>
#include <string>

#include "engine/platform/prefs/IPreferencesBackend.h"

namespace engine::platform {

class SqlitePreferencesBackend final : public IPreferencesBackend {
public:
    explicit SqlitePreferencesBackend(const std::string& folder, const std::string& fileName = "prefs.db");
    ~SqlitePreferencesBackend() override;
    SqlitePreferencesBackend(const SqlitePreferencesBackend&) = delete;
    SqlitePreferencesBackend& operator=(const SqlitePreferencesBackend&) = delete;

    std::optional<PreferenceValue> Get(const std::string& key) const override;
    bool Set(const std::string& key, const PreferenceValue& value) override;
    bool Has(const std::string& key) const override;
    bool Delete(const std::string& key) override;
    bool DeleteAll() override;
    void Flush() override;

    const std::string& FilePath() const { return path_; }

private:
    struct Db;
    static std::unique_ptr<Db> OpenChecked(const std::string& path, std::map<std::string, PreferenceValue>& rows);
    std::string path_;
    int lockFd_ = -1;
    std::unique_ptr<Db> db_;
    std::map<std::string, PreferenceValue> cache_;  // mirrors the table; reads never touch the disk
};

}  // namespace engine::platform
