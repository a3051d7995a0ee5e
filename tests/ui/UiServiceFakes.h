#pragma once
// Recording stand-ins for the services the UI kit reaches through the registry: a sound manager that
// keeps its keys and answers an unknown or clipless key as the real one does, and statistics switches.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "foundation/Abstraction/SoundContracts.h"
#include "foundation/General/Services.h"
#include "foundation/Statistics/IStatisticsManager.h"

namespace uitest {

using Modules::General::Abstraction::AudioHandle;

class RecordingSoundManager : public Modules::General::Abstraction::ISoundManager {
public:
    std::vector<std::string> calls;    // "add:<key>", "play:<key>"
    std::map<std::string, Clip> keys;  // registered keys and their clips
    bool soundEnabled = true, musicEnabled = true;

    bool IsSoundEnabled() const override { return soundEnabled; }
    void SetIsSoundEnabled(bool value) override { soundEnabled = value; }
    bool IsMusicEnabled() const override { return musicEnabled; }
    void SetIsMusicEnabled(bool value) override { musicEnabled = value; }
    void SetIsMutedGlobally(bool) override {}
    void AddSound(const std::string& key, const std::shared_ptr<Modules::General::Abstraction::ISoundConfig>&, bool,
                  int) override {
        AddSound(key, Clip{}, false, -1);
    }
    void AddSound(const std::string& key, Clip clip, bool replaceIfExists, int) override {
        calls.push_back("add:" + key);
        if (!keys.count(key) || replaceIfExists) keys[key] = std::move(clip);
    }
    bool ContainsSound(const std::string& key) const override { return keys.count(key) != 0; }
    AudioHandle InstantiateSound(const std::string&, const engine::Vector3&, FinishCallback) override { return {}; }
    AudioHandle Play(const std::string& key, FinishCallback = {}) override {
        auto it = keys.find(key);
        if (it == keys.end()) throw engine::KeyNotFoundException("Sound with key " + key + " not found");
        if (!it->second) throw engine::Exception("SoundConfig with key " + key + " has no sound");
        calls.push_back("play:" + key);
        return {};
    }
    AudioHandle AddSoundAndPlay(const std::string& key, Clip clip, FinishCallback callback = {}) override {
        if (!ContainsSound(key)) AddSound(key, std::move(clip), false, -1);
        return Play(key, std::move(callback));
    }
    AudioHandle Play(const std::string& key, const engine::Vector3&, FinishCallback callback = {}) override {
        return Play(key, std::move(callback));
    }
    void PlaySoundWithFade(const AudioHandle&, float, float, FinishCallback) override {}
    void StopSoundWithFade(const AudioHandle&, float, std::function<void()>) override {}
    void Play(const AudioHandle&) override {}
    void Pause(const AudioHandle&, const std::string&) override {}
    void PauseAll(const std::string&) override {}
    void Unpause(const AudioHandle&, const std::string&) override {}
    void UnpauseAll(const std::string&) override {}
    void Mute(const AudioHandle&, const std::string&) override {}
    void MuteAll(const std::string&) override {}
    void Unmute(const AudioHandle&, const std::string&) override {}
    void UnmuteAll(const std::string&) override {}
    bool Stop(const AudioHandle&) override { return false; }
    void StopAll() override {}
    void SetMuted(const AudioHandle&, bool, const std::string&) override {}
    void SetMutedAll(bool, const std::string&) override {}
    void ToggleSoundAvailability(bool) override {}
    void SetBlocked(bool, const std::string&) override {}
};

class FakeStatistics : public Modules::General::IStatisticsManager {
public:
    bool vibration = true, music = true, sound = true;
    bool IsVibrationEnabled() const override { return vibration; }
    void SetIsVibrationEnabled(bool value) override { vibration = value; }
    bool IsMusicEnabled() const override { return music; }
    void SetIsMusicEnabled(bool value) override { music = value; }
    bool IsSoundEnabled() const override { return sound; }
    void SetIsSoundEnabled(bool value) override { sound = value; }
    int CurrentLevelNumber() const override { return 1; }
    void SetCurrentLevelNumber(int) override {}
    int CurrentKeysCount() const override { return 0; }
    void SetCurrentKeysCount(int) override {}
    int CurrentStarsCount() const override { return 0; }
    void SetCurrentStarsCount(int) override {}
    int SoftCurrency() const override { return 0; }
    void SetSoftCurrency(int) override {}
    std::string CountryCode() const override { return {}; }
    void SetCountryCode(const std::string&) override {}
    bool IsLocatedInChina() const override { return false; }
};

ENGINE_REGISTER_TYPE_INLINE(RecordingSoundManager) {
    r.Name("UiTest.RecordingSoundManager").Interface<Modules::General::Abstraction::ISoundManager>();
}
ENGINE_REGISTER_TYPE_INLINE(FakeStatistics) {
    r.Name("UiTest.FakeStatistics").Interface<Modules::General::IStatisticsManager>();
}

// Registers both in the run's registry (a test world drops them with it).
struct UiServices {
    std::shared_ptr<RecordingSoundManager> sounds = std::make_shared<RecordingSoundManager>();
    std::shared_ptr<FakeStatistics> statistics = std::make_shared<FakeStatistics>();
    UiServices() {
        using Modules::General::Services;
        Services::CreateService<Modules::General::Abstraction::ISoundManager, RecordingSoundManager>(sounds)
            .AsSingleton();
        Services::CreateService<Modules::General::IStatisticsManager, FakeStatistics>(statistics).AsSingleton();
    }
};

}  // namespace uitest
