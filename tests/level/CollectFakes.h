/*
 * Replaces the services that collecting reaches with objects that do nothing but note the calls,
 * so a test can read back what the level code asked for. The sounds and haptics are registered
 * under their service interfaces and can go into the hub's container, while the counter is handed
 * to the screen as a plain pointer. Nothing ends or lands by itself: a sound is over when a test
 * calls its stored callback.
 */
#pragma once
// Recording fakes for the collectibles, destructibles and level-kind tests: the sound facade (the
// finish callbacks are kept so a test can end a sound), the haptics and a HUD counter.
#include <functional>
#include <string>
#include <vector>

#include "level/Contracts/IInGameScreen.h"
#include "services/Interfaces/ISoundsService.h"
#include "services/Interfaces/IVibrationService.h"

namespace LevelTest {

struct RecordingSounds : Vexo::Services::ISoundsService {
    bool IsMusicEnabled() const override { return true; }
    void SetIsMusicEnabled(bool) override {}
    bool IsSoundEnabled() const override { return true; }
    void SetIsSoundEnabled(bool) override {}
    // Both lists grow together, so a callback has the same index as its key.
    AudioHandle Play(const std::string& key, std::function<void()> finish) override {
        played.push_back(key);
        finishes.push_back(std::move(finish));
        return nullptr;
    }
    void Pause(const AudioHandle&) override {}
    void Unpause(const AudioHandle&) override {}
    void Stop(const AudioHandle&) override {}
    void PauseMusic() override {}
    void UnpauseMusic() override {}
    void MuteAll(const std::string&) override {}
    void UnmuteAll(const std::string&) override {}
    int Count(const std::string& key) const {
        int n = 0;
        for (auto& k : played) n += k == key;
        return n;
    }
    std::vector<std::string> played;
    std::vector<std::function<void()>> finishes;
};

struct RecordingHaptics : Vexo::Services::IVibrationService {
    bool IsVibrationDisabled() const override { return false; }
    void SetIsVibrationDisabled(bool) override {}
    void PlayVibration(Vexo::Services::HapticType type) override { played.push_back(type); }
    // Both overloads write to one list, so a test counts vibrations however they were asked for;
    // the extra number is not kept.
    void PlayVibration(Vexo::Services::HapticType type, float) override { played.push_back(type); }
    void SetVibrationDelay(Vexo::Services::HapticType, float) override {}
    void ResetVibrationDelay(Vexo::Services::HapticType) override {}
    std::vector<Vexo::Services::HapticType> played;
};

struct RecordingCounter : Sprocklet::Game::IHudCounter {
    // The flight target is the origin, so a flight in a test ends at a known point.
    engine::Vector3 FlyTarget() override { return {}; }
    // Shows and earns are counted apart because the counter appears before the item lands on it.
    void Show() override { ++shows; }
    void Earn() override { ++earns; }
    void Hide() override {}
    int shows = 0;
    int earns = 0;
};

ENGINE_REGISTER_TYPE_INLINE(RecordingSounds) {
    r.Interface<Vexo::Services::ISoundsService>();
}
ENGINE_REGISTER_TYPE_INLINE(RecordingHaptics) {
    r.Interface<Vexo::Services::IVibrationService>();
}

}  // namespace LevelTest
