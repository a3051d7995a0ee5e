/*
 * Serves reads from a map and sends each change to SQLite first, touching the map only once the
 * database has accepted it. The constructor takes the file lock, then OpenChecked verifies the
 * database, fills the map and prepares the write statements. An OpenError on the first attempt
 * moves the files aside and opens again; a second one reaches the caller as
 * InvalidOperationException. The lock is held until the connection is closed, so the order of
 * setup and teardown matters.
 */
#include "engine/platform/prefs/SqlitePreferencesBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/platform/files/Files.h"

namespace fs = std::filesystem;

namespace engine::platform {
namespace {

// These numbers are saved in the file and must equal the alternative indexes of PreferenceValue,
// because Set writes value.index(). Reordering the variant would make existing rows unreadable or
// wrongly typed.
enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with; loading relies on that to check it against the type column.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Marks failures of the database itself, which the constructor answers by moving the file aside.
// Lock and folder errors use another type, so they never cause a move.
struct OpenError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Where a damaged store goes: named by the time, and never onto a copy kept before (a second
// damage within the same second gets "-2", then "-3", ...).
std::string FreeAsidePath(const std::string& path) {
    const std::string base = path + ".damaged-" + Timestamp();
    const auto taken = [](const std::string& aside) {
        std::error_code ec;
        // The three files move as a set, so a name counts as taken if even one of them exists
        // under it.
        for (const char* suffix : {"", "-wal", "-shm"})
            if (fs::exists(aside + suffix, ec)) return true;
        return false;
    };
    std::string aside = base;
    for (int n = 2; taken(aside); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

}  // namespace

struct SqlitePreferencesBackend::Db {
    sqlite3* handle = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    // Statements go first because sqlite3_close refuses a connection that still has unfinalized
    // ones. Finalizing null is harmless, so a Db abandoned halfway through opening cleans up the
    // same way.
    ~Db() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
        if (handle) sqlite3_close(handle);
    }

    // sqlite3_open_v2 leaves the handle null only when it could not allocate the connection, hence
    // the fixed text.
    std::string Message() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

    void Exec(const char* sql) {
        if (sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw OpenError(Message());
    }

    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            throw OpenError(Message());
        return stmt;
    }

    // Runs a one-row text query (pragmas) and answers its first column.
    std::string QueryText(const char* sql) {
        sqlite3_stmt* stmt = Prepare(sql);
        std::string out;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // Finalized before the result is judged, so the statement is released on the throwing path
        // too.
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw OpenError(Message());
        return out;
    }

    // Steps a write statement once and resets it; false (logged) on failure.
    bool Run(sqlite3_stmt* stmt, const char* what) {
        const int rc = sqlite3_step(stmt);
        // Reset makes the statement usable for the next call. Clearing the bindings drops the
        // pointers into the caller's strings, which were bound without a copy and may be gone
        // afterwards.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc == SQLITE_DONE) return true;
        Log::Error(std::string("Preferences: cannot ") + what + ": " + Message());
        return false;
    }
};

SqlitePreferencesBackend::SqlitePreferencesBackend(const std::string& folder, const std::string& fileName)
    : path_(Files::Combine(folder, fileName)) {
    if (!Files::CreateDirectory(folder))
        throw InvalidOperationException("cannot create the preferences folder '" + folder + "'");
    // The lock is a separate file, so it stays in place while the database files are renamed, and
    // it is taken before any of them is touched.
    const std::string lockPath = path_ + ".lock";
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0)
        throw InvalidOperationException("cannot open the preferences lock '" + lockPath + "': " + std::strerror(errno));
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno. EWOULDBLOCK means the lock is held
        // elsewhere; LOCK_NB makes that fail at once instead of waiting.
        const int err = errno;
        ::close(lockFd_);
        lockFd_ = -1;
        throw InvalidOperationException(err == EWOULDBLOCK
                                            ? "the preferences in '" + folder + "' are in use by another process"
                                            : "cannot lock the preferences in '" + folder + "': " + std::strerror(err));
    }
    try {
        try {
            db_ = OpenChecked(path_, cache_);
        } catch (const OpenError& e) {
            // Rows read before the failure must not show up in the fresh store. The failed
            // connection is already closed here, as OpenChecked's unwinding destroyed its Db.
            cache_.clear();
            const std::string aside = FreeAsidePath(path_);
            Log::Error("Preferences file '" + path_ + "' is damaged or unreadable (" + e.what() + "); moved to '" +
                       aside + "', starting a fresh store");
            std::error_code ec;
            // The journal files must go along: a -wal left behind would sit beside the fresh
            // database under the name SQLite looks for. A missing one is simply skipped.
            for (const char* suffix : {"", "-wal", "-shm"}) {
                const std::string from = path_ + suffix;
                if (fs::exists(from, ec)) fs::rename(from, aside + suffix, ec);
                if (ec) throw InvalidOperationException("cannot move the damaged preferences aside: " + ec.message());
            }
            db_ = OpenChecked(path_, cache_);
        }
    } catch (const OpenError& e) {
        ::close(lockFd_);
        throw InvalidOperationException("cannot open the preferences '" + path_ + "': " + e.what());
    } catch (...) {
        ::close(lockFd_);
        throw;
    }
}

SqlitePreferencesBackend::~SqlitePreferencesBackend() {
    db_.reset();  // closing the last connection checkpoints and removes the journal
    // Released only after the connection is closed; otherwise another process could open the file
    // during the final checkpoint.
    if (lockFd_ >= 0) ::close(lockFd_);
}

// Opens the file, checks it and loads every row; throws OpenError when the file is unusable.
std::unique_ptr<SqlitePreferencesBackend::Db> SqlitePreferencesBackend::OpenChecked(
    const std::string& path, std::map<std::string, PreferenceValue>& rows) {
    auto db = std::make_unique<SqlitePreferencesBackend::Db>();
    if (sqlite3_open_v2(path.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw OpenError(db->Message());
    sqlite3_extended_result_codes(db->handle, 1);
    sqlite3_busy_timeout(db->handle, 1000);
    if (db->QueryText("PRAGMA journal_mode=WAL") != "wal") throw OpenError("cannot switch the journal to WAL");
    // NORMAL in WAL mode: a committed set survives a crash of the process; checkpoints sync the file.
    db->Exec("PRAGMA synchronous=NORMAL");
    db->Exec(kSchema);
    // quick_check answers the single row "ok" for a sound file; otherwise its first row describes
    // a problem and becomes the error message.
    if (const std::string check = db->QueryText("PRAGMA quick_check"); check != "ok") throw OpenError(check);

    sqlite3_stmt* select = db->Prepare("SELECT key, type, value FROM prefs");
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The length comes from SQLite rather than from a terminator, so a key containing a zero
        // byte is not cut short.
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        const int type = sqlite3_column_int(select, 1);
        const int column = sqlite3_column_type(select, 2);
        // The type column and the storage class must agree. Type 0 holding text, for instance,
        // falls to the last branch and is not loaded.
        if (type == kInt && column == SQLITE_INTEGER) {
            rows[key] = static_cast<int32_t>(sqlite3_column_int64(select, 2));
        } else if (type == kFloat && (column == SQLITE_FLOAT || column == SQLITE_INTEGER)) {
            rows[key] = static_cast<float>(sqlite3_column_double(select, 2));
        } else if (type == kFloat && column == SQLITE_NULL) {
            rows[key] = std::nanf("");  // SQLite stores NaN as NULL
        } else if (type == kString && column != SQLITE_NULL) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            rows[key] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 2)));
        } else {
            // Kept in the file untouched; the key reads as missing.
            Log::Error("Preferences: key '" + key + "' has an unreadable value; ignored");
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) throw OpenError(db->Message());

    // Prepared once and reused for each write. If one of these throws, the unique_ptr frees the
    // connection and the statements made so far.
    db->upsert = db->Prepare(kUpsert);
    db->remove = db->Prepare("DELETE FROM prefs WHERE key = ?1");
    db->removeAll = db->Prepare("DELETE FROM prefs");
    return db;
}

