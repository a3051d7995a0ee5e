/*
 * Reads and writes whole files, manages folders, and holds the two root paths. Both read methods
 * go through ReadWhole, and both write methods go through WriteAtomic, which works on a temporary
 * file and renames it only after the data is flushed and closed. Filesystem queries take an
 * error_code, so a failed query becomes a false answer instead of an exception. The roots live in
 * one lazily built object whose mutex the path getters and setters hold while they touch it.
 */
#include "engine/platform/files/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/base/Log.h"

namespace fs = std::filesystem;

namespace engine::platform {
namespace {

// The same default as the resource root's: the build's content folder, not the working directory.
std::string DefaultStreamingAssets() {
#ifdef ENGINE_CONTENT_DEFAULT_ROOT
    std::error_code ec;
    if (fs::is_directory(ENGINE_CONTENT_DEFAULT_ROOT, ec))
        return std::string(ENGINE_CONTENT_DEFAULT_ROOT) + "/StreamingAssets";
#endif
    // Reached when the macro is undefined or does not name an existing folder.
    return "content/StreamingAssets";
}

// The mutex guards both strings. An empty persistent path means it has not been resolved yet; the
// streaming path is filled in at construction.
struct Roots {
    std::mutex mutex;
    std::string persistent;
    std::string streaming = DefaultStreamingAssets();
};

// A function-local static is built on first use, with thread-safe initialisation, so callers
// running during static start-up still find it constructed.
Roots& R() {
    static Roots r;
    return r;
}

std::string DefaultPersistentPath() {
    // A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the result is
    // /data/pipegame.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Files::Combine(xdg, "pipegame");
    if (const char* home = std::getenv("HOME"); home && *home) return Files::Combine(home, ".local/share/pipegame");
    return "data";
}

// Out must be a resizable container of single bytes, because the file size is used directly as the
// element count.
template <class Out>
std::optional<Out> ReadWhole(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        // A missing path stays silent, since callers may probe for optional files; only something
        // that exists but is not a regular file is logged.
        if (fs::exists(path, ec)) Log::Error("Cannot read '" + path + "': not a file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot open '" + path + "': " + std::strerror(errno));
        return std::nullopt;
    }
    Out out;
    // Seeking to the end yields the size, so the buffer is allocated once and filled by a single
    // read.
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (size > 0) {
        out.resize(static_cast<size_t>(size));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(out.data()), size);
    }
    // A file that shrinks between the size query and the read delivers fewer bytes without setting
    // badbit, so the count is compared as well.
    if (in.bad() || (size > 0 && in.gcount() != size)) {
        Log::Error("Cannot read '" + path + "'");
        return std::nullopt;
    }
    return out;
}

// write() may accept only part of the data: if 10 bytes are offered and 4 are taken, the pointer
// moves on by 4 and the loop offers the remaining 6. A call interrupted by a signal is repeated.
// Size 0 succeeds without a write, which is how an empty file gets saved.
bool WriteFully(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Write beside the target, flush to disk, then rename over it: readers see the old or the new file.
bool WriteAtomic(const std::string& path, const char* data, size_t size) {
    static std::atomic<uint64_t> counter{0};
    std::error_code ec;
    const fs::path target(path);
    // A bare file name has no parent path, so there is no folder to create.
    if (target.has_parent_path() && !fs::exists(target.parent_path(), ec)) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            Log::Error("Cannot write '" + path + "': cannot create its folder: " + ec.message());
            return false;
        }
    }
    // The process id separates processes and the counter separates threads and successive writes,
    // so two writers to one target do not share a temporary file. Keeping it in the target's
    // folder keeps the rename within one directory.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write '" + path + "': " + std::strerror(errno));
        return false;
    }
    // The flush has to come before the rename; otherwise a crash could leave the final name
    // pointing at data that never reached the disk.
    bool ok = WriteFully(fd, data, size) && ::fsync(fd) == 0;
    const int err = errno;
    // close() stands first in the expression so that the descriptor is released even when writing
    // has already failed. Its own failure also prevents the rename.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        Log::Error("Cannot write '" + path + "': " + std::strerror(errno ? errno : err));
        ::unlink(temp.c_str());
    }
    return ok;
}

}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<std::string> Files::ReadAllText(const std::string& path) {
    auto text = ReadWhole<std::string>(path);
    // A UTF-8 byte-order mark is how some editors save text; it is not part of the text.
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

std::optional<std::vector<uint8_t>> Files::ReadAllBytes(const std::string& path) {
    return ReadWhole<std::vector<uint8_t>>(path);
}

bool Files::WriteAllText(const std::string& path, std::string_view text) {
    return WriteAtomic(path, text.data(), text.size());
}

bool Files::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteAtomic(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Success is judged by the folder being there, not by the error code, so an already existing
    // folder counts as success.
    if (fs::is_directory(path, ec)) return true;
    Log::Error("Cannot create folder '" + path + "'");
    return false;
}

bool Files::DeleteDirectory(const std::string& path, bool recursive) {
    std::error_code ec;
    // A folder that is already absent counts as deleted. Without the recursive flag, a folder that
    // still has entries makes fs::remove fail, which is logged below.
    if (!fs::exists(path, ec)) return true;
    if (!fs::is_directory(path, ec)) {
        Log::Error("Cannot delete folder '" + path + "': not a folder");
        return false;
    }
    if (recursive)
        fs::remove_all(path, ec);
    else
        fs::remove(path, ec);
    if (!ec) return true;
    Log::Error("Cannot delete folder '" + path + "': " + ec.message());
    return false;
}

bool Files::DeleteFile(const std::string& path) {
    std::error_code ec;
    // fs::remove would also delete an empty folder, so folders are turned away first. Removing a
    // missing file sets no error and therefore returns true.
    if (fs::is_directory(path, ec)) {
        Log::Error("Cannot delete file '" + path + "': it is a folder");
        return false;
    }
    fs::remove(path, ec);
    if (!ec) return true;
    Log::Error("Cannot delete file '" + path + "': " + ec.message());
    return false;
}

std::string Files::Combine(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    // An absolute second part wins: "a" with "/b" gives "/b", while "a" with "b" and "a/" with "b"
    // both give "a/b".
    if (b.front() == '/') return std::string(b);
    std::string out(a);
    if (out.back() != '/') out += '/';
    out += b;
    return out;
}

std::string Files::PersistentDataPath() {
    // The mutex is not recursive, so DefaultPersistentPath must not call back into the root
    // getters or setters. The result is returned as a copy, which stays valid after the lock is
    // released.
    std::lock_guard lock(R().mutex);
    if (R().persistent.empty()) R().persistent = DefaultPersistentPath();
    return R().persistent;
}

// Setting an empty path makes the next PersistentDataPath call resolve the default again.
void Files::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(R().mutex);
    R().persistent = std::move(path);
}

std::string Files::StreamingAssetsPath() {
    std::lock_guard lock(R().mutex);
    return R().streaming;
}

// Unlike the persistent path, an empty value here is kept and returned as it is.
void Files::SetStreamingAssetsPath(std::string path) {
    std::lock_guard lock(R().mutex);
    R().streaming = std::move(path);
}

}  // namespace engine::platform
