/*
 * Keeps one process-wide current clock behind a mutex and converts the system's time sources to
 * 100-ns ticks. The slot starts with a SystemClock, and Set swaps it for the helpers that install
 * a fresh clock. Elapsed time comes from the steady clock, so changes to the wall clock do not
 * disturb it.
 */
#include "engine/core/base/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

// Ticks between 0001-01-01 and 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<IClock>& ClockSlot() {
    static std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
    return clock;
}

int64_t MonotonicNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

SystemClock::SystemClock() : startNanos_(MonotonicNanos()) {}

double SystemClock::RealSeconds() const {
    return static_cast<double>(MonotonicNanos() - startNanos_) * 1e-9;
}

int64_t SystemClock::UtcNowTicks() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

int64_t SystemClock::LocalOffsetTicks(int64_t utcTicks) const {
    // Whole seconds are enough here: the division drops the fraction, and tm_gmtoff is in seconds
    // too. An offset of one hour gives 36000000000 ticks.
    const std::time_t t = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / 10000000LL);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * 10000000LL;
}

VirtualClock::VirtualClock() : utcStartTicks_(kUnixEpochTicks + 1767225600LL * 10000000LL) {}

void VirtualClock::SetUtcNowTicks(int64_t ticks) {
    // Time already advanced is taken off, with the rounding UtcNowTicks uses, so that it returns
    // exactly ticks now. After 2.5 seconds, 25000000 is subtracted here and added back there.
    utcStartTicks_ = ticks - static_cast<int64_t>(seconds_ * 1e7 + 0.5);
}

IClock& Clock::Current() {
    return *CurrentShared();
}

// The returned copy keeps its clock alive even if Set replaces it meanwhile.
std::shared_ptr<IClock> Clock::CurrentShared() {
    std::lock_guard lock(ClockMutex());
    return ClockSlot();
}

void Clock::Set(std::shared_ptr<IClock> clock) {
    std::lock_guard lock(ClockMutex());
    // Null installs a fresh SystemClock, so the slot is not left empty.
    ClockSlot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

void Clock::UseSystem() {
    Set(std::make_shared<SystemClock>());
}

std::shared_ptr<VirtualClock> Clock::UseVirtual() {
    auto clock = std::make_shared<VirtualClock>();
    Set(clock);
    return clock;
}

}  // namespace engine
