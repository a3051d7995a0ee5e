#pragma once
// The sound library's contracts: the key-addressed sound manager, a sound's playback settings and the
// handle of a playing sound. The audio subsystem implements them; the manager is found in the global
// registry, and every operation that takes a handle ignores a missing or foreign one.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math/Vector3.h"
#include "engine/core/meta/TypeRegistry.h"

namespace engine::audio {
class AudioClip;
class AudioSource;
enum class AudioRolloffMode;
}  // namespace engine::audio

namespace Modules::General::Abstraction {

class IAudioSourceWrapper;
using AudioHandle = std::shared_ptr<IAudioSourceWrapper>;

// One playing (or ready) sound. A handle outlives its sound: once the sound is gone it reads
// invalid, and the source reads null.
class IAudioSourceWrapper {
public:
    // Called by the sound manager when the sound is removed.
    using FinishCallback = std::function<void(const AudioHandle& wrapper)>;

    virtual ~IAudioSourceWrapper() = default;
    // Whether the sound it drives still exists.
    virtual bool IsValid() const = 0;
    // Not looping, started at least once and back at the start: finished.
    virtual bool IsDone() const = 0;
    virtual const FinishCallback& FinishPlayCallback() const = 0;
    virtual engine::audio::AudioSource* Source() const = 0;
    // Play position in seconds.
    virtual float Time() const = 0;
    // Writes the mute flag directly, bypassing any named mute reasons.
    virtual bool IsMuted() const = 0;
    virtual void SetIsMuted(bool value) = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float value) = 0;
    virtual bool Loop() const = 0;
    virtual void SetLoop(bool value) = 0;
};

// How one sound key plays: its clip and the settings copied onto an audio source.
class ISoundConfig {
public:
    using Clip = std::shared_ptr<engine::audio::AudioClip>;

    virtual ~ISoundConfig() = default;
    virtual Clip GetClip() const = 0;
    virtual void SetClip(Clip value) = 0;
    // The mixer group by name; "" for none.
    virtual const std::string& OutputGroup() const = 0;
    virtual void SetOutputGroup(std::string value) = 0;
    virtual bool Loop() const = 0;
    virtual void SetLoop(bool value) = 0;
    virtual int Priority() const = 0;
    virtual void SetPriority(int value) = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float value) = 0;
    virtual float Pitch() const = 0;
    virtual void SetPitch(float value) = 0;
    virtual float StereoPan() const = 0;
    virtual void SetStereoPan(float value) = 0;
    virtual float SpatialBlend() const = 0;
    virtual void SetSpatialBlend(float value) = 0;
    virtual float DopplerLevel() const = 0;
    virtual void SetDopplerLevel(float value) = 0;
    virtual int Spread() const = 0;
    virtual void SetSpread(int value) = 0;
    virtual engine::audio::AudioRolloffMode RolloffMode() const = 0;
    virtual void SetRolloffMode(engine::audio::AudioRolloffMode value) = 0;
    virtual float MinDistance() const = 0;
    virtual void SetMinDistance(float value) = 0;
    virtual float MaxDistance() const = 0;
    virtual void SetMaxDistance(float value) = 0;
    // Sets the direct clip.
    virtual void Initialize(Clip currentClip) = 0;
};

// Plays sounds by key, caps and limits them, and mutes, pauses and stops them by handle. Mutes and
// pauses carry a named reason: a sound is audible (or resumes) only when no reason is left, and an
// unmute never overrides the player's switches or a block.
class ISoundManager {
public:
    using FinishCallback = IAudioSourceWrapper::FinishCallback;
    using Clip = ISoundConfig::Clip;

    virtual ~ISoundManager() = default;
    // The effects switch, read false while blocked.
    virtual bool IsSoundEnabled() const = 0;
    virtual void SetIsSoundEnabled(bool value) = 0;
    // The music switch, read false while blocked.
    virtual bool IsMusicEnabled() const = 0;
    virtual void SetIsMusicEnabled(bool value) = 0;
    // True mutes every live sound; false re-applies both switches.
    virtual void SetIsMutedGlobally(bool value) = 0;
    // Adds the key when absent, replaces its config only when asked; a positive limiter sets the
    // key's most simultaneous sounds.
    virtual void AddSound(const std::string& key, const std::shared_ptr<ISoundConfig>& config, bool replaceIfExists,
                          int limiter) = 0;
    virtual void AddSound(const std::string& key, Clip clip, bool replaceIfExists, int limiter) = 0;
    virtual bool ContainsSound(const std::string& key) const = 0;
    // The key's sound, made but neither started nor live.
    virtual AudioHandle InstantiateSound(const std::string& key, const engine::Vector3& position,
                                         FinishCallback finishPlayCallback) = 0;
    // The key's sound at the manager's position, started and live; null when the key yields none.
    virtual AudioHandle Play(const std::string& key, FinishCallback finishPlayCallback = {}) = 0;
    virtual AudioHandle AddSoundAndPlay(const std::string& key, Clip soundClip,
                                        FinishCallback finishPlayCallback = {}) = 0;
    virtual AudioHandle Play(const std::string& key, const engine::Vector3& position,
                             FinishCallback finishPlayCallback = {}) = 0;
    virtual void PlaySoundWithFade(const AudioHandle& wrapper, float targetVolume, float duration,
                                   FinishCallback finishPlayCallback = {}) = 0;
    virtual void StopSoundWithFade(const AudioHandle& wrapper, float duration,
                                   std::function<void()> callbackSoundFinishFadeOut = {}) = 0;
    // Starts a made sound under the global cap; it does not become live.
    virtual void Play(const AudioHandle& wrapper) = 0;
    virtual void Pause(const AudioHandle& wrapper, const std::string& reason = {}) = 0;
    virtual void PauseAll(const std::string& reason = {}) = 0;
    virtual void Unpause(const AudioHandle& wrapper, const std::string& reason = {}) = 0;
    virtual void UnpauseAll(const std::string& reason = {}) = 0;
    virtual void Mute(const AudioHandle& wrapper, const std::string& reason = {}) = 0;
    virtual void MuteAll(const std::string& reason = {}) = 0;
    virtual void Unmute(const AudioHandle& wrapper, const std::string& reason = {}) = 0;
    virtual void UnmuteAll(const std::string& reason = {}) = 0;
    // Queues a live sound for removal in the next frame; false for a sound that is not live.
    virtual bool Stop(const AudioHandle& wrapper) = 0;
    // Stops every live sound.
    virtual void StopAll() = 0;
    virtual void SetMuted(const AudioHandle& wrapper, bool isMuted, const std::string& reason = {}) = 0;
    virtual void SetMutedAll(bool isMuted, const std::string& reason = {}) = 0;
    virtual void ToggleSoundAvailability(bool isEnabled) = 0;
    // Mutes (true) or restores (false) every live sound for the reason, e.g. while a full-screen ad shows.
    virtual void SetBlocked(bool isBlocked, const std::string& reason) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IAudioSourceWrapper) {
    r.Name("Modules.General.Abstraction.IAudioSourceWrapper").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(ISoundConfig) {
    r.Name("Modules.General.Abstraction.ISoundConfig").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(ISoundManager) {
    r.Name("Modules.General.Abstraction.ISoundManager").AsInterface();
}

}  // namespace Modules::General::Abstraction