std::optional<PreferenceValue> SqlitePreferencesBackend::Get(const std::string& key) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return it->second;
}

bool SqlitePreferencesBackend::Has(const std::string& key) const {
    return cache_.count(key) != 0;
}

bool SqlitePreferencesBackend::Set(const std::string& key, const PreferenceValue& value) {
    sqlite3_stmt* stmt = db_->upsert;
    // SQLITE_STATIC makes no copy: key and value must stay alive until Run has stepped the
    // statement and cleared its bindings.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // The index doubles as the stored type: a float is alternative 1, which loads as kFloat.
    sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
    if (const auto* i = std::get_if<int32_t>(&value))
        sqlite3_bind_int(stmt, 3, *i);
    else if (const auto* f = std::get_if<float>(&value))
        sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    if (!db_->Run(stmt, ("write '" + key + "'").c_str())) return false;
    // Reached only after the database took the row, so a refused write leaves the old value
    // readable.
    cache_[key] = value;
    return true;
}

// Deleting a key that is not there still succeeds, because a DELETE matching no rows ends in
// SQLITE_DONE.
bool SqlitePreferencesBackend::Delete(const std::string& key) {
    sqlite3_bind_text(db_->remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (!db_->Run(db_->remove, ("delete '" + key + "'").c_str())) return false;
    cache_.erase(key);
    return true;
}

// Also removes rows that loading skipped as unreadable, although Has answered false for them.
bool SqlitePreferencesBackend::DeleteAll() {
    if (!db_->Run(db_->removeAll, "delete all keys")) return false;
    cache_.clear();
    return true;
}

void SqlitePreferencesBackend::Flush() {
    // TRUNCATE copies the whole journal into the main file and then cuts the journal to zero
    // length. A failure is only logged; the committed changes remain in the journal.
    const int rc = sqlite3_wal_checkpoint_v2(db_->handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) Log::Error("Preferences: cannot flush: " + db_->Message());
}

}  // namespace engine::platform
