#pragma once
// A fresh folder under the system temp dir for one test (or one test binary, when static), removed
// with everything in it when the helper goes, so a test run leaves nothing behind.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

class TempDir {
public:
    // `name` tells a folder left by a killed run apart; path separators in it (a parameterised
    // test's "Name/3") become '_', so the whole folder stays one level under the temp dir.
    explicit TempDir(std::string name = "test") {
        static std::atomic<int> counter{0};
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = std::filesystem::temp_directory_path() /
               (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = dir_.string();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::filesystem::path dir_;
    std::string path_;
};

}  // namespace test_support
