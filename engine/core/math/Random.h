#pragma once
// Random numbers. `Random` is the game's one global generator (integer ranges exclude the maximum,
// float ranges include both ends); InitState(seed) replaces its sequence for reproducible runs and tests.
// `SeededRandom` is an independent generator object with doubles in [0,1) and integer ranges.
#include <cstdint>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Random {
public:
    // The generator's whole state; read it to save a sequence, write it back to replay one.
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        bool operator==(const State&) const = default;
    };

    // Restarts the global sequence from a seed (the same seed always gives the same draws).
    static void InitState(int seed);
    static State GetState();
    static void SetState(const State& state);

    // An int in [min, maxExclusive); min itself when the two are equal. With min > maxExclusive the
    // roles swap: a value in (maxExclusive, min].
    static int Range(int min, int maxExclusive);
    // A float in [min, maxInclusive], both ends reachable.
    static float Range(float min, float maxInclusive);
    // A float in [0, 1], both ends included.
    static float Value();
    // The mapping Value() applies to 32 random bits: 0 gives 0, all ones give 1.
    static float UnitFromBits(std::uint32_t bits);
    // A point inside (or on) the unit sphere / circle, uniformly distributed.
    static Vector3 InsideUnitSphere();
    static Vector2 InsideUnitCircle();
    // A point on the surface of the unit sphere.
    static Vector3 OnUnitSphere();
    // A uniformly distributed rotation.
    static Quaternion Rotation();
};

class SeededRandom {
public:
    // Seeded from the operating system's random source.
    SeededRandom();
    explicit SeededRandom(int seed);

    // A non-negative int in [0, 2147483647).
    int Next();
    // An int in [0, maxExclusive); 0 when maxExclusive is 0. Throws ArgumentOutOfRangeException when negative.
    int Next(int maxExclusive);
    // An int in [min, maxExclusive); min when equal. Throws ArgumentOutOfRangeException when min > maxExclusive.
    int Next(int min, int maxExclusive);
    // A double in [0, 1).
    double NextDouble();

private:
    std::uint64_t NextBits();
    // Uniform in [0, range) for 0 < range <= 2^32.
    std::uint64_t Below(std::uint64_t range);

    std::uint64_t state_;
};

}  // namespace engine
