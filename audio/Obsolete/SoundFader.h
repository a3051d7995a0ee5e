#pragma once
// The fade of one sound object: a linear ramp from an initial to a target value over a duration,
// read through Fade as its object's elapsed time moves on.

namespace Modules::Obsolete::Sound {

class SoundFader {
public:
    float fadeDuration = 0.f;
    float initialValue = 1.f;
    float targetValue = 1.f;
    float Elapsed = 0.f;

    // In [0, 1]: the target without a duration, else the ramp at Elapsed.
    float Fade() const;
    bool IsFading() const { return Elapsed < fadeDuration; }
    // From the running fade's value when one runs, else from 0, towards 1.
    void FadeIn(float time);
    // From the running fade's value when one runs, else from 1, towards 0.
    void FadeOut(float time);
    void Reset();

private:
    void StartFade(float from, float to, float time);
};

}  // namespace Modules::Obsolete::Sound
