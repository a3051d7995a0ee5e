/*
 * Holds one linear ramp: StartFade sets it up, the owner advances Elapsed, and Fade works out the
 * value from both.
 */
#include "audio/Obsolete/SoundFader.h"

#include <algorithm>

namespace Modules::Obsolete::Sound {

float SoundFader::Fade() const {
    if (fadeDuration <= 0.f) return std::clamp(targetValue, 0.f, 1.f);
    // From 1 to 0 over 2 seconds, Elapsed 0.5 gives t = 0.25 and a fade of 0.75.
    const float t = std::clamp(Elapsed / fadeDuration, 0.f, 1.f);
    return std::clamp(initialValue + (targetValue - initialValue) * t, 0.f, 1.f);
}

void SoundFader::FadeIn(float time) {
    // Fade is read before StartFade overwrites the ramp it comes from.
    StartFade(IsFading() ? Fade() : 0.f, 1.f, time);
}

void SoundFader::FadeOut(float time) {
    StartFade(IsFading() ? Fade() : 1.f, 0.f, time);
}

void SoundFader::StartFade(float from, float to, float time) {
    initialValue = from;
    targetValue = to;
    fadeDuration = time;
    Elapsed = 0.f;
}

void SoundFader::Reset() {
    fadeDuration = 0.f;
    initialValue = 1.f;
    targetValue = 1.f;
    Elapsed = 0.f;
}

}  // namespace Modules::Obsolete::Sound
