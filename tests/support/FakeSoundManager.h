/*
 * Keeps a map of added keys and a log of calls, so a test can check which sounds were asked for
 * and in what order. Every way of adding ends in the AddSound that takes a clip, and every way of
 * playing by key ends in the two-argument Play, which alone decides whether a key is found. A key
 * has to be added before it is played unless the test lifts that rule. Calls that work on an audio
 * handle do nothing and are not logged.
 */
#pragma once
// The tests' sound manager (the foundation's ISoundManager): it plays nothing and records what it is
// asked. Like the real one, a key plays only once it was added with a clip, unless `playsUnknownKeys`;
// `missing` names a key that is never found.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "foundation/Abstraction/SoundContracts.h"

namespace testsupport {

class FakeSoundManager : public Modules::General::Abstraction::ISoundManager {
public:
    using AudioHandle = Modules::General::Abstraction::AudioHandle;

    // In order: "add:<key>", "play:<key>", "block <reason>", "unblock <reason>", "stop all".
    std::vector<std::string> calls;
    std::vector<std::string> played;   // the keys that played
    std::map<std::string, Clip> keys;  // the added keys and their clips
    // Stored and read back only. Play does not consult them, so a key is still recorded as played
    // while sound is off.
    bool soundEnabled = true, musicEnabled = true;
    bool playsUnknownKeys = false;
    std::string missing;

    bool IsSoundEnabled() const override { return soundEnabled; }
    void SetIsSoundEnabled(bool value) override { soundEnabled = value; }
    bool IsMusicEnabled() const override { return musicEnabled; }
    void SetIsMusicEnabled(bool value) override { musicEnabled = value; }
    void SetIsMutedGlobally(bool) override {}
    void AddSound(const std::string& key, const std::shared_ptr<Modules::General::Abstraction::ISoundConfig>&, bool,
                  int) override {
        // The config is dropped and the key gets an empty clip: ContainsSound then finds it, but
        // Play throws unless playsUnknownKeys is set. Passing false keeps a clip that was added
        // earlier.
        AddSound(key, Clip{}, false, -1);
    }
    void AddSound(const std::string& key, Clip clip, bool replaceIfExists, int) override {
        // Logged even when the existing clip is kept: adding "a" twice without replacing gives two
        // "add:a" lines and leaves the first clip in place.
        calls.push_back("add:" + key);
        if (!keys.count(key) || replaceIfExists) keys[key] = std::move(clip);
    }
    bool ContainsSound(const std::string& key) const override { return keys.count(key) != 0; }
    AudioHandle InstantiateSound(const std::string&, const engine::Vector3&, FinishCallback) override { return {}; }
    AudioHandle Play(const std::string& key, FinishCallback = {}) override {
        // Checked first, so `missing` wins over an added key and over playsUnknownKeys. The empty
        // test keeps the default value from matching an empty key.
        if (key == missing && !missing.empty())
            throw engine::KeyNotFoundException("Sound with key " + key + " not found");
        if (!playsUnknownKeys) {
            auto it = keys.find(key);
            if (it == keys.end()) throw engine::KeyNotFoundException("Sound with key " + key + " not found");
            if (!it->second) throw engine::Exception("SoundConfig with key " + key + " has no sound");
        }
        // Reached only after the checks, so a play that throws leaves no trace in either list. The
        // finish callback is never called, and code that waits for it will not go on.
        calls.push_back("play:" + key);
        played.push_back(key);
        return {};
    }
    AudioHandle AddSoundAndPlay(const std::string& key, Clip clip, FinishCallback callback = {}) override {
        // Two calls with "a" log "add:a", "play:a", "play:a"; the second clip goes unused. A key
        // added earlier with an empty clip keeps it, so Play still throws.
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
    void StopAll() override { calls.push_back("stop all"); }
    void SetMuted(const AudioHandle&, bool, const std::string&) override {}
    void SetMutedAll(bool, const std::string&) override {}
    void ToggleSoundAvailability(bool) override {}
    void SetBlocked(bool isBlocked, const std::string& reason) override {
        // Only the request is logged; no blocked state is kept, and Play works as before.
        calls.push_back(std::string(isBlocked ? "block " : "unblock ") + reason);
    }
};

ENGINE_REGISTER_TYPE_INLINE(FakeSoundManager) {
    r.Name("TestSupport.FakeSoundManager").Interface<Modules::General::Abstraction::ISoundManager>();
}

}  // namespace testsupport
