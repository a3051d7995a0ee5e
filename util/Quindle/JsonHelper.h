#pragma once
// JSON helpers of the static-service framework: walks through nested string-keyed maps and their
// text form for logs, plus the conversions the file store uses (JSON objects to maps of values:
// text, 64-bit integers, doubles, booleans, nested maps and lists; null as an empty value).
#include <any>
#include <string>
#include <vector>

#include "util/Quindle/Interfaces.h"

namespace Quindle {

class JsonHelper {
public:
    // Not serialized by this helper: "" and an empty value.
    static std::string ToJSON(const std::any&) { return {}; }
    static std::any FromJSON(const std::string&) { return {}; }
    static std::any Deserealize(const std::string&) { return {}; }

    // The map reached by following the keys; stops at the first missing one with an error.
    static const ObjectMap* GetByKeys(const ObjectMap* map, const std::vector<std::string>& keys);
    // "key: value; " for each entry, nested maps the same way, empty values as "NULL".
    static std::string GetString(const ObjectMap& map);

    // The object in the text as a map; false (map untouched) for malformed text or another value.
    static bool TryParseObject(const std::string& text, ObjectMap& map, std::string& error);
    static std::string WriteObject(const ObjectMap& map);
};

}  // namespace Quindle
