/*
 * Converts between ticks and whole seconds counted from the Unix epoch.
 */
#include "util/HelperClasses/DateTimeExtension.h"

namespace Vexo::HelperClasses {

std::int64_t DateTimeExtension::ToUnixTimestamp(const engine::DateTime& dateTime) {
    // Integer division truncates toward zero, so half a second before the epoch gives 0.
    return (dateTime.Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond;
}

engine::DateTime DateTimeExtension::FromUnixTimestamp(std::int64_t seconds) {
    return EpochTime().AddTicks(seconds * engine::TimeSpan::TicksPerSecond);
}

}  // namespace Vexo::HelperClasses
