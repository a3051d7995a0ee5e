#pragma once
// The sound library's contracts: the key-addressed sound manager, a sound's playback settings and the
// handle of a playing sound. The audio subsystem implements them; the manager is found in the global
// registry, and every operation that takes a handle ignores a missing one.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace Modules::General::Abstraction {

class IAudioSourceWrapper;
using AudioHandle = std::shared_ptr<IAudioSourceWrapper>;

// One playing (or ready) sound.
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

// How one sound key plays. The clip and output routing belong to the engine's audio layer and are
// added by the library that implements this.
class ISoundConfig {
public:
    virtual ~ISoundConfig() = default;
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
    virtual float Spread() const = 0;
    virtual void SetSpread(float value) = 0;
    virtual float MinDistance() const = 0;
    virtual void SetMinDistance(float value) = 0;
    virtual float MaxDistance() const = 0;
    virtual void SetMaxDistance(float value) = 0;
};

// Plays sounds by key and pauses, resumes and stops them by handle.
class ISoundManager {
public:
    using FinishCallback = IAudioSourceWrapper::FinishCallback;

    virtual ~ISoundManager() = default;
    virtual bool IsSoundEnabled() const = 0;
    virtual void SetIsSoundEnabled(bool value) = 0;
    virtual bool IsMusicEnabled() const = 0;
    virtual void SetIsMusicEnabled(bool value) = 0;
    // The key's sound at the manager's position; null when the key's limits allow no more sounds.
    virtual AudioHandle Play(const std::string& key, FinishCallback finishPlayCallback = {}) = 0;
    // Named reasons stack: a sound resumes once every reason it was paused for is lifted.
    virtual void Pause(const AudioHandle& wrapper, const std::string& reason = {}) = 0;
    virtual void Unpause(const AudioHandle& wrapper, const std::string& reason = {}) = 0;
    // False for a missing handle or a sound that is not playing.
    virtual bool Stop(const AudioHandle& wrapper) = 0;
    // Mutes (true) or restores (false) every playing sound for the reason, e.g. while a full-screen ad shows.
    virtual void SetBlocked(bool isBlocked, const std::string& reason) = 0;
    // Stops every playing sound.
    virtual void StopAll() = 0;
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
