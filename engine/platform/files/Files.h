#pragma once
// File access for the engine and the game: whole-file reads and writes, folders, path joins,
// and the two roots the game knows (the persistent data folder and the streaming assets).
// Writes are atomic (temporary file + rename): a failed write leaves the old file as it was.
// Failures are logged as errors and answered with false or an empty optional, never thrown.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

class Files {
public:
    static bool Exists(const std::string& path);  // a file or a folder
    static bool FileExists(const std::string& path);
    static bool DirectoryExists(const std::string& path);

    // Empty when the file is missing (no log) or unreadable (error log). A leading UTF-8 byte-order
    // mark is dropped.
    static std::optional<std::string> ReadAllText(const std::string& path);
    static std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path);

    // Creates missing parent folders. False (with an error log) when the file cannot be written.
    static bool WriteAllText(const std::string& path, std::string_view text);
    static bool WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes);

    // Creates the folder and its missing parents; true when it exists afterwards.
    static bool CreateDirectory(const std::string& path);
    // Removes the folder; with `recursive` also everything below it. True when it is gone.
    static bool DeleteDirectory(const std::string& path, bool recursive = true);
    // True when the file is gone afterwards (a missing file counts as deleted).
    static bool DeleteFile(const std::string& path);

    // Joins path parts with "/"; an absolute later part replaces what came before.
    static std::string Combine(std::string_view a, std::string_view b);
    template <class... Rest>
    static std::string Combine(std::string_view a, std::string_view b, Rest&&... rest) {
        return Combine(Combine(a, b), std::forward<Rest>(rest)...);
    }

    // Folder for the player's data (preferences, device id, downloads). Defaults to
    // $XDG_DATA_HOME/pipegame or ~/.local/share/pipegame; the runner's data directory replaces it.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Read-only assets shipped next to the game: <content root>/StreamingAssets, the content root
    // being the build's content folder when it exists, else "content" (as the resource root is).
    static std::string StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);
};

}  // namespace engine::platform
