/*
 * Opens SDL audio once for the process and decodes whole clips into memory with it. If the first
 * attempt fails, the constructor switches SDL to the dummy driver and tries again, so decoding can
 * still work while IsAudible stays false. Decode returns samples in the device's format, and
 * SamplesOf exposes them as 16-bit frames tied to their owner.
 */
#include "engine/audio/detail/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "engine/core/base/Log.h"

namespace engine::audio::detail {

PcmData::~PcmData() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

int64_t PcmData::Frames() const {
    return chunk_ ? static_cast<int64_t>(chunk_->alen) / MixerDevice::kBytesPerFrame : 0;
}

VoiceSamples SamplesOf(const std::shared_ptr<PcmData>& pcm) {
    if (!pcm || !pcm->Chunk()) return {};
    return {pcm, reinterpret_cast<const int16_t*>(pcm->Chunk()->abuf), pcm->Frames()};
}

MixerDevice& MixerDevice::Instance() {
    static MixerDevice* device = new MixerDevice();  // never closed: lives for the process
    return *device;
}

MixerDevice::MixerDevice() {
    if (TryOpen()) return;
    // No usable device: SDL's dummy driver still lets clips decode, so headless runs load the same clips.
    const std::string realError = error_;
    // SDL picks its driver when the audio subsystem starts, so it has to be shut down for the hint
    // to count.
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!TryOpen()) {
        Log::Error("Audio: no audio device could be opened (" + realError + "; " + error_ +
                   "); clips cannot be decoded");
        return;
    }
    Log::Info("Audio: no audio device (" + realError + "); sounds advance silently");
}

bool MixerDevice::TryOpen() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // Allowing no changes (the last 0) makes SDL convert for the hardware itself, so the stream
    // stays 16-bit stereo at 44100 Hz, as kBytesPerFrame and the mix assume.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) != 0) {
        error_ = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    audible_ = driver_ != "dummy";
    open_ = true;
    error_.clear();
    return true;
}

std::shared_ptr<PcmData> MixerDevice::Decode(const std::vector<uint8_t>& bytes, std::string& error) const {
    if (!open_) {
        error = "no audio device is open";
        return nullptr;
    }
    if (bytes.empty()) {
        error = "the file is empty";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    // The 1 makes SDL_mixer close rw, on failure too; the chunk then belongs to PcmData, which
    // frees it.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    return std::make_shared<PcmData>(chunk);
}

}  // namespace engine::audio::detail
