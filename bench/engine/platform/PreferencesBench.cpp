// One preferences set (write-through, the store's own path) against a plain SQLite upsert with the
// same schema and journal settings. Goal: the store costs at most 1.2 times the plain upsert.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/prefs/Preferences.h"
#include "engine/platform/prefs/SqlitePreferencesBackend.h"

namespace {

// The process id keeps concurrent runs apart, and wiping the folder first means that each
// benchmark starts without an old database.
std::string FreshFolder(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

void BM_PreferencesSetInt(benchmark::State& state) {
    const std::string dir = FreshFolder("bench-prefs");
    engine::platform::Preferences::SetBackend(std::make_shared<engine::platform::SqlitePreferencesBackend>(dir));
    int32_t i = 0;
    for (auto _ : state) {
        // Keys cycle through 64 names, so after the first 64 passes each write updates an existing
        // row. The other benchmark uses the same cycle and also builds its key inside the loop.
        engine::platform::Preferences::SetInt("key" + std::to_string(i % 64), i);
        ++i;
    }
    // The SQLite backend is replaced before its folder is deleted.
    engine::platform::Preferences::UseMemory();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferencesSetInt);

void BM_PlainSqliteUpsert(benchmark::State& state) {
    const std::string dir = FreshFolder("bench-sqlite");
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/plain.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // The statement is prepared once and reused, so SQL parsing stays out of the loop.
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &stmt, nullptr);
    int32_t i = 0;
    for (auto _ : state) {
        const std::string key = "key" + std::to_string(i % 64);
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so key has to stay alive
        // and unchanged until the step is done.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(stmt, 2, 0);
        sqlite3_bind_int(stmt, 3, i++);
        // No transaction is open, so each step commits on its own.
        sqlite3_step(stmt);
        // A stepped statement has to be reset before new values can be bound.
        sqlite3_reset(stmt);
    }
    // An unfinalized statement would make sqlite3_close fail with SQLITE_BUSY.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlainSqliteUpsert);

}  // namespace
