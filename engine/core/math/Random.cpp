/*
 * Supplies random numbers from two sources: one global generator shared behind a mutex, and
 * SeededRandom objects that each own a 64-bit state and take no lock. The global floats, shapes
 * and rotations all draw through NextGlobal(), so each call moves the shared sequence on. The same
 * seed and the same order of calls repeat the same values. The lock covers one draw at a time, so
 * draws from other threads can fall between the components of a vector.
 */
#include "engine/core/math/Random.h"

#include <cmath>
#include <mutex>
#include <random>

#include "engine/core/base/Exceptions.h"
#include "engine/core/math/Mathf.h"

namespace engine {

namespace {

// xorshift128 over the global state; guarded so that a stray call from a worker thread is not a data race.
struct GlobalGenerator {
    std::mutex mutex;
    Random::State state;

    GlobalGenerator() {
        std::random_device device;
        Seed(static_cast<int>(device()));
    }

    // Callers other than the constructor must hold the mutex. Seed 0 gives the words 0, 1,
    // 1812433254 and so on, so even that state is not all zero.
    void Seed(int seed) {
        // Spread the seed over the four words (the classic 1812433253 recurrence); never all zero.
        std::uint32_t s = static_cast<std::uint32_t>(seed);
        state.s0 = s;
        state.s1 = s = 1812433253u * s + 1u;
        state.s2 = s = 1812433253u * s + 1u;
        state.s3 = 1812433253u * s + 1u;
        if ((state.s0 | state.s1 | state.s2 | state.s3) == 0) state.s3 = 1u;
    }

    // Moves the words down one place and mixes the oldest into the newest. The caller must hold
    // the mutex.
    std::uint32_t Next() {
        std::uint32_t t = state.s0;
        t ^= t << 11;
        t ^= t >> 8;
        state.s0 = state.s1;
        state.s1 = state.s2;
        state.s2 = state.s3;
        state.s3 = state.s3 ^ (state.s3 >> 19) ^ t;
        return state.s3;
    }
};

GlobalGenerator& Global() {
    // Built on first use, and the language makes that initialisation thread-safe.
    static GlobalGenerator generator;
    return generator;
}

std::uint32_t NextGlobal() {
    GlobalGenerator& g = Global();
    std::lock_guard lock(g.mutex);
    return g.Next();
}

}  // namespace

void Random::InitState(int seed) {
    GlobalGenerator& g = Global();
    std::lock_guard lock(g.mutex);
    g.Seed(seed);
}

Random::State Random::GetState() {
    GlobalGenerator& g = Global();
    std::lock_guard lock(g.mutex);
    return g.state;
}

void Random::SetState(const State& state) {
    GlobalGenerator& g = Global();
    std::lock_guard lock(g.mutex);
    g.state = state;
    if ((state.s0 | state.s1 | state.s2 | state.s3) == 0) g.state.s3 = 1u;  // all zero would stick at zero
}

int Random::Range(int min, int maxExclusive) {
    // Equal bounds answer without drawing, so the sequence does not move.
    if (min == maxExclusive) return min;
    // Widened because the distance between two ints can exceed the int range.
    const std::int64_t span = static_cast<std::int64_t>(maxExclusive) - min;
    const std::uint64_t width = static_cast<std::uint64_t>(span < 0 ? -span : span);
    // Scales the 32-bit draw down to 0..width-1: with width 10, a draw of 0x80000000 gives 5.
    // Reversed bounds count down from min, so Range(5, 2) gives 5, 4 or 3.
    const std::uint64_t offset = (static_cast<std::uint64_t>(NextGlobal()) * width) >> 32;
    const std::int64_t value = span > 0 ? static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset)
                                        : static_cast<std::int64_t>(min) - static_cast<std::int64_t>(offset);
    return static_cast<int>(value);
}

float Random::UnitFromBits(std::uint32_t bits) {
    // 2^23 + 1 evenly spaced values with both 0 and 1 among them.
    constexpr std::uint32_t steps = 1u << 23;
    // The largest input maps to exactly steps, which gives 1. Each possible draw fits a float
    // exactly, so the division adds no uneven rounding.
    const auto draw = static_cast<std::uint32_t>((static_cast<std::uint64_t>(bits) * (steps + 1)) >> 32);
    return static_cast<float>(draw) / static_cast<float>(steps);
}

float Random::Value() {
    return UnitFromBits(NextGlobal());
}

float Random::Range(float min, float maxInclusive) {
    const float t = Value();
    // This form lands exactly on both ends at t = 0 and t = 1.
    const float value = min * (1.f - t) + maxInclusive * t;
    // Sorting the bounds lets min exceed max, and the clamp removes any rounding overshoot.
    const float lo = Mathf::Min(min, maxInclusive);
    const float hi = Mathf::Max(min, maxInclusive);
    return Mathf::Clamp(value, lo, hi);
}

// Draws from the surrounding cube until a point falls inside, which keeps the density even. About
// 52% of tries succeed, so the number of draws used varies.
Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.SqrMagnitude() <= 1.f) return p;
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.SqrMagnitude() <= 1.f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 p = InsideUnitSphere();
        const float sqr = p.SqrMagnitude();
        // Rejects points too near the centre, where dividing by the length would magnify rounding.
        // This does not favour any direction.
        if (sqr > 1e-4f) return p / std::sqrt(sqr);
    }
}

Quaternion Random::Rotation() {
    // Shoemake's uniform rotation from three uniform draws.
    const float u1 = Value();
    const float u2 = Value() * 2.f * Mathf::PI;
    const float u3 = Value() * 2.f * Mathf::PI;
    // The squares of a and b add up to 1, so the four components are already close to unit length.
    const float a = std::sqrt(1.f - u1);
    const float b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).Normalized();
}

SeededRandom::SeededRandom() {
    std::random_device device;
    state_ = (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// Going through uint32 stops sign extension, so seed -1 becomes 0xFFFFFFFF in the low half and
// leaves the high half zero.
SeededRandom::SeededRandom(int seed) : state_(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed))) {}

std::uint64_t SeededRandom::NextBits() {
    // splitmix64: every 64-bit state is valid, so any seed works.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Scales the upper 32 bits into 0..range-1. The range must not exceed 2^32, or the product would
// overflow; a range of 0 gives 0.
std::uint64_t SeededRandom::Below(std::uint64_t range) {
    return ((NextBits() >> 32) * range) >> 32;
}

int SeededRandom::Next() {
    // The range is exclusive, so the largest int is never returned.
    return static_cast<int>(Below(0x7FFFFFFFull));
}

int SeededRandom::Next(int maxExclusive) {
    // Zero passes this test and gives 0, though it still uses up one step of the sequence.
    if (maxExclusive < 0) throw ArgumentOutOfRangeException("maxValue", "'maxValue' must be greater than zero.");
    return static_cast<int>(Below(static_cast<std::uint64_t>(maxExclusive)));
}

int SeededRandom::Next(int min, int maxExclusive) {
    if (min > maxExclusive)
        throw ArgumentOutOfRangeException("minValue", "'minValue' cannot be greater than maxValue.");
    // Subtracting in 64 bits keeps the full int span from overflowing. Equal bounds give a range
    // of 0 and therefore min.
    const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Below(range)));
}

double SeededRandom::NextDouble() {
    // Keeps the top 53 bits, as many as a double holds exactly, and scales by 2^-53, so the result
    // can be 0 but stays below 1.
    return static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace engine
