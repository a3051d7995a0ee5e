// The platform JSON: strict parse, compact and pretty writes, and a write that reads back the same.
#include <cstdlib>

#include "engine/platform/json/JsonValue.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::platform::JsonValue;
    engine::platform::JsonValue value;
    try {
        value = JsonValue::Parse(fuzz::Text(data, size));
    } catch (const engine::platform::JsonParseError&) {
        return 0;
    }
    const std::string compact = value.Dump();
    (void)value.DumpPretty();
    // A parsed document always writes text the parser takes, and writing that again is stable.
    if (JsonValue::Parse(compact).Dump() != compact) std::abort();
    return 0;
}
