/*
 * Holds the frame clock as one shared state that the getters read and Time::Loop advances.
 * BeginFrame clamps the raw delta, scales it and adds both values to their totals. Between
 * BeginFixedStep and EndFixedStep, DeltaTime, UnscaledDeltaTime and Elapsed answer with fixed-step
 * values instead.
 */
#include "engine/core/base/Time.h"

#include <algorithm>

#include "engine/core/base/Clock.h"

namespace engine {
namespace {

struct TimeState {
    float delta = 0.f;
    float unscaledDelta = 0.f;
    float fixedDelta = 0.02f;
    float timeScale = 1.f;
    float maximumDelta = 1.f / 3.f;
    int targetFrameRate = -1;
    double elapsed = 0.0;
    double unscaledElapsed = 0.0;
    double fixedElapsed = 0.0;
    double realStart = 0.0;
    int64_t frameCount = 0;
    bool inFixed = false;
};

TimeState& S() {
    static TimeState s;
    return s;
}

}  // namespace

float Time::DeltaTime() {
    return S().inFixed ? S().fixedDelta : S().delta;
}
float Time::UnscaledDeltaTime() {
    return S().inFixed ? S().fixedDelta : S().unscaledDelta;
}
float Time::FixedDeltaTime() {
    return S().fixedDelta;
}
void Time::SetFixedDeltaTime(float seconds) {
    S().fixedDelta = std::max(seconds, 0.0001f);
}
float Time::FixedUnscaledDeltaTime() {
    // The real time one step spans: at scale 0.5 a 0.02 s step lasts 0.04 s. Scale 0 returns the
    // plain step, avoiding a division by zero.
    return S().timeScale > 0.f ? S().fixedDelta / S().timeScale : S().fixedDelta;
}
float Time::TimeScale() {
    return S().timeScale;
}
void Time::SetTimeScale(float scale) {
    S().timeScale = std::max(scale, 0.f);
}
float Time::MaximumDeltaTime() {
    return S().maximumDelta;
}
void Time::SetMaximumDeltaTime(float seconds) {
    S().maximumDelta = std::max(seconds, 0.f);
}
int Time::TargetFrameRate() {
    return S().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    S().targetFrameRate = fps;
}
double Time::Elapsed() {
    return S().inFixed ? S().fixedElapsed : S().elapsed;
}
double Time::UnscaledElapsed() {
    return S().unscaledElapsed;
}
double Time::FixedElapsed() {
    return S().fixedElapsed;
}
double Time::RealtimeSinceStartup() {
    return Clock::Current().RealSeconds() - S().realStart;
}
int64_t Time::FrameCount() {
    return S().frameCount;
}
bool Time::InFixedStep() {
    return S().inFixed;
}

float Time::Loop::BeginFrame(float rawDelta) {
    auto& s = S();
    // With the default maximum a 2 s hitch counts as 1/3 s, and a negative delta as 0. Clamping
    // precedes scaling, so at scale 2 the scaled delta can reach 2/3 s.
    const float unscaled = std::clamp(rawDelta, 0.f, s.maximumDelta);
    s.unscaledDelta = unscaled;
    s.delta = unscaled * s.timeScale;
    s.elapsed += s.delta;
    s.unscaledElapsed += unscaled;
    ++s.frameCount;
    return unscaled;
}

void Time::Loop::BeginFixedStep() {
    S().inFixed = true;
}

void Time::Loop::EndFixedStep() {
    // Added when the step ends, so code inside the step sees Elapsed at the step's start.
    S().fixedElapsed += S().fixedDelta;
    S().inFixed = false;
}

void Time::Loop::Reset() {
    S() = TimeState{};
    // RealtimeSinceStartup counts from this reading.
    S().realStart = Clock::Current().RealSeconds();
}

}  // namespace engine
