/*
 * Sets up the surroundings that audio tests share and gives them short ways to register sounds and
 * look behind a handle. The constructor redirects output, haptics and preferences before a test
 * body runs, and the sound manager is built only at the first Manager call. AddKey, IsLive and
 * IsQueued go through Manager too, so UseStatistics has to come before them if the manager is to
 * wake with those switches. Handles are turned back into wrappers to inspect the source or to find
 * them in the manager's lists.
 */
#pragma once
// A world with a sound manager built from a small wrapper template, a recording audio output on
// SDL's dummy driver, a recording haptics backend and an in-memory preferences store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "audio/Sound/AudioSourceWrapper.h"
#include "audio/Sound/SoundConfig.h"
#include "audio/Sound/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/base/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticsBackend.h"
#include "engine/platform/prefs/Preferences.h"
#include "engine/scene/Scene.h"
#include "foundation/General/Services.h"
#include "foundation/Statistics/IStatisticsManager.h"
#include "tests/support/FakeStatistics.h"
#include "tests/support/World.h"

namespace audiotest {

// Before SDL's audio starts: tests never open a real device.
inline const bool kDummyDriver = (setenv("SDL_AUDIODRIVER", "dummy", 1), true);

using Modules::General::Abstraction::AudioHandle;
using Modules::Sound::AudioSourceWrapper;
using Modules::Sound::SoundConfig;
using Modules::Sound::SoundManager;
using Modules::Sound::SoundType;

using FakeStatistics = testsupport::FakeStatistics;

class AudioFixture : public ::testing::Test {
protected:
    // The members are already constructed when this body runs, so the recording output and haptics
    // backend exist by the time they are handed over. The source is added before the wrapper
    // because the wrapper needs its address.
    AudioFixture() {
        engine::Log::SetConsoleEnabled(false);
        engine::platform::Preferences::UseMemory();
        engine::audio::AudioSystem::Current().SetOutput(output);
        engine::haptics::Haptics::SetBackend(haptics);
        wrapperTemplate = engine::scene::SceneObject::CreateDetached("AudioSourceWrapper");
        auto& source = wrapperTemplate->AddComponent<engine::audio::AudioSource>();
        auto& wrapper = wrapperTemplate->AddComponent<AudioSourceWrapper>();
        wrapper.source = &source;
    }
    ~AudioFixture() override {
        engine::platform::Preferences::SetBackend(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }

    // The statistics service the manager and the vibration service read their switches from.
    void UseStatistics() {
        Modules::General::Services::CreateServiceSingleton<Modules::General::IStatisticsManager, FakeStatistics>(
            statistics);
    }

    // A live manager on its own object, waking with the switches of the moment.
    SoundManager& Manager() {
        if (!manager) {
            auto& object = engine::scene::SceneObject::Create("SoundManager");
            // The object stays inactive while the component is added and given its blueprint.
            // Activating it afterwards lets the manager wake with the blueprint in place.
            object.SetActive(false);
            auto& added = object.AddComponent<SoundManager>();
            added.audioSourceWrapperBlueprint = wrapperTemplate->GetComponent<AudioSourceWrapper>();
            object.SetActive(true);
            manager = &added;
        }
        return *manager;
    }

    // Registers a key with the manager and returns the same config object it was given, so a test
    // can go on changing fields after registration. An empty clip name leaves the config without a
    // direct clip.
    std::shared_ptr<SoundConfig> AddKey(const std::string& key, const char* clip = "Sounds/tone_a4",
                                        SoundType type = SoundType::Common, bool loop = false) {
        auto config = std::make_shared<SoundConfig>();
        if (*clip) config->clip = engine::audio::AudioClip::Load(clip);
        config->soundType = type;
        config->loop = loop;
        Manager().AddSound(key, config, true, 0);
        return config;
    }

    static AudioSourceWrapper& W(const AudioHandle& handle) {
        AudioSourceWrapper* wrapper = AudioSourceWrapper::From(handle);
        EXPECT_NE(wrapper, nullptr);
        return *wrapper;
    }
    // Live means listed among the manager's active sounds. Wrappers are compared by identity, so
    // two sounds playing the same key are told apart.
    bool IsLive(const AudioHandle& handle) {
        for (const auto& ref : Manager().ActiveSounds())
            if (ref.Get() == AudioSourceWrapper::From(handle)) return true;
        return false;
    }
    // The removal queue is a list separate from the active sounds, so this answers a different
    // question from IsLive.
    bool IsQueued(const AudioHandle& handle) {
        for (const auto& ref : Manager().SoundsToRemove())
            if (ref.Get() == AudioSourceWrapper::From(handle)) return true;
        return false;
    }

    // Kept as a shared pointer so that a test reads its records from the very object the audio
    // system writes to.
    std::shared_ptr<engine::audio::RecordingAudioOutput> output =
        std::make_shared<engine::audio::RecordingAudioOutput>();
    std::shared_ptr<engine::haptics::RecordingHapticsBackend> haptics =
        std::make_shared<engine::haptics::RecordingHapticsBackend>();
    // Made for each test, but it has no effect until UseStatistics registers it as the service.
    std::shared_ptr<FakeStatistics> statistics = std::make_shared<FakeStatistics>();
    engine::testing::World world;
    std::unique_ptr<engine::scene::SceneObject> wrapperTemplate;
    // Null until the first Manager call. The fixture only points at the manager, which belongs to
    // its scene object.
    SoundManager* manager = nullptr;
};

}  // namespace audiotest
