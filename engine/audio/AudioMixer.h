#pragma once
// Mixer groups by name, each with a volume (0..1, default 1) that scales every source routed to it
// (AudioSource::SetOutputAudioMixerGroup). Per run: a fresh test world starts with none set.
#include <string>
#include <string_view>

namespace engine::audio {

class AudioMixer {
public:
    // Out-of-range or non-finite volumes are clamped (non-finite: 1), with an error logged.
    static void SetGroupVolume(std::string_view group, float volume);
    // 1 for a group never set, and for the empty name.
    static float GroupVolume(std::string_view group);
};

}  // namespace engine::audio
