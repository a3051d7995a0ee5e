#include "engine/audio/MixerOutput.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/MixerDevice.h"
#include "engine/core/base/Log.h"

namespace engine::audio {

namespace {

void ApplyMix(int channel, const VoiceMix& mix) {
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(mix.volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    // Equal-power panning; the centre leaves both sides at full level.
    const float pan = std::clamp(mix.pan, -1.f, 1.f);
    const float left = pan <= 0.f ? 1.f : std::cos(pan * 1.5707964f);
    const float right = pan >= 0.f ? 1.f : std::cos(-pan * 1.5707964f);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(left * 255.f)),
                   static_cast<Uint8>(std::lround(right * 255.f)));
}

}  // namespace

MixerOutput::MixerOutput() {
    detail::MixerDevice::Instance();
}

MixerOutput::~MixerOutput() {
    for (auto& [voice, channel] : channels_) Release(channel);
}

void MixerOutput::SetChannelCount(int count) {
    if (!detail::MixerDevice::Instance().IsOpen()) return;
    // Growing keeps the channels that play; the system never asks for fewer than it uses.
    count_ = std::max(count, 1);
    Mix_AllocateChannels(count_);
}

int MixerOutput::FreeChannel() const {
    std::set<int> used;
    for (const auto& [voice, channel] : channels_) used.insert(channel.index);
    for (int i = 0; i < count_; ++i)
        if (!used.count(i)) return i;
    return -1;
}

void MixerOutput::Start(VoiceId voice, const AudioClip& clip, double offsetSeconds, bool loop, const VoiceMix& mix) {
    Stop(voice);
    const auto& pcm = clip.Pcm();
    if (!pcm || !pcm->Chunk() || !detail::MixerDevice::Instance().IsOpen()) return;
    const int index = FreeChannel();
    if (index < 0) {
        Log::Info("Audio: no mixer channel left for '" + clip.Name() + "'");
        return;
    }
    Channel channel{index, pcm, nullptr};
    Mix_Chunk* chunk = pcm->Chunk();
    const int64_t skipFrames = static_cast<int64_t>(offsetSeconds * detail::MixerDevice::kFrequency);
    if (!loop && skipFrames > 0) {
        if (skipFrames >= pcm->Frames()) return;
        const Uint32 skip = static_cast<Uint32>(skipFrames * detail::MixerDevice::kBytesPerFrame);
        channel.view = Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip);
        if (channel.view) chunk = channel.view;
    }
    ApplyMix(index, mix);
    if (Mix_PlayChannel(index, chunk, loop ? -1 : 0) < 0) {
        Log::Info("Audio: '" + clip.Name() + "' could not start: " + Mix_GetError());
        Release(channel);
        return;
    }
    channels_.emplace(voice, std::move(channel));
}

void MixerOutput::Release(Channel& channel) {
    if (channel.index >= 0) {
        Mix_HaltChannel(channel.index);  // before the samples can be freed
        Mix_UnregisterAllEffects(channel.index);
    }
    if (channel.view) Mix_FreeChunk(channel.view);
    channel.view = nullptr;
    channel.pcm.reset();
    channel.index = -1;
}

void MixerOutput::Stop(VoiceId voice) {
    auto it = channels_.find(voice);
    if (it == channels_.end()) return;
    Release(it->second);
    channels_.erase(it);
}

void MixerOutput::Pause(VoiceId voice) {
    if (auto it = channels_.find(voice); it != channels_.end()) Mix_Pause(it->second.index);
}

void MixerOutput::Resume(VoiceId voice) {
    if (auto it = channels_.find(voice); it != channels_.end()) Mix_Resume(it->second.index);
}

void MixerOutput::SetMix(VoiceId voice, const VoiceMix& mix) {
    if (auto it = channels_.find(voice); it != channels_.end()) ApplyMix(it->second.index, mix);
}

}  // namespace engine::audio
