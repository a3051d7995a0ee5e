/*
 * Formats the separate day, hour, minute and second parts of a duration, not its totals, so a unit
 * missing from a format is lost unless it is folded into a larger one.
 */
#include "util/Extensions/TimeSpanExtension.h"

#include "engine/core/text/Format.h"

using engine::Format;

std::string TimeSpanExtension::ToHHMMSS(const engine::TimeSpan& t) {
    if (t.TotalSeconds() <= 0) return "00:00:00";
    return Format("{0:D2}:{1:D2}:{2:D2}", t.Hours(), t.Minutes(), t.Seconds());
}

std::string TimeSpanExtension::ToHHMM(const engine::TimeSpan& t) {
    if (t.TotalSeconds() <= 0) return "00:00";
    return Format("{0:D2}:{1:D2}", t.Hours(), t.Minutes());
}

std::string TimeSpanExtension::ToMMSS(const engine::TimeSpan& t) {
    if (t.TotalSeconds() <= 0) return "00:00";
    return Format("{0:D2}:{1:D2}", t.Minutes(), t.Seconds());
}

std::string TimeSpanExtension::ToTimerString(const engine::TimeSpan& t) {
    // 2 h 5 min 9 s gives 2 * 60 + 5, so "125:09"; whole days are not counted.
    return Format("{0:D2}:{1:D2}", t.Hours() * 60 + t.Minutes(), t.Seconds());
}

std::string TimeSpanExtension::ToShortTimeString(const engine::TimeSpan& t) {
    // One day and two hours start with "26"; the hours are not padded.
    return Format("{0}:{1:D2}:{2:D2}", t.Days() * 24 + t.Hours(), t.Minutes(), t.Seconds());
}
