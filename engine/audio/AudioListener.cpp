/*
 * Enabling a listener registers it with the audio system and disabling it unregisters it;
 * Current() reads the choice from that system, and gives null when no system exists.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine::audio {

ENGINE_REGISTER_TYPE(AudioListener) {
    r.Name("engine.audio.AudioListener").Base<scene::Component>();
}

AudioListener* AudioListener::Current() {
    const AudioSystem* system = AudioSystem::TryCurrent();
    return system ? system->Listener() : nullptr;
}

void AudioListener::OnEnable() {
    AudioSystem::Current().Register(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = AudioSystem::TryCurrent()) system->Unregister(*this);
}

}  // namespace engine::audio
