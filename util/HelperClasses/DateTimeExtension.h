#pragma once
// Unix timestamps: whole seconds since 1970-01-01 00:00:00 UTC.
#include <cstdint>

#include "engine/core/text/DateTime.h"

namespace Vexo::HelperClasses {

class DateTimeExtension {
public:
    static engine::DateTime EpochTime() { return engine::DateTime::UnixEpoch(); }
    // The fraction of a second is dropped.
    static std::int64_t ToUnixTimestamp(const engine::DateTime& dateTime);
    static engine::DateTime FromUnixTimestamp(std::int64_t seconds);
};

}  // namespace Vexo::HelperClasses
