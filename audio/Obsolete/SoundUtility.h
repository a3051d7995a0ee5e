#pragma once
// Pitch helpers of the older sound library.

namespace Modules::Obsolete::Sound {

class SoundUtility {
public:
    // The playback rate for a shift in semitones: 2^(semitones / 12) (12 doubles it).
    static float TransformPitch(float pitchSemiTones);
};

}  // namespace Modules::Obsolete::Sound
