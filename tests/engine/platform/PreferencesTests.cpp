/*
 * Checks that preferences keep their values and types, through the static Preferences facade and
 * on SqlitePreferencesBackend directly. The facade's backend is process-wide state, so the tests
 * that install one leave a memory backend behind. Several SQLite tests share a pattern: change
 * prefs.db in a temporary folder, close the backend, then open a new one there and compare what it
 * reads. Closing comes first because a folder accepts a single open backend at a time. Damage, odd
 * rows and locks are made from outside, with raw file writes or a second sqlite3 connection.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/platform/files/Files.h"
#include "engine/platform/prefs/MemoryPreferencesBackend.h"
#include "engine/platform/prefs/Preferences.h"
#include "engine/platform/prefs/SqlitePreferencesBackend.h"
#include "tests/support/TempDir.h"

using namespace engine::platform;
using test_support::TempDir;

namespace {

// "k" + std::to_string(i) draws GCC 12's false -Wrestrict (bug 105651) in release builds.
std::string Key(int i) {
    std::string key = "k";
    key += std::to_string(i);
    return key;
}

// Counts the direct entries of `folder` whose name starts with `prefix`; rfind with position 0 can
// match only at the start, so it serves as a starts-with test.
int CountFiles(const std::string& folder, const std::string& prefix) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) ++n;
    return n;
}

// The facade over each backend: typed reads, defaults, overwrites, deletions.
class PreferencesOnBackend : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // GetParam() is a char pointer, so it is wrapped in a std::string to compare the text and
        // not the address.
        if (std::string(GetParam()) == "memory")
            Preferences::UseMemory();
        else
            Preferences::SetBackend(std::make_shared<SqlitePreferencesBackend>(dir.Path()));
    }
    // Runs before the fixture's members are destroyed, so the facade has moved to another backend
    // by the time `dir` goes away.
    void TearDown() override { Preferences::UseMemory(); }
    TempDir dir;
};

TEST_P(PreferencesOnBackend, ValuesAreTypedAndMissingKeysGiveTheDefault) {
    Preferences::SetInt("i", -7);
    Preferences::SetFloat("f", 0.1f);
    // The explicit length 10 (3 letters, 2 bytes of UTF-8, a zero byte, 4 letters) keeps the part
    // after the embedded zero, which a plain C string would cut off.
    Preferences::SetString("s", std::string("caf\xC3\xA9\0tail", 10));

    EXPECT_EQ(Preferences::GetInt("i"), -7);
    EXPECT_EQ(Preferences::GetFloat("f"), 0.1f);  // exact 32-bit round trip
    EXPECT_EQ(Preferences::GetString("s"), std::string("caf\xC3\xA9\0tail", 10));
    // Read as another type: the default, and the stored value is untouched.
    EXPECT_EQ(Preferences::GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(Preferences::GetString("i", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("s", 3), 3);
    EXPECT_EQ(Preferences::GetInt("i"), -7);
    EXPECT_EQ(Preferences::GetInt("missing"), 0);
    EXPECT_EQ(Preferences::GetInt("missing", 9), 9);
    EXPECT_EQ(Preferences::GetString("missing"), "");
    EXPECT_FALSE(Preferences::HasKey("missing"));

    // A set with another type replaces the value and its type.
    Preferences::SetString("i", "now text");
    EXPECT_EQ(Preferences::GetInt("i", 1), 1);
    EXPECT_EQ(Preferences::GetString("i"), "now text");

    // Deleting one key must leave the others alone, which is why "s" is checked before DeleteAll
    // clears the rest.
    Preferences::DeleteKey("f");
    EXPECT_FALSE(Preferences::HasKey("f"));
    EXPECT_TRUE(Preferences::HasKey("s"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("s"));
    EXPECT_FALSE(Preferences::HasKey("i"));
}

TEST_P(PreferencesOnBackend, ExtremeNumbersSurvive) {
    const float values[] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(), -0.0f,
                            std::numeric_limits<float>::infinity()};
    for (float v : values) {
        Preferences::SetFloat("f", v);
        // The default 1.0f equals none of the tested values, so a value that was lost or stored
        // with another type cannot pass by accident.
        EXPECT_EQ(Preferences::GetFloat("f", 1.0f), v);
    }
    Preferences::SetFloat("nan", std::nanf(""));
    // NaN compares unequal to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
    Preferences::SetInt("min", std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Preferences::GetInt("min"), std::numeric_limits<int32_t>::min());
}

// Runs each TEST_P above twice, once per name; SetUp treats a name other than "memory" as SQLite.
INSTANTIATE_TEST_SUITE_P(Backends, PreferencesOnBackend, ::testing::Values("memory", "sqlite"));

// The memory backend counts flushes: the set leaves the count at 0, DeleteKey makes it 1,
// DeleteAll 2 and Save 3.
TEST(Preferences, DeletionsAndSaveFlushButSetsDoNot) {
    auto memory = Preferences::UseMemory();
    Preferences::SetInt("a", 1);
    EXPECT_EQ(memory->FlushCount(), 0);
    Preferences::DeleteKey("a");
    EXPECT_EQ(memory->FlushCount(), 1);
    Preferences::DeleteAll();
    Preferences::Save();
    EXPECT_EQ(memory->FlushCount(), 3);
}

TEST(SqlitePreferences, EverySetIsOnDiskWithoutSave) {
    TempDir dir;
    {
        SqlitePreferencesBackend prefs(dir.Path());
        prefs.Set("kept", int32_t{5});
        prefs.Set("gone", std::string("x"));
        prefs.Set("text", std::string("hello"));
        // "gone" is written and then deleted in the same session, so the reopened store shows that
        // the deletion reached the disk as well as the sets.
        prefs.Delete("gone");
    }
    SqlitePreferencesBackend reopened(dir.Path());
    EXPECT_EQ(reopened.Get("kept"), PreferenceValue(int32_t{5}));
    EXPECT_EQ(reopened.Get("text"), PreferenceValue(std::string("hello")));
    EXPECT_FALSE(reopened.Has("gone"));
}

// The child process writes and then waits to be killed, so no destructor or Save can help the data
// reach the file. The pipe tells the parent when the last set has returned; killing earlier would
// make the expected contents a matter of timing.
TEST(SqlitePreferences, ValuesSetBeforeAKillSurviveIt) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        try {
            SqlitePreferencesBackend prefs(dir.Path());
            for (int i = 0; i < 50; ++i) prefs.Set(Key(i), int32_t{i * 3});
            prefs.Set("f", 1.25f);
            prefs.Set("s", std::string("last words"));
            // One byte is the whole message: it is sent only after all 52 sets have returned.
            const char ok = 1;
            if (write(ready[1], &ok, 1) != 1) _exit(2);
            pause();  // killed here, never saved, never closed
        } catch (...) {
        }
        // _exit ends the child without running the test program's exit handlers, which it
        // inherited through fork. Codes 2 and 3 mean it left by itself, so WIFSIGNALED is false
        // for them.
        _exit(3);
    }
    // The parent must drop its own write end. Otherwise a child that dies early would leave read()
    // waiting forever instead of returning 0 at end of file.
    close(ready[1]);
    char ok = 0;
    const bool childReady = read(ready[0], &ok, 1) == 1;
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Checked only after waitpid, so a failed assertion does not leave the child running or
    // unreaped.
    ASSERT_TRUE(childReady);
    ASSERT_TRUE(WIFSIGNALED(status));

    SqlitePreferencesBackend reopened(dir.Path());
    for (int i = 0; i < 50; ++i) EXPECT_EQ(reopened.Get(Key(i)), PreferenceValue(int32_t{i * 3}));
    EXPECT_EQ(reopened.Get("f"), PreferenceValue(1.25f));
    EXPECT_EQ(reopened.Get("s"), PreferenceValue(std::string("last words")));
}

TEST(SqlitePreferences, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    TempDir dir;
    // 4096 bytes of 'Z' lack the header that a SQLite database file begins with, so the file
    // cannot be opened as a store.
    const std::string garbage(4096, 'Z');
    ASSERT_TRUE(Files::WriteAllText(dir / "prefs.db", garbage));
    engine::CaptureLog log;
    {
        SqlitePreferencesBackend prefs(dir.Path());
        EXPECT_FALSE(prefs.Has("anything"));
        prefs.Set("new", int32_t{1});
    }
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log->Contains("damaged"));
    // The damaged bytes are kept for inspection, the fresh store works.
    ASSERT_EQ(CountFiles(dir.Path(), "prefs.db.damaged-"), 1);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) {
            EXPECT_EQ(Files::ReadAllText(entry.path().string()), garbage);
        }
    }
    SqlitePreferencesBackend reopened(dir.Path());
    EXPECT_EQ(reopened.Get("new"), PreferenceValue(int32_t{1}));
}

TEST(SqlitePreferences, EveryDamagedFileIsKeptWhenDamageRepeatsWithinASecond) {
    TempDir dir;
    const std::string copies[] = {std::string(4096, 'A'), std::string(4096, 'B'), std::string(4096, 'C')};
    engine::CaptureLog log;
    for (const std::string& garbage : copies) {
        ASSERT_TRUE(Files::WriteAllText(dir / "prefs.db", garbage));
        // The backend lives for one pass of the loop. It moves the damaged file aside and closes
        // its fresh store, which the next pass then overwrites with new garbage. Three quick
        // passes need three different names, or a later copy would replace an earlier one.
        SqlitePreferencesBackend prefs(dir.Path());
    }
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0)
            kept.push_back(*Files::ReadAllText(entry.path().string()));
    // Directory order is unspecified, so the contents are sorted; `copies` is already in order A,
    // B, C.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, std::vector<std::string>(std::begin(copies), std::end(copies)));
}

TEST(SqlitePreferences, ARowWithAnUnknownTypeReadsAsMissingAndIsKept) {
    TempDir dir;
    {
        SqlitePreferencesBackend prefs(dir.Path());
        prefs.Set("good", int32_t{4});
        prefs.Set("bad", int32_t{5});
    }
    // Forge a row another build might have written: type code 9.
    sqlite3* db = nullptr;
    // The raw connection opens the file after the backend's scope has closed and is itself closed
    // before the backend returns.
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET type = 9 WHERE key = 'bad'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Capturing starts before the store opens, so the message about 'bad' is caught whether it
    // comes from the opening or from a later read.
    engine::CaptureLog log;
    SqlitePreferencesBackend prefs(dir.Path());
    EXPECT_EQ(prefs.Get("good"), PreferenceValue(int32_t{4}));
    EXPECT_FALSE(prefs.Has("bad"));
    EXPECT_TRUE(log->Contains("'bad'"));
    // One unreadable row does not count as a damaged file: the store stays in place and "good"
    // remains readable.
    EXPECT_EQ(CountFiles(dir.Path(), "prefs.db.damaged-"), 0);
}

TEST(SqlitePreferences, ASecondOpenOfTheSameFolderIsRefused) {
    TempDir dir;
    auto first = std::make_unique<SqlitePreferencesBackend>(dir.Path());
    first->Set("a", int32_t{1});
    try {
        SqlitePreferencesBackend second(dir.Path());
        // FAIL() also returns from the test, so the checks below run only after a refusal.
        FAIL() << "second open succeeded";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("in use by another process"), std::string::npos);
    }
    EXPECT_EQ(first->Get("a"), PreferenceValue(int32_t{1}));
    // Destroying the first backend releases the folder; `again` would be refused while it was
    // still open.
    first.reset();
    SqlitePreferencesBackend again(dir.Path());
    EXPECT_EQ(again.Get("a"), PreferenceValue(int32_t{1}));
}

// Another connection holds the write lock: the refused sets are reported and change nothing the run
// reads, so the run agrees with what a reopened store holds.
TEST(SqlitePreferences, ARefusedWriteLeavesTheInRunViewAsTheDiskHasIt) {
    TempDir dir;
    Preferences::SetBackend(std::make_shared<SqlitePreferencesBackend>(dir.Path()));
    ASSERT_TRUE(Preferences::SetInt("kept", 1));
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &holder), SQLITE_OK);
    // This succeeds only if the backend holds no write lock between its sets. From here until the
    // ROLLBACK, its writes are refused.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::CaptureLog log;
        EXPECT_FALSE(Preferences::SetInt("new", 2));
        // Overwriting an existing key is tried as well as adding one: "kept" must still read 1,
        // not the refused 3.
        EXPECT_FALSE(Preferences::SetInt("kept", 3));
        EXPECT_FALSE(Preferences::HasKey("new"));
        EXPECT_EQ(Preferences::GetInt("kept"), 1);
        EXPECT_TRUE(log->Contains("cannot write 'new'"));
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(Preferences::SetString("after", "ok"));  // the store takes writes again
    // Replacing the facade's backend lets go of the SQLite store, which must be closed before
    // `reopened` can open the same folder.
    Preferences::SetBackend(std::make_shared<MemoryPreferencesBackend>());
    SqlitePreferencesBackend reopened(dir.Path());
    EXPECT_FALSE(reopened.Has("new"));
    EXPECT_EQ(reopened.Get("kept"), PreferenceValue(int32_t{1}));
    EXPECT_EQ(reopened.Get("after"), PreferenceValue(std::string("ok")));
    Preferences::UseMemory();
}

TEST(Preferences, ALockedStoreFallsBackToMemoryWithAnError) {
    TempDir dir;
    SqlitePreferencesBackend holder(dir.Path());
    holder.Set("held", int32_t{1});
    const std::string before = engine::platform::Files::PersistentDataPath();
    Files::SetPersistentDataPath(dir.Path());
    // A null backend sends the facade back to its own choice of store, which it looks for under
    // the persistent data path. The log starts only after this line, so the expected message shows
    // that the store is opened on first use.
    Preferences::SetBackend(nullptr);
    engine::CaptureLog log;
    Preferences::SetInt("x", 2);
    EXPECT_EQ(Preferences::GetInt("x"), 2);
    // "held" exists in the locked store, so its absence shows that the run reads from memory and
    // not from that file.
    EXPECT_FALSE(Preferences::HasKey("held"));
    EXPECT_TRUE(log->Contains("in use by another process"));
    // The data path is global too and must be put back, or later tests would look in a folder that
    // is gone.
    Files::SetPersistentDataPath(before);
    Preferences::UseMemory();
}

}  // namespace
