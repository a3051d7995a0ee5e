#pragma once
// The scene component around the audio source that plays one sound. The sound manager clones it from
// a template for every play, initializes it from a SoundConfig and mutes and pauses it for several
// parties at once: each names itself with a reason, and the sound is audible (or resumes) only when
// no named reason is left.
//
// Callers hold an AudioHandle, not the component: the handle outlives the wrapper and reads invalid
// (and its source null) once the wrapper is gone, so a kept handle never reaches freed memory.
#include <memory>
#include <string>
#include <vector>

#include "audio/Sound/SoundConfig.h"
#include "audio/Sound/SoundType.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/SerializedComponent.h"
#include "engine/platform/tasks/Task.h"
#include "engine/scene/Ref.h"
#include "foundation/Abstraction/SoundContracts.h"

namespace Modules::Sound {

using General::Abstraction::AudioHandle;

class AudioSourceWrapper : public engine::content::SerializedComponent<AudioSourceWrapper>,
                           public General::Abstraction::IAudioSourceWrapper {
public:
    AudioSourceWrapper() = default;
    // Also copies the sound type, which is not registered.
    AudioSourceWrapper(const AudioSourceWrapper& other);

    // This wrapper's handle: the same object on every call.
    AudioHandle Handle();
    // The live wrapper behind a handle; null for none, a foreign handle or a wrapper that is gone.
    static AudioSourceWrapper* From(const AudioHandle& handle);

    // The audio source exists.
    bool IsValid() const override;
    // Not looping and started, and back at the start (or played to its end within one frame).
    bool IsDone() const override;
    const FinishCallback& FinishPlayCallback() const override { return finishPlayCallback; }
    engine::audio::AudioSource* Source() const override { return source.Get(); }
    float Time() const override;
    bool IsMuted() const override;
    void SetIsMuted(bool value) override;
    float Volume() const override;
    void SetVolume(float value) override;
    bool Loop() const override;
    void SetLoop(bool value) override;

    SoundType TypeOfSound() const { return typeOfSound; }
    void SetTypeOfSound(SoundType value) { typeOfSound = value; }

    // Copies the config onto the source before it returns; the task completes once the clip is set
    // (later for an asynchronous addressable clip, and with the load's failure when it fails).
    engine::platform::Task<> Initialize(SoundConfig& config, FinishCallback finishCallback);
    // Notes the start once the source's play time has gone above 0.
    void CustomUpdate(float deltaTime);
    void Play();
    void Pause(const std::string& reason);
    void Unpause(const std::string& reason);
    void Mute(const std::string& reason);
    void Unmute(const std::string& reason);

    bool DidStart() const { return didStart; }
    bool IsPlaying() const { return isPlaying; }
    const std::vector<std::string>& MutedReasons() const { return mutedReasons; }
    const std::vector<std::string>& PausedReasons() const { return pausedReasons; }

    std::string ToString() const;

    // Set in the template.
    engine::Ref<engine::audio::AudioSource> source;

private:
    std::shared_ptr<General::Abstraction::ISoundManager> ResolveSoundManager();

    FinishCallback finishPlayCallback;
    bool didStart = false;
    std::vector<std::string> mutedReasons;
    std::vector<std::string> pausedReasons;
    bool isPlaying = false;
    SoundType typeOfSound = SoundType::Common;
    AudioHandle handle;
    ENGINE_TYPE_FRIEND(AudioSourceWrapper);
};

ENGINE_DECLARE_TYPE(AudioSourceWrapper);

}  // namespace Modules::Sound
