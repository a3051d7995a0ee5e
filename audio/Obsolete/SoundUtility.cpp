/*
 * Turns semitones into a playback rate: 0 gives 1, -12 gives 0.5.
 */
#include "audio/Obsolete/SoundUtility.h"

#include <cmath>

namespace Modules::Obsolete::Sound {

float SoundUtility::TransformPitch(float pitchSemiTones) {
    return std::pow(2.f, pitchSemiTones / 12.f);
}

}  // namespace Modules::Obsolete::Sound
