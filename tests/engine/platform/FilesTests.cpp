/*
 * Runs the file calls against real files, mostly below a fresh TempDir for each case. Failure
 * comes back as false or an empty optional, and CaptureLog shows which failures are also logged as
 * errors. The two root folders belong to the whole process, so the case that changes them saves
 * the old values first and restores them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/base/Log.h"
#include "engine/platform/files/Files.h"
#include "tests/support/TempDir.h"

using engine::platform::Files;
using test_support::TempDir;

namespace {

TEST(Files, TextAndBytesRoundTripAndReplaceAtomically) {
    TempDir dir;
    // Neither "sub" nor "deeper" exists yet; the write has to create them.
    const std::string file = dir / "sub/deeper/a.txt";
    ASSERT_TRUE(Files::WriteAllText(file, "first"));
    // The length 7 keeps the NUL in the middle, which must survive both writing and reading.
    ASSERT_TRUE(Files::WriteAllText(file, std::string("sec\0ond", 7)));
    EXPECT_EQ(Files::ReadAllText(file), std::string("sec\0ond", 7));
    // 10 and 13 would expose line-ending translation, and the zeros any handling as a C string.
    const std::vector<uint8_t> bytes{0, 255, 10, 13, 0};
    ASSERT_TRUE(Files::WriteAllBytes(dir / "b.bin", bytes));
    EXPECT_EQ(Files::ReadAllBytes(dir / "b.bin"), bytes);
    ASSERT_TRUE(Files::WriteAllText(dir / "empty", ""));
    // An empty file gives an optional holding an empty string, unlike a missing file, which gives
    // no value.
    EXPECT_EQ(Files::ReadAllText(dir / "empty"), std::string());
    // No temporary files are left next to the targets.
    int entries = 0;
    // Two writes went to this folder, so a leftover temporary file would raise the count above
    // one.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir / "sub/deeper")) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(Files, AFailedWriteLogsAndKeepsTheOldFile) {
    TempDir dir;
    ASSERT_TRUE(Files::WriteAllText(dir / "keep.txt", "original"));
    ASSERT_TRUE(Files::WriteAllText(dir / "plain", "a file, not a folder"));
    engine::CaptureLog log;
    EXPECT_FALSE(Files::WriteAllText(dir / "plain/child.txt", "x"));  // parent is a file
    // Root ignores permission bits, so this part would not fail as expected when run as root.
    if (geteuid() != 0) {
        // The file itself stays writable, so writing it in place would succeed here. Only a write
        // that goes through a new file in the folder fails.
        chmod(dir.Path().c_str(), 0500);  // folder read-only: the temporary file cannot be made
        EXPECT_FALSE(Files::WriteAllText(dir / "keep.txt", "replacement"));
        // Write permission has to return before the folder's entries can be removed.
        chmod(dir.Path().c_str(), 0700);
    }
    // At least one, since the number of failed writes depends on whether the part above ran.
    EXPECT_GE(log->Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(Files::ReadAllText(dir / "keep.txt"), "original");
}

TEST(Files, MissingFilesReadAsEmptyWithoutNoise) {
    TempDir dir;
    engine::CaptureLog log;
    EXPECT_FALSE(Files::ReadAllText(dir / "nope").has_value());
    EXPECT_FALSE(Files::ReadAllBytes(dir / "nope").has_value());
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
    // The same capture is still running, so the error count goes from 0 to exactly 1 with this
    // read.
    EXPECT_FALSE(Files::ReadAllText(dir.Path()).has_value());  // a folder is no file
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
}

TEST(Files, FoldersAndDeletion) {
    TempDir dir;
    const std::string nested = dir / "x/y/z";
    EXPECT_TRUE(Files::CreateDirectory(nested));
    EXPECT_TRUE(Files::CreateDirectory(nested));  // already there
    EXPECT_TRUE(Files::DirectoryExists(nested));
    ASSERT_TRUE(Files::WriteAllText(nested + "/f", "1"));
    EXPECT_TRUE(Files::FileExists(nested + "/f"));
    EXPECT_FALSE(Files::FileExists(nested));
    EXPECT_TRUE(Files::Exists(nested));

    engine::CaptureLog log;
    EXPECT_FALSE(Files::DeleteDirectory(dir / "x", false));  // not empty
    EXPECT_FALSE(Files::DeleteFile(nested));                 // a folder
    EXPECT_TRUE(Files::DeleteFile(nested + "/f"));
    // Deleting what is already gone counts as success, so callers need no check beforehand.
    EXPECT_TRUE(Files::DeleteFile(nested + "/f"));  // already gone
    // "x" still holds "y/z", so leaving out the flag must mean deleting with all contents.
    EXPECT_TRUE(Files::DeleteDirectory(dir / "x"));
    EXPECT_FALSE(Files::Exists(dir / "x"));
}

// An empty part adds no slash, and an absolute second part replaces the first instead of being
// appended.
TEST(Files, CombineJoinsWithOneSlash) {
    struct Case {
        const char* a;
        const char* b;
        const char* joined;
    } cases[] = {
        {"a", "b", "a/b"}, {"a/", "b", "a/b"}, {"", "b", "b"}, {"a", "", "a"}, {"a", "/abs", "/abs"},
    };
    for (const auto& c : cases) EXPECT_EQ(Files::Combine(c.a, c.b), c.joined) << c.a << " + " << c.b;
    EXPECT_EQ(Files::Combine("root", "mid/", "leaf.txt"), "root/mid/leaf.txt");
}

TEST(Files, RootsAreSettable) {
    // Saved because a later case in this process relies on the default roots.
    const std::string before = Files::PersistentDataPath();
    EXPECT_FALSE(before.empty());
    Files::SetPersistentDataPath("/tmp/elsewhere");
    EXPECT_EQ(Files::PersistentDataPath(), "/tmp/elsewhere");
    Files::SetPersistentDataPath(before);
    const std::string streaming = Files::StreamingAssetsPath();
    Files::SetStreamingAssetsPath("/data/sa");
    EXPECT_EQ(Files::StreamingAssetsPath(), "/data/sa");
    Files::SetStreamingAssetsPath(streaming);
}

// A runner started outside the repository still finds the shipped "guids".
TEST(Files, StreamingAssetsDefaultToTheContentRootNotTheWorkingDirectory) {
    const std::string streaming = Files::StreamingAssetsPath();
    EXPECT_TRUE(std::filesystem::path(streaming).is_absolute()) << streaming;
    EXPECT_TRUE(Files::FileExists(Files::Combine(streaming, "guids")));
}

}  // namespace
