/*
 * Mixes voices in software, with mutex_ guarding the table shared by the control calls and the
 * audio callback. Start prepares a voice outside the lock and then moves it in. MixInto sums the
 * live voices into a 32-bit buffer through MixVoice, which moves their positions on and marks
 * finished ones as ended. An ended voice keeps its entry, and its samples, until it is stopped or
 * restarted.
 */
#include "engine/audio/detail/VoiceMixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::audio::detail {

void VoiceMixer::Start(VoiceId voice, VoiceSamples samples, double offsetFrames, bool loop, const VoiceMix& mix) {
    Voice v;
    v.samples = std::move(samples);
    v.loop = loop;
    v.mix = mix;
    const double frames = static_cast<double>(v.samples.frames);
    v.position = std::max(0.0, offsetFrames);
    // A looping offset wraps: 250 in a 100-frame clip starts at 50. Without a loop that offset is
    // past the end, and the voice begins as ended.
    if (loop && frames > 0.0) v.position = std::fmod(v.position, frames);
    v.ended = !v.samples.data || v.position >= frames;
    Voice old;
    std::lock_guard lock(mutex_);
    auto& slot = voices_[voice];
    old = std::move(slot);  // its samples are let go outside the audio thread's reach
    slot = std::move(v);
}

void VoiceMixer::Stop(VoiceId voice) {
    // Declared outside the lock's scope so the samples are released after unlocking. The last
    // release can run Mix_FreeChunk, which takes the device lock; the callback holds that lock
    // while it waits for mutex_, so freeing under mutex_ could deadlock.
    Voice old;
    {
        std::lock_guard lock(mutex_);
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        old = std::move(it->second);
        voices_.erase(it);
    }
}

void VoiceMixer::StopAll() {
    std::map<VoiceId, Voice> old;
    std::lock_guard lock(mutex_);
    old.swap(voices_);
}

void VoiceMixer::Pause(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void VoiceMixer::Resume(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void VoiceMixer::SetMix(VoiceId voice, const VoiceMix& mix) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.mix = mix;
}

size_t VoiceMixer::SoundingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(),
                                             [](const auto& v) { return !v.second.ended && !v.second.paused; }));
}

void VoiceMixer::MixVoice(Voice& voice, int32_t* acc, int frames) {
    const int64_t count = voice.samples.frames;
    const int16_t* s = voice.samples.data;
    // The engine's clock does not run a sound backwards, and neither does the mix.
    const double rate = std::max(0.0, static_cast<double>(voice.mix.pitch));
    const float volume = std::clamp(voice.mix.volume, 0.f, 1.f);
    // Equal-power panning; the centre leaves both sides at full level.
    const float pan = std::clamp(voice.mix.pan, -1.f, 1.f);
    // Only the far side is turned down: at pan 0.5 the left gets cos(0.785), about 0.71, and the
    // right stays at 1.
    const float left = volume * (pan <= 0.f ? 1.f : std::cos(pan * 1.5707964f));
    const float right = volume * (pan >= 0.f ? 1.f : std::cos(-pan * 1.5707964f));
    for (int f = 0; f < frames; ++f) {
        if (voice.position >= static_cast<double>(count)) {
            if (!voice.loop || count == 0) {
                voice.ended = true;
                return;
            }
            // Keeping the fraction avoids a jump at the seam: position 100.5 of 100 frames becomes
            // 0.5.
            voice.position = std::fmod(voice.position, static_cast<double>(count));
        }
        const int64_t i = static_cast<int64_t>(voice.position);
        const float t = static_cast<float>(voice.position - static_cast<double>(i));
        // The next frame wraps on a loop and holds at the end otherwise.
        const int64_t j = i + 1 < count ? i + 1 : (voice.loop ? 0 : i);
        const float l = s[i * 2] + (s[j * 2] - s[i * 2]) * t;
        const float r = s[i * 2 + 1] + (s[j * 2 + 1] - s[i * 2 + 1]) * t;
        acc[f * 2] += static_cast<int32_t>(std::lround(l * left));
        acc[f * 2 + 1] += static_cast<int32_t>(std::lround(r * right));
        voice.position += rate;
    }
    // Marked now and not on the next call, so SoundingCount is right as soon as the last frame is
    // mixed.
    if (!voice.loop && voice.position >= static_cast<double>(count)) voice.ended = true;
}

void VoiceMixer::MixInto(int16_t* out, int frames) {
    if (frames <= 0) return;
    std::vector<int32_t> acc(static_cast<size_t>(frames) * 2);
    // Starting from out keeps what SDL2_mixer already put there. Clamping waits until the voices
    // are summed: 30000 + 30000 - 30000 stays 30000, while clamping after each voice would give
    // 2767.
    for (size_t k = 0; k < acc.size(); ++k) acc[k] = out[k];
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, voice] : voices_)
            if (!voice.paused && !voice.ended && voice.samples.data) MixVoice(voice, acc.data(), frames);
    }
    for (size_t k = 0; k < acc.size(); ++k) out[k] = static_cast<int16_t>(std::clamp(acc[k], -32768, 32767));
}

}  // namespace engine::audio::detail
