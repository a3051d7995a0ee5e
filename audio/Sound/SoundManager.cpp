/*
 * Turns a sound key into a playing clone of the wrapper template and tracks it until it is
 * removed. Play first queues a stop where a limit is reached, then clones and configures the
 * wrapper, starts it and records it in activeSounds and activeSoundsByKey. Explicit stops,
 * finished fade-outs and sounds that have played out all meet in soundsToRemove, which OnUpdate
 * drains; only there is the wrapper's stored finish callback called and its object destroyed. The
 * switches and the block act on recorded sounds through mutes, and a new sound takes their state
 * in InstantiateSound.
 */
#include "audio/Sound/SoundManager.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "foundation/General/Services.h"

namespace Modules::Sound {

using General::Abstraction::ISoundConfig;

namespace {
bool IsGone(const SoundManager::WrapperRef& ref) {
    return ref.Get() == nullptr;
}
}  // namespace

void SoundManager::OnWake() {
    SingletonScenelet<SoundManager>::OnWake();
    // Runs here and again in InitializeService, so a statistics service that could not be resolved
    // on waking still gets its say later.
    ApplySwitches();
}

void SoundManager::InitializeService(Trellon::Ioc::IServiceContainer&, CompleteCallback onCompleteCallback,
                                     ErrorCallback) {
    ApplySwitches();
    // Completion is reported before the preloads start, so the initialization queue does not wait
    // for clips.
    if (onCompleteCallback) onCompleteCallback();
    PreloadSoundConfigs();
}

void SoundManager::ApplySwitches() {
    // With no statistics service both categories count as switched on.
    auto statistics = StatisticsService();
    SetIsSoundEnabled(statistics ? statistics->IsSoundEnabled() : true);
    SetIsMusicEnabled(statistics ? statistics->IsMusicEnabled() : true);
}

std::shared_ptr<General::IStatisticsManager> SoundManager::StatisticsService() {
    // A null result is not kept as an answer: the next call asks the registry again.
    if (!statisticsService) statisticsService = General::Services::StatisticsManager();
    return statisticsService;
}

void SoundManager::PreloadSoundConfigs() {
    for (const auto& [key, config] : soundConfigs) {
        // The returned task is not awaited; a finished load stays in the config's audioClip, where
        // later loads find it.
        if (config && config->ShouldUsePreload()) config->LoadAddressableAsync();
    }
}

// --- Switches ---

void SoundManager::SetIsSoundEnabled(bool value) {
    // Stores the plain choice without the block, so a change made while blocked is remembered;
    // ApplySwitch and the getter combine the two.
    isSoundEnabled = value;
    ApplySwitch(SoundType::Common, isSoundEnabled);
}

void SoundManager::SetIsMusicEnabled(bool value) {
    isMusicEnabled = value;
    ApplySwitch(SoundType::Music, isMusicEnabled);
}

// No reason: a mute always takes effect, an unmute only on a sound with no reason of its own left.
void SoundManager::ApplySwitch(SoundType type, bool enabled) {
    for (const AudioHandle& handle : LiveHandles()) {
        AudioSourceWrapper* wrapper = AudioSourceWrapper::From(handle);
        // A sound is unmuted only when its category is on and nothing is blocked. With music
        // enabled during a block this gives !(true && false), which is true, so the music is
        // muted.
        if (wrapper && wrapper->TypeOfSound() == type) SetMuted(handle, !(enabled && !isBlocked));
    }
}

void SoundManager::SetIsMutedGlobally(bool value) {
    if (value) {
        // The two stored switches stay untouched, which lets the way back below restore them.
        SetMutedAll(true);
        return;
    }
    // Unmuting goes through the switches instead of SetMutedAll(false), so a category the player
    // turned off stays muted: with isMusicEnabled false, common sounds may return but music does
    // not.
    SetIsSoundEnabled(isSoundEnabled);
    SetIsMusicEnabled(isMusicEnabled);
}

void SoundManager::SetBlocked(bool blocked, const std::string& reason) {
    // MuteAll reaches only the sounds live now. The flag covers the rest: sounds created during
    // the block and switches changed meanwhile.
    isBlocked = blocked;
    if (blocked)
        MuteAll(reason);
    else
        UnmuteAll(reason);
}

// --- The sound table ---

void SoundManager::AddSound(const std::string& key, const std::shared_ptr<ISoundConfig>& config, bool replaceIfExists,
                            int limiter) {
    // A null config or another implementation of the interface is ignored, limiter included.
    auto soundConfig = std::dynamic_pointer_cast<SoundConfig>(config);
    if (!soundConfig) return;
    if (!soundConfigs.ContainsKey(key) || replaceIfExists) soundConfigs.Set(key, soundConfig);
    // The limit is set even when the existing config is kept: adding a known key with
    // replaceIfExists false and limiter 3 changes only its limit. Zero or a negative value leaves
    // any earlier limit in place.
    if (limiter > 0) soundsLimiter[key] = limiter;
}

void SoundManager::AddSound(const std::string& key, Clip clip, bool replaceIfExists, int limiter) {
    auto config = std::make_shared<SoundConfig>();
    config->SetClip(std::move(clip));
    AddSound(key, config, replaceIfExists, limiter);
}

int SoundManager::SoundLimit(const std::string& key) const {
    auto it = soundsLimiter.find(key);
    // 0 stands for no limit, which is unambiguous because AddSound stores only positive limits.
    return it == soundsLimiter.end() ? 0 : it->second;
}

std::shared_ptr<SoundConfig> SoundManager::Config(const std::string& key) const {
    std::shared_ptr<SoundConfig> config;
    soundConfigs.TryGetValue(key, config);
    return config;
}

// --- Playing ---

AudioHandle SoundManager::InstantiateSound(const std::string& key, const engine::Vector3& position,
                                           FinishCallback finishPlayCallback) {
    std::shared_ptr<SoundConfig> config;
    if (!soundConfigs.TryGetValue(key, config) || !config) {
        if (silenceNoSoundExceptions) return nullptr;
        throw engine::KeyNotFoundException("Sound with key " + key + " not found");
    }
    if (!config->GetClip() && !silenceNoSoundExceptions)
        throw NullReferenceException("SoundConfig with key " + key + " has no sound");
    AudioSourceWrapper* blueprint = audioSourceWrapperBlueprint.Get();
    if (!blueprint) {
        engine::Log::Error("SoundManager: no audio source wrapper template to play '" + key + "'");
        return nullptr;
    }
    AudioSourceWrapper& wrapper = engine::scene::Instantiate(blueprint, &GetTransform());
    // A template kept inside the manager's own template is an inactive child; its copies must play.
    if (!wrapper.GetSceneObject().ActiveSelf()) wrapper.GetSceneObject().SetActive(true);
    wrapper.GetTransform().SetPosition(position);
    // Nobody waits for the clip: a failed load leaves a silent sound that stays until stopped.
    wrapper.Initialize(*config, std::move(finishPlayCallback));
    // Every type except Music follows the sound switch here. The mute is set before the caller can
    // start the sound, so one created while switched off or blocked does not start audible.
    const bool enabled = wrapper.TypeOfSound() == SoundType::Music ? isMusicEnabled : isSoundEnabled;
    wrapper.SetIsMuted(!enabled || isBlocked);
    return wrapper.Handle();
}

AudioHandle SoundManager::Play(const std::string& key, FinishCallback finishPlayCallback) {
    return Play(key, GetTransform().Position(), std::move(finishPlayCallback));
}

AudioHandle SoundManager::AddSoundAndPlay(const std::string& key, Clip soundClip, FinishCallback finishPlayCallback) {
    // A known key keeps its config and soundClip is dropped; -1 sets no limit for a new key.
    if (!soundConfigs.ContainsKey(key)) AddSound(key, std::move(soundClip), false, -1);
    return Play(key, std::move(finishPlayCallback));
}

AudioHandle SoundManager::Play(const std::string& key, const engine::Vector3& position,
                               FinishCallback finishPlayCallback) {
    // Before the look-up: the limits may stop a sound even when the key then yields none.
    CheckActiveSounds(key);
    AudioHandle handle = InstantiateSound(key, position, std::move(finishPlayCallback));
    AudioSourceWrapper* wrapper = AudioSourceWrapper::From(handle);
    if (!wrapper) return handle;
    wrapper->Play();
    // Recording is what makes the sound live: before this, Stop on its handle returns false and
    // the per-frame pass does not see it.
    AddToActiveSounds(key, *wrapper);
    return handle;
}

AudioHandle SoundManager::PlaySoundWithFade(const std::string& key, float targetVolume, float duration,
                                            FinishCallback finishPlayCallback) {
    CheckActiveSounds(key);
    // The wrapper gets an empty finish callback because the caller's goes to the fade: it runs
    // once, when the fade-in ends, and not when the sound is removed.
    AudioHandle handle = InstantiateSound(key, GetTransform().Position(), {});
    AudioSourceWrapper* wrapper = AudioSourceWrapper::From(handle);
    if (!wrapper) return nullptr;
    PlaySoundWithFade(handle, targetVolume, duration, std::move(finishPlayCallback));
    AddToActiveSounds(key, *wrapper);
    return handle;
}

void SoundManager::Play(const AudioHandle& handle) {
    AudioSourceWrapper* wrapper = AudioSourceWrapper::From(handle);
    if (!wrapper) return;
    // Makes room as for a new sound but records nothing, so a handle from InstantiateSound stays
    // outside the live list after it starts.
    CheckActiveSound();
    wrapper->Play();
}

// --- Fades: value tweens on unscaled time, bound to the wrapper so that a wrapper destroyed
// mid-fade gets no more steps and no callback ---

void SoundManager::PlaySoundWithFade(const AudioHandle& handle, float targetVolume, float duration,
                                     FinishCallback finishPlayCallback) {
    AudioSourceWrapper* wrapper = AudioSourceWrapper::From(handle);
    if (!wrapper) return;
    // Progress from 0 to 1, shared because the tween's getter and setter must see the same value.
    // The volume is target times progress: a target of 0.8 at progress 0.5 gives 0.4.
    auto t = std::make_shared<float>(0.f);
    engine::Ref<AudioSourceWrapper> ref(wrapper);
    // Silent before Play below, so the sound is not heard at its configured volume ahead of the
    // first tween step.
    wrapper->SetVolume(0.f);
    engine::tween::To(
        wrapper->GetOwner(), [t] { return *t; },
        [t, ref, targetVolume](float value) {
            *t = value;
            if (ref) ref->SetVolume(targetVolume * value);
        },
        1.f, duration)
        .SetUpdate(true)
        .OnComplete([handle, finishPlayCallback] {
            if (finishPlayCallback) finishPlayCallback(handle);
        });
    wrapper->Play();
}

void SoundManager::StopSoundWithFade(const AudioHandle& handle, float duration,
                                     std::function<void()> callbackSoundFinishFadeOut) {
    AudioSourceWrapper* wrapper = AudioSourceWrapper::From(handle);
    if (!wrapper) return;
    // The fade starts from the current volume, which may be partway through a fade-in. From 0.6 at
    // progress 0.25 the setter gives 0.6 - 0.6 * 0.25 = 0.45.
    const float start = wrapper->Volume();
    auto t = std::make_shared<float>(0.f);
    engine::Ref<AudioSourceWrapper> ref(wrapper);
    engine::Ref<SoundManager> self(this);
    engine::tween::To(
        wrapper->GetOwner(), [t] { return *t; },
        [t, ref, start](float value) {
            *t = value;
            if (ref) ref->SetVolume(start + (0.f - start) * value);
        },
        1.f, duration)
        .SetUpdate(true)
        .OnComplete([ref, self, callbackSoundFinishFadeOut] {
            AudioSourceWrapper* faded = ref.Get();
            if (!faded) return;
            // Queued without the live check: the removal pass skips a wrapper that is not live, which
            // then stays in place, silent.
            if (self) self->soundsToRemove.emplace_back(faded);
            // Runs while the wrapper still exists: its removal, with its own finish callback,
            // comes in a later step of OnUpdate's queue.
            if (callbackSoundFinishFadeOut) callbackSoundFinishFadeOut();
        });
}

// --- Limits ---

void SoundManager::CheckActiveSound() {
    // With a maximum of 10 and 10 entries, 11 > 10 queues the newest sound, not the oldest.
    // StopSound only queues, so the list can exceed the maximum until the next removal pass. The
    // empty test guards back() when the maximum is 0 or less.
    if (static_cast<int>(activeSounds.size()) + 1 > maxSoundsCount && !activeSounds.empty())
        StopSound(activeSounds.back().Get());
}

void SoundManager::CheckActiveSounds(const std::string& key) {
    CheckActiveSound();
    auto it = activeSoundsByKey.find(key);
    if (it == activeSoundsByKey.end()) return;
    std::vector<WrapperRef>& sounds = it->second;
    // OnUpdate does not touch the per-key lists, so sounds that are gone or have no source are
    // dropped here before counting; otherwise finished sounds would use up the key's limit.
    std::erase_if(sounds, [](const WrapperRef& ref) { return !ref || !ref->IsValid(); });
    auto limit = soundsLimiter.find(key);
    if (limit != soundsLimiter.end() && static_cast<int>(sounds.size()) + 1 > limit->second && !sounds.empty()) {
        AudioSourceWrapper* newest = sounds.back().Get();
        // Taken out at once, although the sound itself lives until the removal pass, so the next
        // count is right. With a limit of 3 and 3 sounds, 4 > 3 removes the newest, and the new
        // play brings the list back to 3.
        sounds.pop_back();
        StopSound(newest);
    }
}

void SoundManager::AddToActiveSounds(const std::string& key, AudioSourceWrapper& wrapper) {
    activeSounds.emplace_back(&wrapper);
    activeSoundsByKey[key].emplace_back(&wrapper);
}

bool SoundManager::IsLive(const AudioSourceWrapper* wrapper) const {
    if (!wrapper) return false;
    return std::any_of(activeSounds.begin(), activeSounds.end(),
                       [wrapper](const WrapperRef& ref) { return ref.Get() == wrapper; });
}

// True means queued, not yet stopped. A wrapper may be queued more than once before the pass runs;
// the pass handles only the first entry.
bool SoundManager::StopSound(AudioSourceWrapper* wrapper) {
    if (!IsLive(wrapper)) return false;
    soundsToRemove.emplace_back(wrapper);
    return true;
}

std::vector<AudioHandle> SoundManager::LiveHandles() {
    std::vector<AudioHandle> handles;
    handles.reserve(activeSounds.size());
    for (const WrapperRef& ref : activeSounds)
        if (ref) handles.push_back(ref->Handle());
    return handles;
}

// --- One sound and all live sounds ---

void SoundManager::Pause(const AudioHandle& handle, const std::string& reason) {
    if (auto* wrapper = AudioSourceWrapper::From(handle)) wrapper->Pause(reason);
}

void SoundManager::PauseAll(const std::string& reason) {
    for (const AudioHandle& handle : LiveHandles()) Pause(handle, reason);
}

void SoundManager::Unpause(const AudioHandle& handle, const std::string& reason) {
    if (auto* wrapper = AudioSourceWrapper::From(handle)) wrapper->Unpause(reason);
}

void SoundManager::UnpauseAll(const std::string& reason) {
    for (const AudioHandle& handle : LiveHandles()) Unpause(handle, reason);
}

void SoundManager::Mute(const AudioHandle& handle, const std::string& reason) {
    if (auto* wrapper = AudioSourceWrapper::From(handle)) wrapper->Mute(reason);
}

void SoundManager::MuteAll(const std::string& reason) {
    for (const AudioHandle& handle : LiveHandles()) Mute(handle, reason);
}

void SoundManager::Unmute(const AudioHandle& handle, const std::string& reason) {
    if (auto* wrapper = AudioSourceWrapper::From(handle)) wrapper->Unmute(reason);
}

void SoundManager::UnmuteAll(const std::string& reason) {
    for (const AudioHandle& handle : LiveHandles()) Unmute(handle, reason);
}

bool SoundManager::Stop(const AudioHandle& handle) {
    // An empty or foreign handle, or one whose wrapper is gone, yields a null wrapper and so
    // false.
    return StopSound(AudioSourceWrapper::From(handle));
}

void SoundManager::StopAll() {
    for (const AudioHandle& handle : LiveHandles()) Stop(handle);
}

void SoundManager::SetMuted(const AudioHandle& handle, bool isMuted, const std::string& reason) {
    if (isMuted)
        Mute(handle, reason);
    else
        Unmute(handle, reason);
}

void SoundManager::SetMutedAll(bool isMuted, const std::string& reason) {
    for (const AudioHandle& handle : LiveHandles()) SetMuted(handle, isMuted, reason);
}

// --- The per-frame pass ---

void SoundManager::OnUpdate() {
    bool needsCompacting = false;
    for (size_t i = 0; i < activeSounds.size(); ++i) {
        AudioSourceWrapper* wrapper = activeSounds[i].Get();
        if (!wrapper) {
            // Only noted here, since erasing inside the loop would shift the indexes still to be
            // visited.
            needsCompacting = true;
            continue;
        }
        // Must come before IsDone, which needs the start that this call notes; without it a sound
        // would never count as played out.
        wrapper->CustomUpdate(engine::Time::DeltaTime());
        if (wrapper->IsDone()) soundsToRemove.emplace_back(wrapper);
    }
    // A finish callback may play or stop sounds: walk a snapshot and queue anew for the next frame.
    std::vector<WrapperRef> removing;
    removing.swap(soundsToRemove);
    for (const WrapperRef& ref : removing) {
        AudioSourceWrapper* wrapper = ref.Get();
        if (!wrapper) continue;
        // A second entry for the same wrapper finds nothing here and is skipped, so the finish
        // callback is not called twice.
        auto it = std::find(activeSounds.begin(), activeSounds.end(), ref);
        if (it == activeSounds.end()) continue;
        // Erased before the callback, so a callback that stops this same sound gets false and
        // cannot queue it again.
        activeSounds.erase(it);
        AudioHandle handle = wrapper->Handle();
        // The callback is copied because the original belongs to the wrapper, which the call may
        // destroy. For the same reason ref is tested again before Destroy.
        if (const FinishCallback callback = wrapper->FinishPlayCallback()) callback(handle);
        if (ref) engine::scene::Destroy(&ref->GetSceneObject());
    }
    // Runs after the callbacks, so it also clears entries whose wrappers they destroyed, provided
    // the loop above saw a gone one.
    if (needsCompacting) std::erase_if(activeSounds, IsGone);
}

// Only the template's settings are registered. Limits, live lists and switch states are built at
// run time through AddSound, the play calls and ApplySwitches.
ENGINE_REGISTER_TYPE(SoundManager) {
    r.Name("Modules.Sound.SoundManager")
        .Base<engine::scene::Component>()
        .Interface<General::Abstraction::ISoundManager>()
        .Interface<General::InitializationQueue::IInitializableService>()
        .StartUp<General::Abstraction::ISoundManager>(21)
        .Field("silenceNoSoundExceptions", &SoundManager::silenceNoSoundExceptions)
        .Field("soundConfigs", &SoundManager::soundConfigs)
        .Field("audioSourceWrapperBlueprint", &SoundManager::audioSourceWrapperBlueprint)
        .Field("maxSoundsCount", &SoundManager::maxSoundsCount);
}

}  // namespace Modules::Sound
