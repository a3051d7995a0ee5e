#pragma once
// The one source of time. Real time and the wall clock both come from the current clock,
// so tests and the headless runner can swap in a VirtualClock and step it explicitly.
#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

class IClock {
public:
    virtual ~IClock() = default;
    // Monotonic seconds since the clock started.
    virtual double RealSeconds() const = 0;
    // Wall clock: 100-ns ticks since 0001-01-01 00:00 UTC.
    virtual int64_t UtcNowTicks() const = 0;
    // Offset of local time from UTC, in 100-ns ticks, at the given UTC instant.
    virtual int64_t LocalOffsetTicks(int64_t utcTicks) const = 0;
};

// Reads the machine's monotonic clock, wall clock and time zone.
class SystemClock final : public IClock {
public:
    SystemClock();
    double RealSeconds() const override;
    int64_t UtcNowTicks() const override;
    int64_t LocalOffsetTicks(int64_t utcTicks) const override;

private:
    int64_t startNanos_;
};

// A clock that moves only when told to. Real time and the wall clock advance together.
class VirtualClock final : public IClock {
public:
    // Starts at 2026-01-01 00:00 UTC with a zero local offset unless told otherwise.
    VirtualClock();
    double RealSeconds() const override { return seconds_; }
    int64_t UtcNowTicks() const override { return utcStartTicks_ + static_cast<int64_t>(seconds_ * 1e7 + 0.5); }
    int64_t LocalOffsetTicks(int64_t) const override { return localOffsetTicks_; }

    void Advance(double seconds) { seconds_ += seconds; }
    void SetUtcNowTicks(int64_t ticks);
    void SetLocalOffsetTicks(int64_t ticks) { localOffsetTicks_ = ticks; }

private:
    double seconds_ = 0.0;
    int64_t utcStartTicks_;
    int64_t localOffsetTicks_ = 0;
};

class Clock {
public:
    static IClock& Current();
    static std::shared_ptr<IClock> CurrentShared();
    static void Set(std::shared_ptr<IClock> clock);
    // Back to a fresh SystemClock.
    static void UseSystem();
    // Installs a fresh VirtualClock and returns it.
    static std::shared_ptr<VirtualClock> UseVirtual();
};

}  // namespace engine
