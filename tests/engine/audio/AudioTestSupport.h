#pragma once
// A test world whose audio records what it plays, on SDL's dummy driver (no device needed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"

namespace audio_test {

// Before SDL's audio starts: tests never open a real device.
inline const bool kDummyDriver = (setenv("SDL_AUDIODRIVER", "dummy", 1), true);

using namespace engine::audio;
using Kind = RecordingAudioOutput::Kind;

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        engine::Log::SetConsoleEnabled(false);
        AudioSystem::Current().SetOutput(output);
    }
    ~AudioTest() override { engine::Log::SetConsoleEnabled(true); }

    // A live source on a new root object, with the clip at `path` ("" for none).
    AudioSource& Source(const char* path = "Sounds/tone_a4", const char* name = "Speaker") {
        auto& object = engine::scene::SceneObject::Create(name);
        auto& source = object.AddComponent<AudioSource>();
        if (*path) source.SetClip(AudioClip::Load(path));
        return source;
    }

    std::shared_ptr<RecordingAudioOutput> output = std::make_shared<RecordingAudioOutput>();
    engine::testing::World world;
};

}  // namespace audio_test
