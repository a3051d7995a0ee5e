#pragma once
// Frame time as the frame loop maintains it. Inside a physics step DeltaTime() reads the
// fixed step. Time scale 0 is legal: scaled time stops, unscaled time runs on.
#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float FixedUnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Seconds since start-up, scaled and unscaled, as of the start of this frame.
    static double Elapsed();
    static double UnscaledElapsed();
    // Seconds of fixed-step time, scaled.
    static double FixedElapsed();
    // Real seconds since start-up, read from the clock now.
    static double RealtimeSinceStartup();
    static int64_t FrameCount();
    static bool InFixedStep();

    // Mutators for the frame loop; game code never calls these.
    struct Loop {
        // Starts a frame that lasted `rawDelta` seconds; returns the clamped unscaled delta.
        static float BeginFrame(float rawDelta);
        static void BeginFixedStep();
        static void EndFixedStep();
        // Back to start-up values (a fresh test world).
        static void Reset();
    };
};

}  // namespace engine
