#pragma once
// Reading what a run of the game runner left: its --trace lines and its preferences store.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/prefs/SqlitePreferencesBackend.h"

namespace play_trace {

namespace fs = std::filesystem;

inline std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines starting with "state " or "level_", in order.
inline std::vector<std::string> Road(const std::vector<std::string>& trace) {
    std::vector<std::string> road;
    for (const auto& line : trace)
        if (line.rfind("state ", 0) == 0 || line.rfind("level_", 0) == 0) road.push_back(line);
    return road;
}

// The checkpoint lines ("checkpoint level=... money=... keys=...") in order.
inline std::vector<std::string> Checkpoints(const std::vector<std::string>& trace) {
    std::vector<std::string> points;
    for (const auto& line : trace)
        if (line.rfind("checkpoint ", 0) == 0) points.push_back(line);
    return points;
}

inline bool IsSubsequence(const std::vector<std::string>& whole, const std::vector<std::string>& part) {
    auto it = whole.begin();
    for (const auto& p : part) {
        it = std::find(it, whole.end(), p);
        if (it == whole.end()) return false;
        ++it;
    }
    return true;
}

inline std::optional<engine::platform::PreferenceValue> Stored(const fs::path& dataDir, const std::string& key) {
    engine::platform::SqlitePreferencesBackend store(dataDir.string());
    return store.Get(key);
}

inline int StoredInt(const fs::path& dataDir, const std::string& key) {
    const auto value = Stored(dataDir, key);
    return value && std::holds_alternative<int32_t>(*value) ? std::get<int32_t>(*value) : -1;
}

}  // namespace play_trace
