/*
 * Forwards group volumes to the current audio system, which holds them; reading one without a
 * system gives the neutral 1.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSystem.h"

namespace engine::audio {

void AudioMixer::SetGroupVolume(std::string_view group, float volume) {
    AudioSystem::Current().SetGroupVolume(group, volume);
}

float AudioMixer::GroupVolume(std::string_view group) {
    const AudioSystem* system = AudioSystem::TryCurrent();
    return system ? system->GroupVolume(group) : 1.f;
}

}  // namespace engine::audio
