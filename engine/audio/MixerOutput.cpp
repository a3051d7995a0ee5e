#include "engine/audio/MixerOutput.h"

#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/MixerDevice.h"

namespace engine::audio {

namespace {
// The device has one post-mix hook: the newest output holds it (the system uses one output at a time).
MixerOutput* hookOwner = nullptr;
}  // namespace

MixerOutput::MixerOutput() {
    if (!detail::MixerDevice::Instance().IsOpen()) return;
    // The stream is in the device's fixed format (opened without allowed changes).
    Mix_SetPostMix(&MixerOutput::MixCallback, this);
    hookOwner = this;
    hooked_ = true;
}

MixerOutput::~MixerOutput() {
    // Leaving waits for a running callback (the device lock), so it never sees a dead output.
    if (hooked_ && hookOwner == this) {
        Mix_SetPostMix(nullptr, nullptr);
        hookOwner = nullptr;
    }
    mixer_.StopAll();
}

void MixerOutput::MixCallback(void* self, unsigned char* stream, int bytes) {
    static_cast<MixerOutput*>(self)->mixer_.MixInto(reinterpret_cast<int16_t*>(stream),
                                                    bytes / detail::MixerDevice::kBytesPerFrame);
}

void MixerOutput::SetChannelCount(int) {
    // The engine's mix has no channel limit of its own: the system keeps to its budget.
}

void MixerOutput::Start(VoiceId voice, const AudioClip& clip, double offsetSeconds, bool loop, const VoiceMix& mix) {
    detail::VoiceSamples samples = detail::SamplesOf(clip.Pcm());
    if (!samples.data || !hooked_) {
        mixer_.Stop(voice);
        return;
    }
    mixer_.Start(voice, std::move(samples), offsetSeconds * detail::MixerDevice::kFrequency, loop, mix);
}

void MixerOutput::Stop(VoiceId voice) {
    mixer_.Stop(voice);
}

void MixerOutput::Pause(VoiceId voice) {
    mixer_.Pause(voice);
}

void MixerOutput::Resume(VoiceId voice) {
    mixer_.Resume(voice);
}

void MixerOutput::SetMix(VoiceId voice, const VoiceMix& mix) {
    mixer_.SetMix(voice, mix);
}

}  // namespace engine::audio
