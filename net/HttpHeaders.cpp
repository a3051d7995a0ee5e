/*
 * Parameters are found by a linear scan with an exact, case-sensitive key match; Set appends only
 * when no entry matches, so keys stay unique.
 */
#include "net/HttpHeaders.h"

namespace Http {

void HttpParameters::Set(const std::string& key, std::string value) {
    for (auto& [k, v] : entries_)
        if (k == key) {
            v = std::move(value);
            return;
        }
    entries_.emplace_back(key, std::move(value));
}

std::optional<std::string> HttpParameters::Get(const std::string& key) const {
    for (const auto& [k, v] : entries_)
        if (k == key) return v;
    return std::nullopt;
}

}  // namespace Http
