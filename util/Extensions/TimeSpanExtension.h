#pragma once
// Clock texts of durations ("02:05:09", "125:09"...). Days are dropped where the format has no
// room for them.
#include <string>

#include "engine/core/text/TimeSpan.h"

struct TimeSpanExtension {
    // "00:00:00" when not positive; hours 0-23, minutes, seconds.
    static std::string ToHHMMSS(const engine::TimeSpan& t);
    // "00:00" when not positive; hours and minutes.
    static std::string ToHHMM(const engine::TimeSpan& t);
    // "00:00" when not positive; minutes and seconds.
    static std::string ToMMSS(const engine::TimeSpan& t);
    // Hours * 60 + minutes, and seconds; no check for zero or negative.
    static std::string ToTimerString(const engine::TimeSpan& t);
    // Days * 24 + hours, minutes, seconds.
    static std::string ToShortTimeString(const engine::TimeSpan& t);
};
