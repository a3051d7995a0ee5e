/*
 * Wraps one engine audio source with configuration, finish detection, and pause and mute requests
 * held by reason. Callers hold a WrapperHandle, which refers to the wrapper without owning it, and
 * From turns such a handle back into the wrapper. Initialize applies a SoundConfig and sets the
 * clip now or later; CustomUpdate must then be called regularly for IsDone to notice by time that
 * playback began and ended. isPlaying records what was asked, not what the engine does, and links
 * Play, Pause and Unpause to a clip that arrives late.
 */
#include "audio/Sound/AudioSourceWrapper.h"

#include <algorithm>

#include "audio/Sound/SoundManager.h"
#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "foundation/Ioc/ServiceHandle.h"

namespace Modules::Sound {

using General::Abstraction::ISoundManager;

namespace {

// What callers hold: forwards to the wrapper while it lives, and reads as a gone sound afterwards.
class WrapperHandle final : public General::Abstraction::IAudioSourceWrapper {
public:
    explicit WrapperHandle(AudioSourceWrapper& wrapper) : wrapper(&wrapper) {}

    AudioSourceWrapper* Wrapper() const { return wrapper.Get(); }

    bool IsValid() const override { return wrapper && wrapper->IsValid(); }
    bool IsDone() const override { return wrapper && wrapper->IsDone(); }
    const FinishCallback& FinishPlayCallback() const override {
        // The method returns a reference, so the empty callback must outlive the call; a temporary
        // would dangle.
        static const FinishCallback none;
        return wrapper ? wrapper->FinishPlayCallback() : none;
    }
    engine::audio::AudioSource* Source() const override { return wrapper ? wrapper->Source() : nullptr; }
    float Time() const override { return wrapper ? wrapper->Time() : 0.f; }
    bool IsMuted() const override { return wrapper ? wrapper->IsMuted() : true; }
    void SetIsMuted(bool value) override {
        if (wrapper) wrapper->SetIsMuted(value);
    }
    float Volume() const override { return wrapper ? wrapper->Volume() : 0.f; }
    void SetVolume(float value) override {
        if (wrapper) wrapper->SetVolume(value);
    }
    bool Loop() const override { return wrapper && wrapper->Loop(); }
    void SetLoop(bool value) override {
        if (wrapper) wrapper->SetLoop(value);
    }

private:
    engine::Ref<AudioSourceWrapper> wrapper;
};

}  // namespace

// A clone is a new sound: it keeps the template's source and settings, not its state or handle.
AudioSourceWrapper::AudioSourceWrapper(const AudioSourceWrapper& other)
    : SerializedComponent(other), source(other.source), typeOfSound(other.typeOfSound) {}

AudioHandle AudioSourceWrapper::Handle() {
    // Made once and shared, so repeated calls return the same handle and callers can compare
    // handles by pointer.
    if (!handle) handle = std::make_shared<WrapperHandle>(*this);
    return handle;
}

AudioSourceWrapper* AudioSourceWrapper::From(const AudioHandle& handle) {
    if (!handle) return nullptr;
    // A handle of another implementation gives null, as does one whose wrapper is gone.
    if (auto* own = dynamic_cast<WrapperHandle*>(handle.get())) return own->Wrapper();
    return nullptr;
}

bool AudioSourceWrapper::IsValid() const {
    return source.Get() != nullptr;
}

bool AudioSourceWrapper::IsDone() const {
    const auto* s = source.Get();
    // A looping source passes time 0 on every round, so its time says nothing about an end. For
    // other sources a time of 0 counts as the end only after didStart: 0 before any progress means
    // not started, 0 after 0.3 was seen means ended.
    if (!s || s->Loop()) return false;
    // The engine's finished flag also catches a clip that ended before its time was ever seen above 0.
    return (didStart && s->Time() <= 0.f) || s->IsFinished();
}

float AudioSourceWrapper::Time() const {
    return source ? source->Time() : 0.f;
}

bool AudioSourceWrapper::IsMuted() const {
    return source ? source->Mute() : true;
}

void AudioSourceWrapper::SetIsMuted(bool value) {
    if (source) source->SetMute(value);
}

float AudioSourceWrapper::Volume() const {
    return source ? source->Volume() : 0.f;
}

void AudioSourceWrapper::SetVolume(float value) {
    if (source) source->SetVolume(value);
}

bool AudioSourceWrapper::Loop() const {
    return source && source->Loop();
}

void AudioSourceWrapper::SetLoop(bool value) {
    if (source) source->SetLoop(value);
}

engine::platform::Task<> AudioSourceWrapper::Initialize(SoundConfig& config, FinishCallback finishCallback) {
    using Task = engine::platform::Task<>;
    typeOfSound = config.TypeOfSound();
    finishPlayCallback = std::move(finishCallback);
    auto* s = source.Get();
    if (!s) {
        engine::Log::Error("AudioSourceWrapper: '" + GetSceneObject().Name() + "' has no audio source");
        // The failure travels in the returned task rather than as a throw, so a caller that
        // ignores the task sees just the log entry.
        return Task::FromException(std::make_exception_ptr(engine::InvalidOperationException("No audio source.")));
    }
    s->SetOutputAudioMixerGroup(config.OutputGroup());
    s->SetLoop(config.Loop());
    s->SetPriority(config.Priority());
    s->SetVolume(config.Volume());
    s->SetPitch(config.Pitch());
    s->SetPanStereo(config.StereoPan());
    s->SetSpatialBlend(config.SpatialBlend());
    s->SetDopplerLevel(config.DopplerLevel());
    s->SetSpread(static_cast<float>(config.Spread()));
    s->SetRolloffMode(config.RolloffMode());
    s->SetMinDistance(config.MinDistance());
    s->SetMaxDistance(config.MaxDistance());
    // There are three ways to a clip: held directly by the config, loaded within this call, or
    // loaded in the background. The first two return a finished task with the clip already set.
    if (!config.IsAddressableAsset()) {
        s->SetClip(config.GetClip());
        return Task::CompletedTask();
    }
    if (!config.IsAsyncVersion()) {
        s->SetClip(config.LoadAddressable());
        return Task::CompletedTask();
    }
    // Bound to the wrapper: a wrapper destroyed before its clip arrives is left alone.
    return config.LoadAddressableAsync().ContinueWith(
        [this](const SoundConfig::ClipTask& task) {
            auto clip = task.Result();  // a failed load fails the returned task; the sound stays silent
            if (!source) return;
            source->SetClip(std::move(clip));
            // Asked to play before the clip was there: start now.
            if (isPlaying && !source->IsPlaying()) source->Play();
        },
        GetOwner());
}

void AudioSourceWrapper::CustomUpdate(float) {
    // Latched, since the time falls back to 0 at the end and IsDone must still know that playback
    // had begun.
    if (!didStart && source && source->Time() > 0.f) didStart = true;
}

void AudioSourceWrapper::Play() {
    if (source) source->Play();
    // Set even with no clip yet: the async load reads it to decide whether to start on arrival.
    isPlaying = true;
}

void AudioSourceWrapper::Pause(const std::string& reason) {
    // A named reason holds the pause until it is withdrawn; an empty one pauses without leaving a
    // hold, so it does not block a later Unpause.
    if (!reason.empty()) pausedReasons.push_back(reason);
    if (source) source->Pause();
    isPlaying = false;
}

void AudioSourceWrapper::Unpause(const std::string& reason) {
    // std::erase removes all equal entries, so a reason given twice is withdrawn by one call.
    // After pauses for "ad", "ad" and "menu", Unpause("ad") leaves "menu" and the sound stays
    // paused.
    if (!reason.empty()) std::erase(pausedReasons, reason);
    if (!pausedReasons.empty()) return;
    if (source) source->UnPause();
    isPlaying = true;
}

void AudioSourceWrapper::Mute(const std::string& reason) {
    if (!reason.empty()) mutedReasons.push_back(reason);
    if (source) source->SetMute(true);
}

void AudioSourceWrapper::Unmute(const std::string& reason) {
    if (!reason.empty()) std::erase(mutedReasons, reason);
    if (!mutedReasons.empty() || !source) return;
    // The manager's readings are false while it is blocked, so this never sounds during an ad.
    auto manager = ResolveSoundManager();
    // Lifting the last reason does not force the sound on: a music wrapper stays muted while music
    // is switched off. Types other than Music follow the sound switch, and without a manager the
    // sound is let through.
    const bool enabled =
        !manager || (typeOfSound == SoundType::Music ? manager->IsMusicEnabled() : manager->IsSoundEnabled());
    source->SetMute(!enabled);
}

// Asked on every use rather than cached: the registry forgets a manager that was destroyed, and a
// cached handle could outlive it.
std::shared_ptr<ISoundManager> AudioSourceWrapper::ResolveSoundManager() {
    if (auto registered = General::Services::SoundManager()) return registered;
    SoundManager* instance = SoundManager::Instance();
    if (!instance) return nullptr;
    // The returned handle does not own the singleton, so it carries a liveness test built on this
    // reference, which reads null once the manager is destroyed.
    engine::Ref<SoundManager> alive(instance);
    return Modules::Trellon::Ioc::ServiceHandle::NonOwning<ISoundManager>(instance,
                                                                          [alive] { return alive.Get() != nullptr; });
}

std::string AudioSourceWrapper::ToString() const {
    const auto* s = source.Get();
    const auto clip = s ? s->Clip() : nullptr;
    return "[AudioSourceWrapper] clip = " + (clip ? clip->Name() : std::string("null")) +
           "; isPlaying = " + (s && s->IsPlaying() ? "True" : "False") +
           "; loop = " + (s && s->Loop() ? "True" : "False");
}

ENGINE_REGISTER_TYPE(AudioSourceWrapper) {
    r.Name("Modules.Sound.AudioSourceWrapper")
        .Base<engine::scene::Component>()
        .Interface<General::Abstraction::IAudioSourceWrapper>()
        .Field("source", &AudioSourceWrapper::source);
}

}  // namespace Modules::Sound
