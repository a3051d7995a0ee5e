#pragma once
// Header maps (names compare without regard to case, as HTTP's do) and query parameters (kept
// in the order they were first set).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/web/WebRequest.h"

namespace Http {

using HttpHeaders = engine::platform::WebHeaders;

class HttpParameters {
public:
    // Sets or replaces; a replaced parameter keeps its place.
    void Set(const std::string& key, std::string value);
    std::optional<std::string> Get(const std::string& key) const;
    bool Empty() const { return entries_.empty(); }
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace Http
