/*
 * Builds, combines, formats and parses durations held as one signed 64-bit count of ticks.
 * Floating-point amounts, including the results of scaling by a factor or divisor, go through
 * FromDouble, while integer components and sums are range-checked before the count is stored.
 * ToString and TryParse are counterparts, so text written by the first is read back by the second
 * to the same tick. A result out of range throws, except in TryParse, which returns false.
 */
#include "engine/core/text/TimeSpan.h"

#include <cmath>

#include "engine/core/base/Exceptions.h"
#include "engine/core/text/Format.h"
#include "engine/core/text/NumberParse.h"

namespace engine {

namespace {

constexpr const char* kOverflow = "TimeSpan overflowed because the duration is too long.";

// `scale` is ticks per unit of `value`: 1.5 seconds gives 1.5 * 10000000 = 15000000 ticks. Halves
// round away from zero. NaN is rejected first; infinities fail the range test below.
TimeSpan FromDouble(double value, int64_t scale) {
    if (std::isnan(value)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    const double ticks = std::round(value * static_cast<double>(scale));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!(ticks < 9223372036854775808.0 && ticks >= -9223372036854775808.0)) {
        throw ArgumentOutOfRangeException("value", kOverflow);
    }
    return TimeSpan(static_cast<int64_t>(ticks));
}

TimeSpan Checked(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r)) throw ArgumentOutOfRangeException("value", kOverflow);
    return TimeSpan(r);
}

// "d.hh:mm:ss.fffffff" pieces, strict about digits.
bool ReadNumber(std::string_view& s, int64_t& value, size_t maxDigits) {
    // `s` is advanced only on success, but `value` may be overwritten on failure. Callers pass at
    // most 8 digits, so the sum cannot overflow.
    size_t n = 0;
    value = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') {
        // One digit too many fails the whole read instead of leaving the rest for the next piece.
        if (n >= maxDigits) return false;
        value = value * 10 + (s[n] - '0');
        ++n;
    }
    if (n == 0) return false;
    s.remove_prefix(n);
    return true;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Components may exceed their usual range or differ in sign: 1 day and -24 hours give zero.
    // The 128-bit sum keeps intermediate values exact, so only the final total has to fit.
    const __int128 total = (static_cast<__int128>(days) * 86400 + static_cast<__int128>(hours) * 3600 +
                            static_cast<__int128>(minutes) * 60 + seconds) *
                               1000 +
                           milliseconds;
    const __int128 ticks = total * TicksPerMillisecond;
    if (ticks > INT64_MAX || ticks < INT64_MIN) throw ArgumentOutOfRangeException("value", kOverflow);
    ticks_ = static_cast<int64_t>(ticks);
}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return FromDouble(value, TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return FromDouble(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return FromDouble(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double value) {
    return FromDouble(value, TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double value) {
    return FromDouble(value, TicksPerDay);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return Checked(ticks_, other.ticks_);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t r;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &r)) throw ArgumentOutOfRangeException("value", kOverflow);
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-() const {
    // INT64_MIN has no positive counterpart in 64 bits, so negating it would overflow. Duration
    // and Negate inherit this throw.
    if (ticks_ == INT64_MIN) throw ArgumentOutOfRangeException("value", kOverflow);
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::operator*(double factor) const {
    return FromDouble(static_cast<double>(ticks_) * factor, 1);
}

TimeSpan TimeSpan::operator/(double divisor) const {
    // Dividing a nonzero span by zero gives infinity and throws as out of range; zero by zero
    // gives NaN and throws ArgumentException.
    return FromDouble(static_cast<double>(ticks_) / divisor, 1);
}

TimeSpan TimeSpan::Duration() const {
    return ticks_ < 0 ? -*this : *this;
}

std::string TimeSpan::ToString() const {
    std::string out;
    if (ticks_ < 0) out += '-';
    // Work on the magnitude; INT64_MIN still fits in an unsigned.
    const uint64_t t = ticks_ < 0 ? static_cast<uint64_t>(-(ticks_ + 1)) + 1 : static_cast<uint64_t>(ticks_);
    const uint64_t days = t / TicksPerDay;
    if (days > 0) out += std::to_string(days) + ".";
    out +=
        Format("{0:D2}:{1:D2}:{2:D2}", (t / TicksPerHour) % 24, (t / TicksPerMinute) % 60, (t / TicksPerSecond) % 60);
    // The fraction is in ticks, so it needs leading zeros: 1 ms is 10000 ticks, written
    // ".0010000".
    const uint64_t fraction = t % TicksPerSecond;
    if (fraction != 0) out += Format(".{0:D7}", fraction);
    return out;
}

std::string TimeSpan::ToHHMMSS() const {
    if (!(ticks_ > 0)) return "00:00:00";
    return Format("{0:D2}:{1:D2}:{2:D2}", Hours(), Minutes(), Seconds());
}

std::string TimeSpan::ToTotalHHMMSS(std::string_view format) const {
    // This early result ignores `format`.
    if (!(ticks_ > 0)) return "00:00:00";
    return Format(format, ticks_ / TicksPerHour, Minutes(), Seconds());
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& result) {
    std::string_view s = text;
    while (!s.empty() && IsNumberWhiteSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsNumberWhiteSpace(s.back())) s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && s[0] == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    int64_t first;
    // The first number is days or hours; the character after it decides which. A bare "5" is five
    // days, "5.06:00" has days first, and "05:30" starts with hours.
    if (!ReadNumber(s, first, 8)) return false;
    if (s.empty()) {
        days = first;
    } else {
        if (s[0] == '.') {
            days = first;
            s.remove_prefix(1);
            if (!ReadNumber(s, hours, 2)) return false;
        } else {
            if (first > 99) return false;
            hours = first;
        }
        if (s.empty() || s[0] != ':') return false;
        s.remove_prefix(1);
        if (!ReadNumber(s, minutes, 2)) return false;
        if (!s.empty() && s[0] == ':') {
            s.remove_prefix(1);
            if (!ReadNumber(s, seconds, 2)) return false;
            if (!s.empty() && s[0] == '.') {
                s.remove_prefix(1);
                const size_t before = s.size();
                if (!ReadNumber(s, fraction, 7)) return false;
                // Scales a short fraction up to ticks: ".5" reads 5 and is multiplied by ten six
                // times, giving 5000000.
                for (size_t digits = before - s.size(); digits < 7; ++digits) fraction *= 10;
            }
        }
        // Hours stop at 23 even without days, so "24:00:00" fails while "1.00:00:00" is one day.
        if (!s.empty() || hours > 23 || minutes > 59 || seconds > 59) return false;
    }
    // Eight digits of days can exceed 64 bits. Negating after the sum, still in 128 bits, lets the
    // text of MinValue parse.
    __int128 ticks = static_cast<__int128>(days) * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                     seconds * TicksPerSecond + fraction;
    if (negative) ticks = -ticks;
    if (ticks > INT64_MAX || ticks < INT64_MIN) return false;
    // Written only on success, so a failed parse leaves the caller's value unchanged.
    result = TimeSpan(static_cast<int64_t>(ticks));
    return true;
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    TimeSpan result;
    if (!TryParse(text, result)) {
        throw FormatException("String '" + std::string(text) + "' was not recognized as a valid TimeSpan.");
    }
    return result;
}

}  // namespace engine
