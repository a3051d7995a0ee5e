/*
 * Implements a calendar date and time stored as a count of ticks since 0001-01-01 plus a kind:
 * UTC, local or unspecified. Calendar parts are not stored; they are worked out from the day count
 * by CivilFromDays, and DaysFromCivil goes the other way. Results pass through the tick
 * constructor, which rejects counts outside the supported range, so the arithmetic and conversions
 * check or clamp before they reach it. Formatting and exact parsing share one tokenizer and one
 * table of standard patterns, while both parsing paths fill a ParsedFields and finish in Build.
 * The current time and the local offset come from Clock::Current().
 */
#include "engine/core/text/DateTime.h"

#include <cmath>
#include <vector>

#include "engine/core/base/Clock.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/text/NumberParse.h"

namespace engine {

namespace {

constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// The binary form keeps the kind in the top two bits and the ticks in the 62 bits below them.
constexpr uint64_t kKindShift = 62;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
// The top bit alone marks a local time, whatever the bit below it holds.
constexpr uint64_t kLocalMask = 0x8000000000000000ULL;
// This is 2^62, one more than the largest value the tick bits can hold. Adding it wraps a negative
// count into those bits.
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;
constexpr const char* kUnrepresentable = "The added or subtracted value results in an un-representable DateTime.";
constexpr const char* kBadBinary =
    "The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and "
    "DateTime.MaxValue.Ticks.";
constexpr const char* kBadDateText = "String was not recognized as a valid DateTime.";

constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

// Days since 0001-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last. That keeps the month lengths before it regular.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The term (153 * mp + 2) / 5 gives the days before month mp counted from March: 0 for March,
    // 31 for April, 61 for May.
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    // For 0001-01-01 the year becomes 0 and doy is 306, so the sum less 306 is day 0, as the epoch
    // requires.
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // 306: days from 0000-03-01 to 0001-01-01
}

struct Civil {
    int year, month, day;
};

// Inverse of DaysFromCivil. It shifts the epoch to 0000-03-01, splits off whole 400-year eras of
// 146097 days, then finds the year and the March-based month inside the era.
Civil CivilFromDays(int64_t days) {
    const int64_t z = days + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365. The last term matters on the era's final
    // day: 146096 gives 145999 / 365 = 399, where without it the result would be 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

bool ValidTicks(int64_t ticks) {
    return ticks >= DateTime::MinTicks && ticks <= DateTime::MaxTicks;
}

// Used where an offset or the clock could push a value just past either end of the range and
// saturating is preferred to throwing.
int64_t Clamp(int64_t ticks) {
    return ticks < DateTime::MinTicks ? DateTime::MinTicks : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

int64_t LocalOffsetAtUtc(int64_t utcTicks) {
    return Clock::Current().LocalOffsetTicks(utcTicks);
}

// The offset to apply to a local wall-clock time: found by trying the offset at the nearby UTC instant.
int64_t LocalOffsetAtLocal(int64_t localTicks) {
    // The first lookup treats the wall-clock time as if it were UTC, the second uses the instant
    // that guess leads to. At UTC+2, 12:00 local is looked up at 12:00 and then at 10:00 UTC,
    // which matters when the offset changes in between.
    const int64_t guess = LocalOffsetAtUtc(localTicks);
    return LocalOffsetAtUtc(localTicks - guess);
}

// Reports failure by return value so that parsers need no exceptions; ticks is written only on
// success.
bool TryDateToTicks(int year, int month, int day, int hour, int minute, int second, int64_t fraction, int64_t& ticks) {
    // The month has to be checked before the next line, because DaysInMonth throws for a month
    // outside 1 to 12.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    if (fraction < 0 || fraction >= TimeSpan::TicksPerSecond) return false;
    ticks = DaysFromCivil(year, month, day) * kTicksPerDay + hour * TimeSpan::TicksPerHour +
            minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + fraction;
    return true;
}

// Throwing front end of TryDateToTicks for the constructors.
int64_t DateToTicks(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    int64_t ticks = 0;
    if (millisecond < 0 || millisecond > 999 ||
        !TryDateToTicks(year, month, day, hour, minute, second, millisecond * TimeSpan::TicksPerMillisecond, ticks)) {
        throw ArgumentOutOfRangeException("year",
                                          "Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    return ticks;
}

// ---- custom format tokens ----

struct Token {
    char letter = 0;  // 0 for a literal
    int count = 0;
    std::string literal;
};

bool IsPatternLetter(char c) {
    switch (c) {
        case 'd':
        case 'f':
        case 'F':
        case 'g':
        case 'h':
        case 'H':
        case 'K':
        case 'm':
        case 'M':
        case 's':
        case 't':
        case 'y':
        case 'z':
            return true;
        default:
            return false;
    }
}

// Splits a format into runs of one pattern letter and merged literal text: "yyyy'-'MM" gives y
// with count 4, the literal "-", and M with count 2. Quoted and backslashed characters become
// literals; characters such as '/' and ':' are literals already.
std::vector<Token> Tokenize(std::string_view f) {
    std::vector<Token> tokens;
    auto literal = [&](std::string_view text) {
        // Neighbouring literal pieces are joined into one token; a new one starts only after a
        // pattern letter.
        if (tokens.empty() || tokens.back().letter != 0) tokens.push_back({});
        tokens.back().literal += text;
    };
    for (size_t i = 0; i < f.size();) {
        const char c = f[i];
        if (c == '\'' || c == '"') {
            const size_t close = f.find(c, i + 1);
            if (close == std::string_view::npos) {
                throw FormatException(std::string("Cannot find a matching quote character for the character '") + c +
                                      "'.");
            }
            literal(f.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == '\\') {
            if (i + 1 >= f.size()) throw FormatException("Input string was not in a correct format.");
            literal(f.substr(i + 1, 1));
            // A format of one character is taken as a standard pattern, so "%d" is the way to ask
            // for the day number alone.
            i += 2;
        } else if (c == '%' && i + 1 < f.size() && IsPatternLetter(f[i + 1])) {
            tokens.push_back({f[i + 1], 1, {}});
            i += 2;
        } else if (IsPatternLetter(c)) {
            size_t j = i;
            while (j < f.size() && f[j] == c) ++j;
            tokens.push_back({c, static_cast<int>(j - i), {}});
            i = j;
        } else {
            literal(f.substr(i, 1));
            ++i;
        }
    }
    return tokens;
}

// Returns an empty view for an unknown letter, which ToString turns into an exception and
// TryParseExact into false. The "r" and "u" patterns end in a fixed GMT or Z and convert nothing,
// so the value should already be in UTC.
std::string_view StandardPattern(char c) {
    switch (c) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            // GMT must be quoted, because its M would otherwise be read as the month.
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            return {};
    }
}

// A non-negative value with leading zeros to `width` digits.
std::string Padded(int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string OffsetText(int64_t offsetTicks, int count) {
    const char sign = offsetTicks < 0 ? '-' : '+';
    // The sign is split off first so that offsets under an hour keep it: minus 30 minutes gives
    // "-00:30" with count 3, while plus 5:30 gives "+5", "+05" or "+05:30" for counts 1, 2 and 3.
    const int64_t minutesTotal = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / TimeSpan::TicksPerMinute;
    const int64_t hours = minutesTotal / 60, minutes = minutesTotal % 60;
    if (count == 1) return sign + std::to_string(hours);
    if (count == 2) return sign + Padded(hours, 2);
    return sign + Padded(hours, 2) + ":" + Padded(minutes, 2);
}

// ---- reading ----

struct Reader {
    std::string_view s;
    size_t pos = 0;
    bool AtEnd() const { return pos >= s.size(); }
    char Peek() const { return AtEnd() ? '\0' : s[pos]; }
    bool Accept(char c) {
        if (Peek() != c) return false;
        ++pos;
        return true;
    }
    bool Accept(std::string_view text) {
        // substr shortens itself near the end of the text, so a remainder that is too short simply
        // compares unequal.
        if (s.substr(pos, text.size()) != text) return false;
        pos += text.size();
        return true;
    }
    // Reads between minDigits and maxDigits ASCII digits.
    bool Number(int minDigits, int maxDigits, int64_t& value, int* digitsRead = nullptr) {
        int n = 0;
        value = 0;
        while (n < maxDigits && !AtEnd() && s[pos] >= '0' && s[pos] <= '9') {
            value = value * 10 + (s[pos++] - '0');
            ++n;
        }
        if (digitsRead) *digitsRead = n;
        return n >= minDigits;
    }
    bool Fraction(int minDigits, int maxDigits, int64_t& ticks) {
        int n = 0;
        if (!Number(minDigits, maxDigits, ticks, &n)) return false;
        // Scales the digits up to seven places, the resolution of a tick: ".25" reads as 25 with
        // two digits and becomes 2500000 ticks, a quarter of a second.
        for (; n < 7; ++n) ticks *= 10;
        return true;
    }
    // "Z", "+hh:mm", "+hhmm" or "+hh"; offsetTicks is local minus UTC.
    bool Zone(int64_t& offsetTicks) {
        if (Accept('Z') || Accept('z')) {
            offsetTicks = 0;
            return true;
        }
        const char sign = Peek();
        if (sign != '+' && sign != '-') return false;
        ++pos;
        int64_t h = 0, m = 0;
        if (!Number(2, 2, h)) return false;
        if (Accept(':')) {
            if (!Number(2, 2, m)) return false;
        } else {
            // Minutes are optional without a colon, so "+05" leaves them at 0, while after a colon
            // two digits are required.
            Number(0, 2, m);
        }
        if (h > 14 || m > 59) return false;
        // The sign covers hours and minutes together: "-03:30" becomes minus 210 minutes.
        offsetTicks = (h * 60 + m) * TimeSpan::TicksPerMinute * (sign == '-' ? -1 : 1);
        return true;
    }
};

// What a parser read. A zone makes the result that instant in local time.
struct ParsedFields {
    // The defaults stand in for whatever a format leaves out, so text holding only a time lands on
    // 0001-01-01.
    int64_t year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, fraction = 0;
    bool hasZone = false;
    int64_t zoneOffset = 0;  // local minus UTC of the text's zone
};

// Final step of the parsers: validates the fields and writes result only on success. Without a
// zone the kind is Unspecified. With one, "12:00+02:00" becomes 10:00 UTC and is then converted to
// local time.
bool Build(const ParsedFields& f, DateTime& result) {
    int64_t ticks;
    if (!TryDateToTicks(static_cast<int>(f.year), static_cast<int>(f.month), static_cast<int>(f.day),
                        static_cast<int>(f.hour), static_cast<int>(f.minute), static_cast<int>(f.second), f.fraction,
                        ticks)) {
        return false;
    }
    if (!f.hasZone) {
        result = DateTime(ticks, DateTimeKind::Unspecified);
        return true;
    }
    const int64_t utc = ticks - f.zoneOffset;
    // Removing the offset can leave the range near its first or last day; the constructor would
    // throw there, and a parser must return false.
    if (!ValidTicks(utc)) return false;
    result = DateTime(utc, DateTimeKind::Utc).ToLocalTime();
    return true;
}

// Reads year-month-day, optionally followed by 'T' or a space and a time. Seconds are optional, a
// fraction needs seconds before it, and a zone is read only after a time.
bool ParseIsoLike(Reader r, DateTime& result) {
    ParsedFields f;
    if (!r.Number(4, 4, f.year) || !r.Accept('-') || !r.Number(1, 2, f.month) || !r.Accept('-') ||
        !r.Number(1, 2, f.day)) {
        return false;
    }
    if (r.Accept('T') || r.Accept(' ')) {
        if (!r.Number(1, 2, f.hour) || !r.Accept(':') || !r.Number(2, 2, f.minute)) return false;
        if (r.Accept(':')) {
            if (!r.Number(2, 2, f.second)) return false;
            if (r.Accept('.') && !r.Fraction(1, 7, f.fraction)) return false;
        }
        if (!r.AtEnd()) {
            if (!r.Zone(f.zoneOffset)) return false;
            f.hasZone = true;
        }
    }
    // Requiring the end of the text rejects trailing characters, including a zone written straight
    // after a date.
    return r.AtEnd() && Build(f, result);
}

// Reads the month first, so "03/05/2024" is 5 March. Neither a fraction nor a zone is accepted.
bool ParseInvariantLike(Reader r, DateTime& result) {
    ParsedFields f;
    if (!r.Number(1, 2, f.month) || !r.Accept('/') || !r.Number(1, 2, f.day) || !r.Accept('/') ||
        !r.Number(4, 4, f.year)) {
        return false;
    }
    if (r.Accept(' ')) {
        if (!r.Number(1, 2, f.hour) || !r.Accept(':') || !r.Number(2, 2, f.minute)) return false;
        if (r.Accept(':') && !r.Number(2, 2, f.second)) return false;
    }
    return r.AtEnd() && Build(f, result);
}

std::string_view TrimWhite(std::string_view s) {
    while (!s.empty() && IsNumberWhiteSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsNumberWhiteSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// The other constructors delegate to this one, so the range and kind checks hold for them too.
// Later code relies on ticks being non-negative when it divides and takes remainders.
DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (!ValidTicks(ticks)) {
        throw ArgumentOutOfRangeException("ticks",
                                          "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
    if (static_cast<uint8_t>(kind) > 2) throw ArgumentException("Invalid DateTimeKind value.", "kind");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(DateToTicks(year, month, day, 0, 0, 0, 0), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(DateToTicks(year, month, day, hour, minute, second, 0), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : DateTime(DateToTicks(year, month, day, hour, minute, second, millisecond), kind) {}

DateTime DateTime::UtcNow() {
    // Clamped so that a clock outside the supported range gives the nearest end and does not
    // throw.
    return DateTime(Clamp(Clock::Current().UtcNowTicks()), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The year is used only for the leap-year test and is not range-checked.
int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const {
    return CivilFromDays(ticks_ / kTicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks_ / kTicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks_ / kTicksPerDay).day;
}

DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const int64_t days = ticks_ / kTicksPerDay;
    // Subtracts 1 January of the same year and counts from 1: 1 March 2024 gives 31 + 29 + 1 = 61.
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_);
}

// Common path for adding spans and fractional units. The builtin catches 64-bit overflow before
// the range test, and the kind is carried over.
DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t r;
    if (__builtin_add_overflow(ticks_, ticks, &r) || !ValidTicks(r)) {
        throw ArgumentOutOfRangeException("value", kUnrepresentable);
    }
    return DateTime(r, kind_);
}

DateTime DateTime::operator-(TimeSpan span) const {
    // The smallest 64-bit value has no positive counterpart, so it must be refused before the
    // negation.
    if (span.Ticks() == INT64_MIN) throw ArgumentOutOfRangeException("value", kUnrepresentable);
    return AddTicks(-span.Ticks());
}

namespace {
// Converts a fractional amount to whole ticks, rounding to the nearest one: 1.5 days becomes
// 1296000000000 ticks.
int64_t ScaledTicks(double value, int64_t scale) {
    const double ticks = std::round(value * static_cast<double>(scale));
    // Written as a negated comparison so that NaN fails too. The bound also keeps the cast to an
    // integer within range.
    if (!(std::fabs(ticks) <= static_cast<double>(DateTime::MaxTicks))) {
        throw ArgumentOutOfRangeException("value", kUnrepresentable);
    }
    return static_cast<int64_t>(ticks);
}
}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(ScaledTicks(value, kTicksPerDay));
}

DateTime DateTime::AddMonths(int months) const {
    const Civil c = CivilFromDays(ticks_ / kTicksPerDay);
    // Months are counted on one line from year 0, in 64 bits so that a large argument cannot
    // overflow. January 2024 plus one is 24289, which splits into year 2024 and remainder 1,
    // February.
    const int64_t index = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    // A negative index is mapped to an invalid year so that the check below rejects it before the
    // remainder is taken.
    const int64_t year = index >= 0 ? index / 12 : -1;
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("months", kUnrepresentable);
    const int month = static_cast<int>(index % 12) + 1;
    // The day is cut to the length of the target month, so 31 January 2024 plus one month is 29
    // February. The time of day is added back unchanged.
    const int day = std::min(c.day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(DaysFromCivil(year, month, day) * kTicksPerDay + ticks_ % kTicksPerDay, kind_);
}

// An Unspecified value is treated as UTC here, whereas ToUniversalTime treats it as local. Calling
// one after the other on such a value therefore shifts it.
DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(Clamp(ticks_ + LocalOffsetAtUtc(ticks_)), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(Clamp(ticks_ - LocalOffsetAtLocal(ticks_)), DateTimeKind::Utc);
}

// A local time is stored as its UTC ticks, so reading it back under another offset keeps the
// instant and changes the wall-clock time. Other kinds store their ticks unchanged.
int64_t DateTime::ToBinary() const {
    if (kind_ == DateTimeKind::Local) {
        int64_t stored = ticks_ - LocalOffsetAtLocal(ticks_);
        // At UTC+2 the first local midnight is 72000000000 ticks below zero in UTC. Adding 2^62
        // makes it fit the tick bits, and TryFromBinary undoes that.
        if (stored < 0) stored += kTicksCeiling;
        return static_cast<int64_t>(static_cast<uint64_t>(stored) | kLocalMask);
    }
    return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | (static_cast<uint64_t>(kind_) << kKindShift));
}

bool DateTime::TryFromBinary(int64_t data, DateTime& result) {
    const auto bits = static_cast<uint64_t>(data);
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    if ((bits & kLocalMask) != 0) {
        // Kinds 10 and 11 are both local. Ticks just under 2^62 are a negative UTC count.
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
        // The offset lookup gets a clamped instant, while the sum below uses the unclamped count
        // so that values at the edges survive the round trip.
        const int64_t probe = Clamp(ticks);
        ticks += LocalOffsetAtUtc(probe);
        // A time still before the first day moves up by a day and keeps its time of day: one hour
        // below zero becomes 23:00 on 0001-01-01.
        if (ticks < 0) ticks += kTicksPerDay;
        if (!ValidTicks(ticks)) return false;
        result = DateTime(ticks, DateTimeKind::Local);
        return true;
    }
    if (!ValidTicks(ticks)) return false;
    result = DateTime(ticks, static_cast<DateTimeKind>(bits >> kKindShift));
    return true;
}

DateTime DateTime::FromBinary(int64_t data) {
    DateTime result;
    if (!TryFromBinary(data, result)) throw ArgumentException(kBadBinary, "dateData");
    return result;
}

int64_t DateTime::ToUnixTimeSeconds() const {
    // Only a Local value is converted. An Unspecified one is taken as UTC, unlike in
    // ToUniversalTime.
    const int64_t utc = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
    return (utc - UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    const int64_t utc = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
    return (utc - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    constexpr int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Checked before multiplying, so the conversion to ticks can neither overflow nor leave the
    // valid range.
    if (seconds < kMin || seconds > kMax) throw ArgumentOutOfRangeException("seconds");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
    constexpr int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (milliseconds < kMin || milliseconds > kMax) throw ArgumentOutOfRangeException("milliseconds");
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

std::string DateTime::ToString() const {
    return ToString("G");
}

std::string DateTime::ToIsoString() const {
    // Goes through ToUniversalTime, so an Unspecified value is read as local and shifted by the
    // local offset.
    return ToUniversalTime().ToString(IsoFormat);
}

// An empty format means "G", and a single character selects a standard pattern. The rest is driven
// by the tokens: the count sets the width of a number or picks between the short and full name.
std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) format = "G";
    if (format.size() == 1) {
        format = StandardPattern(format[0]);
        if (format.empty()) throw FormatException("Input string was not in a correct format.");
    }
    const Civil c = CivilFromDays(ticks_ / kTicksPerDay);
    const int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;
    std::string out;
    for (const Token& t : Tokenize(format)) {
        const int n = t.count;
        switch (t.letter) {
            case 0:
                out += t.literal;
                break;
            case 'd':
                if (n <= 2) {
                    out += Padded(c.day, n);
                } else {
                    const std::string name = kDayNames[static_cast<int>(DayOfWeek())];
                    out += n == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'M':
                if (n <= 2) {
                    out += Padded(c.month, n);
                } else {
                    const std::string name = kMonthNames[c.month - 1];
                    out += n == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'y':
                // One or two letters print the year within its century, so 2005 gives "5" or "05";
                // longer runs print the whole year padded to that width.
                out += n <= 2 ? Padded(c.year % 100, n) : Padded(c.year, n);
                break;
            case 'H':
                out += Padded(Hour(), std::min(n, 2));
                break;
            case 'h':
                // Hours 0 and 12 both print as 12 on the twelve-hour clock, and 13 prints as 1.
                out += Padded(Hour() % 12 == 0 ? 12 : Hour() % 12, std::min(n, 2));
                break;
            case 'm':
                out += Padded(Minute(), std::min(n, 2));
                break;
            case 's':
                out += Padded(Second(), std::min(n, 2));
                break;
            case 'f':
            case 'F': {
                if (n > 7) throw FormatException("Input string was not in a correct format.");
                // The fraction is cut, not rounded: 1239999 ticks with "fff" gives "123".
                std::string digits = Padded(fraction, 7).substr(0, n);
                if (t.letter == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // When 'F' has nothing left to print, a dot just written is removed too, so
                    // "ss.FFF" on a whole second gives just the seconds.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't':
                out += n == 1 ? (Hour() < 12 ? "A" : "P") : (Hour() < 12 ? "AM" : "PM");
                break;
            case 'K':
                // An Unspecified value prints nothing for 'K', whereas 'z' below prints the local
                // offset for it.
                if (kind_ == DateTimeKind::Utc) out += 'Z';
                if (kind_ == DateTimeKind::Local) out += OffsetText(LocalOffsetAtLocal(ticks_), 3);
                break;
            case 'z':
                out += OffsetText(kind_ == DateTimeKind::Utc ? 0 : LocalOffsetAtLocal(ticks_), std::min(n, 3));
                break;
            case 'g':
                out += "A.D.";
                break;
            default:
                break;
        }
    }
    return out;
}

bool DateTime::TryParse(std::string_view text, DateTime& result) {
    const std::string_view s = TrimWhite(text);
    // The second form is tried only when the first fails. A failed attempt leaves result
    // untouched, because Build writes it last.
    return ParseIsoLike(Reader{s}, result) || ParseInvariantLike(Reader{s}, result);
}

DateTime DateTime::Parse(std::string_view text) {
    DateTime result;
    if (!TryParse(text, result)) throw FormatException(kBadDateText);
    return result;
}

// Walks the format tokens and the text side by side. A bad format gives false just like text that
// does not match, and surrounding white space is not trimmed.
bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result) {
    std::vector<Token> tokens;
    try {
        if (format.size() == 1) format = StandardPattern(format[0]);
        // Covers both an empty format and a single letter with no standard pattern.
        if (format.empty()) return false;
        tokens = Tokenize(format);
    } catch (const FormatException&) {
        return false;
    }
    Reader r{text};
    ParsedFields f;
    bool pm = false, twelveHour = false, hasMeridiem = false;
    for (const Token& t : tokens) {
        const int n = t.count;
        bool ok = true;
        switch (t.letter) {
            case 0: {
                // A literal 'Z' is the UTC designator.
                for (char ch : t.literal) {
                    if (ch == 'Z') {
                        ok = ok && r.Accept('Z');
                        f.hasZone = true;
                        f.zoneOffset = 0;
                    } else {
                        ok = ok && r.Accept(ch);
                    }
                }
                break;
            }
            case 'y':
                // Short years need exactly two digits and fall in 2000 to 2099, so "24" is 2024.
                // With "yyyy" exactly four digits are read.
                ok = n <= 2 ? r.Number(2, 2, f.year) : r.Number(n, std::max(n, 4), f.year);
                if (ok && n <= 2) f.year += 2000;
                break;
            case 'M':
                // Month names are not read, so standard patterns that contain them, such as "D" or
                // "r", can be printed but not parsed. The day case treats day names the same way.
                ok = n <= 2 && r.Number(n, 2, f.month);
                break;
            case 'd':
                ok = n <= 2 && r.Number(n, 2, f.day);
                break;
            case 'H':
                // The count is the least number of digits: "H" accepts "7" and "07", while "HH"
                // needs both digits. Minutes and seconds follow the same rule.
                ok = r.Number(std::min(n, 2), 2, f.hour);
                break;
            case 'h':
                ok = r.Number(std::min(n, 2), 2, f.hour);
                twelveHour = true;
                break;
            case 'm':
                ok = r.Number(std::min(n, 2), 2, f.minute);
                break;
            case 's':
                ok = r.Number(std::min(n, 2), 2, f.second);
                break;
            case 'f':
                // 'f' needs exactly as many digits as letters, while 'F' below takes up to that
                // many, including none.
                ok = n <= 7 && r.Fraction(n, n, f.fraction);
                break;
            case 'F':
                ok = n <= 7 && r.Fraction(0, n, f.fraction);
                break;
            case 't':
                hasMeridiem = true;
                if (r.Accept(n == 1 ? "P" : "PM")) {
                    pm = true;
                } else {
                    ok = r.Accept(n == 1 ? "A" : "AM");
                }
                break;
            case 'K':
            case 'z':
                if (!r.AtEnd() && (r.Peek() == 'Z' || r.Peek() == '+' || r.Peek() == '-')) {
                    ok = r.Zone(f.zoneOffset);
                    f.hasZone = true;
                } else {
                    // With no zone in the text, 'K' is satisfied and the result stays Unspecified,
                    // but 'z' fails.
                    ok = t.letter == 'K';
                }
                break;
            default:
                ok = false;
                break;
        }
        if (!ok) return false;
    }
    if (!r.AtEnd()) return false;
    if (twelveHour || hasMeridiem) {
        if (twelveHour && (f.hour < 1 || f.hour > 12)) return false;
        // Maps the twelve-hour clock to 0 to 23: 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes
        // 13. This waits until the loop is over because the AM/PM mark may come before or after
        // the hour.
        f.hour = (f.hour % 12) + (pm ? 12 : 0);
    }
    return Build(f, result);
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format) {
    DateTime result;
    if (!TryParseExact(text, format, result)) throw FormatException(kBadDateText);
    return result;
}

}  // namespace engine
