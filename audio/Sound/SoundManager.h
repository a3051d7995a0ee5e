#pragma once
// The key-addressed sound service (a scene singleton, started by the initialization queue from its
// template and bound to ISoundManager). Every play clones the wrapper template, applies the key's
// config and starts it. It caps the live sounds, limits the sounds of one key, mutes each sound by
// its category according to the player's two switches, and mutes everything while blocked (an ad).
//
// Stopping only queues: a stopped sound plays on until the next per-frame pass removes it, calls its
// finish callback and destroys it. Sounds made by InstantiateSound are never live: the operations on
// all sounds, the switches and the per-frame pass leave them alone.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/Sound/AudioSourceWrapper.h"
#include "audio/Sound/SoundConfig.h"
#include "engine/content/SerializedDictionary.h"
#include "engine/core/base/Exceptions.h"
#include "engine/scene/Ref.h"
#include "foundation/Abstraction/SoundContracts.h"
#include "foundation/Initialization/IInitializableService.h"
#include "foundation/Statistics/IStatisticsManager.h"
#include "util/HelperClasses/SingletonScenelet.h"

namespace Modules::Sound {

// A key whose config has no clip to play.
class NullReferenceException : public engine::Exception {
public:
    using Exception::Exception;
    const char* KindName() const override { return "NullReferenceException"; }
};

class SoundManager : public General::HelperClasses::SingletonScenelet<SoundManager>,
                     public General::Abstraction::ISoundManager,
                     public General::InitializationQueue::IInitializableService {
public:
    using WrapperRef = engine::Ref<AudioSourceWrapper>;

    bool IsSoundEnabled() const override { return isSoundEnabled && !isBlocked; }
    void SetIsSoundEnabled(bool value) override;
    bool IsMusicEnabled() const override { return isMusicEnabled && !isBlocked; }
    void SetIsMusicEnabled(bool value) override;
    void SetIsMutedGlobally(bool value) override;
    void AddSound(const std::string& key, const std::shared_ptr<General::Abstraction::ISoundConfig>& config,
                  bool replaceIfExists, int limiter) override;
    void AddSound(const std::string& key, Clip clip, bool replaceIfExists, int limiter) override;
    bool ContainsSound(const std::string& key) const override { return soundConfigs.ContainsKey(key); }
    // Throws KeyNotFoundException "Sound with key K not found" and NullReferenceException "SoundConfig
    // with key K has no sound" unless silenceNoSoundExceptions is set (then null, or a clipless sound).
    AudioHandle InstantiateSound(const std::string& key, const engine::Vector3& position,
                                 FinishCallback finishPlayCallback) override;
    AudioHandle Play(const std::string& key, FinishCallback finishPlayCallback = {}) override;
    AudioHandle AddSoundAndPlay(const std::string& key, Clip soundClip,
                                FinishCallback finishPlayCallback = {}) override;
    AudioHandle Play(const std::string& key, const engine::Vector3& position,
                     FinishCallback finishPlayCallback = {}) override;
    void PlaySoundWithFade(const AudioHandle& wrapper, float targetVolume, float duration,
                           FinishCallback finishPlayCallback = {}) override;
    void StopSoundWithFade(const AudioHandle& wrapper, float duration,
                           std::function<void()> callbackSoundFinishFadeOut = {}) override;
    void Play(const AudioHandle& wrapper) override;
    void Pause(const AudioHandle& wrapper, const std::string& reason = {}) override;
    void PauseAll(const std::string& reason = {}) override;
    void Unpause(const AudioHandle& wrapper, const std::string& reason = {}) override;
    void UnpauseAll(const std::string& reason = {}) override;
    void Mute(const AudioHandle& wrapper, const std::string& reason = {}) override;
    void MuteAll(const std::string& reason = {}) override;
    void Unmute(const AudioHandle& wrapper, const std::string& reason = {}) override;
    void UnmuteAll(const std::string& reason = {}) override;
    bool Stop(const AudioHandle& wrapper) override;
    void StopAll() override;
    void SetMuted(const AudioHandle& wrapper, bool isMuted, const std::string& reason = {}) override;
    void SetMutedAll(bool isMuted, const std::string& reason = {}) override;
    void ToggleSoundAvailability(bool isEnabled) override { SetIsSoundEnabled(isEnabled); }
    void SetBlocked(bool isBlocked, const std::string& reason) override;

    // Plays the key with a fade-in and records it as live.
    AudioHandle PlaySoundWithFade(const std::string& key, float targetVolume, float duration,
                                  FinishCallback finishPlayCallback = {});

    void InitializeService(Trellon::Ioc::IServiceContainer& container, CompleteCallback onCompleteCallback,
                           ErrorCallback onErrorCallback) override;
    // Resolved through the registry on first use and kept; may stay absent.
    std::shared_ptr<General::IStatisticsManager> StatisticsService();
    // Starts the asynchronous clip load of every config marked for preload, without waiting.
    void PreloadSoundConfigs();

    // Inspection.
    const std::vector<WrapperRef>& ActiveSounds() const { return activeSounds; }
    const std::vector<WrapperRef>& SoundsToRemove() const { return soundsToRemove; }
    int SoundLimit(const std::string& key) const;
    std::shared_ptr<SoundConfig> Config(const std::string& key) const;

    bool silenceNoSoundExceptions = false;
    engine::content::SerializedDictionary<std::string, std::shared_ptr<SoundConfig>> soundConfigs;
    engine::Ref<AudioSourceWrapper> audioSourceWrapperBlueprint;
    int maxSoundsCount = 10;

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    void ApplySwitches();
    void ApplySwitch(SoundType type, bool enabled);
    void CheckActiveSounds(const std::string& key);
    void CheckActiveSound();
    bool StopSound(AudioSourceWrapper* wrapper);
    void AddToActiveSounds(const std::string& key, AudioSourceWrapper& wrapper);
    bool IsLive(const AudioSourceWrapper* wrapper) const;
    // The live sounds as handles, taken before a loop whose calls may change the list.
    std::vector<AudioHandle> LiveHandles();

    std::map<std::string, int> soundsLimiter;
    std::vector<WrapperRef> activeSounds;
    std::vector<WrapperRef> soundsToRemove;
    std::map<std::string, std::vector<WrapperRef>> activeSoundsByKey;
    std::shared_ptr<General::IStatisticsManager> statisticsService;
    bool isSoundEnabled = true;
    bool isMusicEnabled = true;
    bool isBlocked = false;
    ENGINE_TYPE_FRIEND(SoundManager);
};

ENGINE_DECLARE_TYPE(SoundManager);

}  // namespace Modules::Sound
