#pragma once
// A world with the older sound library's manager, a clip template and a streaming template, a
// recording audio output on SDL's dummy driver and a seeded global random generator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/Obsolete/SingleSoundObject.h"
#include "audio/Obsolete/SoundItem.h"
#include "audio/Obsolete/SoundsCategory.h"
#include "audio/Obsolete/SoundsManager.h"
#include "audio/Obsolete/StreamingAudioBuffer.h"
#include "audio/Obsolete/StreamingSoundObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"

namespace obsoletesound {

// Before SDL's audio starts: tests never open a real device.
inline const bool kDummyDriver = (setenv("SDL_AUDIODRIVER", "dummy", 1), true);

using Modules::Obsolete::Sound::SingleSoundObject;
using Modules::Obsolete::Sound::SoundItem;
using Modules::Obsolete::Sound::SoundLoopMode;
using Modules::Obsolete::Sound::SoundObject;
using Modules::Obsolete::Sound::SoundPickSubItemMode;
using Modules::Obsolete::Sound::SoundsCategory;
using Modules::Obsolete::Sound::SoundsManager;
using Modules::Obsolete::Sound::SoundSubItem;
using Modules::Obsolete::Sound::StreamingAudioBuffer;
using Modules::Obsolete::Sound::StreamingSoundObject;

// The project path of a file under the streaming assets, as an asset link names it.
inline std::string StreamingProjectPath(const std::string& file) {
    return "Assets/StreamingAssets/" + file;
}

class ObsoleteSoundTest : public ::testing::Test {
protected:
    ObsoleteSoundTest() {
        engine::audio::AudioSystem::Current().SetOutput(output);
        engine::Random::InitState(20240611);
        simpleTemplate = MakeTemplate<SingleSoundObject>("SimpleSound");
        streamingTemplate = MakeTemplate<StreamingSoundObject>("StreamingSound");
    }

    // The manager, made on first use on an object that also carries its streaming buffer.
    SoundsManager& Manager() {
        if (!manager) {
            auto& object = engine::scene::SceneObject::Create("SoundsManager");
            object.SetActive(false);
            auto& added = object.AddComponent<SoundsManager>();
            added.SimpleSoundBlueprint = simpleTemplate->GetComponent<SoundObject>();
            added.StreamingSoundBlueprint = streamingTemplate->GetComponent<SoundObject>();
            added.AudioCategories.push_back(effects);
            object.SetActive(true);
            manager = &added;
        }
        return *manager;
    }

    // An item of the category "Effects" with one variant per clip (resource paths under content/).
    std::shared_ptr<SoundItem> AddItem(const std::string& name, const std::vector<std::string>& clips,
                                       SoundPickSubItemMode mode = SoundPickSubItemMode::RandomNotSameTwice) {
        auto item = std::make_shared<SoundItem>();
        item->Name = name;
        item->SubItemPickMode = mode;
        for (const std::string& path : clips) {
            auto sub = std::make_shared<SoundSubItem>();
            sub->SetClip(engine::audio::AudioClip::Load(path));
            item->subItems.push_back(sub);
        }
        effects->AudioItems.push_back(item);
        return item;
    }

    // An item whose one variant is a clip of the streaming assets.
    std::shared_ptr<SoundItem> AddStreamingItem(const std::string& name, const std::string& file) {
        auto item = std::make_shared<SoundItem>();
        item->Name = name;
        auto sub = std::make_shared<SoundSubItem>();
        sub->clipref = Modules::General::HelperClasses::AssetLink(StreamingProjectPath(file));
        item->subItems.push_back(sub);
        effects->AudioItems.push_back(item);
        return item;
    }

    // The library time starts at 0 with the manager's first frame; throttles count from then.
    void StartClock() {
        Manager();
        world.Step(2);
    }

    // Steps until `done` holds or the bound runs out; whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 120) {
        for (int i = 0; i < maxFrames && !done(); ++i) world.Step();
        return done();
    }

    static engine::audio::AudioSource* SourceOf(SoundObject* object) {
        auto* single = dynamic_cast<SingleSoundObject*>(object);
        return single ? single->Source() : nullptr;
    }

    std::vector<SoundObject*> Playing(const std::string& id) { return Manager().GetPlayingAudioObjects(id, true); }

    engine::CaptureLog log;
    std::shared_ptr<engine::audio::RecordingAudioOutput> output =
        std::make_shared<engine::audio::RecordingAudioOutput>();
    engine::testing::World world;
    std::shared_ptr<SoundsCategory> effects = [] {
        auto category = std::make_shared<SoundsCategory>();
        category->Name = "Effects";
        return category;
    }();
    std::unique_ptr<engine::scene::SceneObject> simpleTemplate;
    std::unique_ptr<engine::scene::SceneObject> streamingTemplate;
    SoundsManager* manager = nullptr;

private:
    template <class T>
    static std::unique_ptr<engine::scene::SceneObject> MakeTemplate(const std::string& name) {
        auto object = engine::scene::SceneObject::CreateDetached(name);
        auto& source = object->AddComponent<engine::audio::AudioSource>();
        object->AddComponent<T>().source = &source;
        return object;
    }
};

}  // namespace obsoletesound
