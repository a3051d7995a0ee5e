/*
 * Starts the audio services the way a program would and checks what comes out of it. One path goes
 * through an initialization queue, which builds the sound manager from a template object and binds
 * it, so that the general services accessor returns it after Apply. The other goes through the
 * services hub, which builds its sound and vibration services from registered factories. A further
 * test plays a clip through a real mixer output instead of the fixture's own. Time moves only when
 * a test steps the world, so preloading and the end of a sound are checked after a chosen number
 * of steps.
 */
#include "AudioFixture.h"
#include "audio/Hub/AudioServicesRegistration.h"
#include "audio/Services/SoundsServiceImpl.h"
#include "audio/Services/VibrationService.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerOutput.h"
#include "engine/content/ContentManager.h"
#include "engine/scene/Runtime.h"
#include "foundation/Initialization/InitializationQueue.h"
#include "services/Hub/ServicesHub.h"

namespace audiotest {
namespace {

using Modules::General::Abstraction::ISoundManager;
using Modules::General::InitializationQueue::InitializationQueue;

class StartUpTest : public AudioFixture {
protected:
    // The manager's template: the manager on its root, the wrapper template beside it, a sound table.
    std::shared_ptr<engine::scene::SceneObject> ManagerTemplate() {
        // The shared pointer holds the detached object, so the template lives as long as the test
        // keeps its blueprint.
        auto root =
            std::shared_ptr<engine::scene::SceneObject>(engine::scene::SceneObject::CreateDetached("SoundManager"));
        auto& templateManager = root->AddComponent<SoundManager>();
        templateManager.audioSourceWrapperBlueprint = wrapperTemplate->GetComponent<AudioSourceWrapper>();
        auto config = std::make_shared<SoundConfig>();
        config->clip = engine::audio::AudioClip::Load("Sounds/tone_a4");
        templateManager.soundConfigs.Set("tone", config);
        // This config gets no clip of its own, only an addressable path and the two flags, so a
        // clip found on it later must have come from loading that path.
        auto preload = std::make_shared<SoundConfig>();
        preload->isAddressableAsset = true;
        preload->shouldUsePreload = true;
        preload->addressableClip = "Sounds/tone_e5";
        templateManager.soundConfigs.Set("preload", preload);
        return root;
    }
};

TEST_F(StartUpTest, TheQueueStartsTheManagerFromItsTemplateAndBindsIt) {
    // Switched off before the queue runs, because the manager takes its switches from the
    // statistics while it starts.
    statistics->music = false;
    UseStatistics();
    auto blueprint = ManagerTemplate();
    bool complete = false;
    InitializationQueue queue;
    queue.AddService<SoundManager>(blueprint).SetOnComplete([&] { complete = true; }).Apply();
    // No world step lies between Apply and this check, so start-up has to complete inside Apply
    // itself.
    ASSERT_TRUE(complete);
    auto bound = Modules::General::Services::SoundManager();
    ASSERT_NE(bound, nullptr);
    auto* instance = SoundManager::InstanceIfExist();
    ASSERT_NE(instance, nullptr);
    // The service is bound as an interface, so the cast is needed to compare it with the
    // singleton; equality rules out a second manager beside the bound one.
    EXPECT_EQ(dynamic_cast<SoundManager*>(bound.get()), instance);
    EXPECT_FALSE(instance->IsMusicEnabled()) << "switches read from the statistics";
    EXPECT_EQ(queue.Services().front().order, 21);
    world.Step(3);
    EXPECT_NE(instance->Config("preload")->GetClip(), nullptr) << "preloaded after start-up";
    EXPECT_NE(bound->Play("tone"), nullptr);
}

TEST_F(StartUpTest, TheHubRegistrationsBuildTheSoundAndVibrationServices) {
    auto& hub = Vexo::Services::ServicesHub::Instance();
    Vexo::Services::RegisterAudioServices(hub);
    EXPECT_EQ(engine::scene::Runtime::Current().FindByName("VibrationPlayer"), nullptr) << "built on first request";
    auto vibration = std::dynamic_pointer_cast<Vexo::Services::VibrationService>(hub.VibrationService());
    ASSERT_NE(vibration, nullptr);
    EXPECT_NE(engine::scene::Runtime::Current().FindByName("VibrationPlayer"), nullptr);
    // A second request must return the object built by the first, not build another player.
    EXPECT_EQ(hub.VibrationService(), vibration);
    auto sounds = hub.Sounds();
    EXPECT_NE(std::dynamic_pointer_cast<Vexo::Services::SoundsServiceImpl>(sounds), nullptr);
    EXPECT_EQ(hub.Sounds(), sounds);
}

// Through SDL2_mixer's output on the dummy driver, as a headless run plays.
TEST_F(StartUpTest, AShortWavPlaysThroughTheMixerAndEndsAfterItsLength) {
    // The output is replaced before the first Play, so the tone is played by the mixer from its
    // start.
    engine::audio::AudioSystem::Current().SetOutput(std::make_shared<engine::audio::MixerOutput>());
    AddKey("tone");  // 0.5 s
    bool finished = false;
    const AudioHandle tone = Manager().Play("tone", [&](const AudioHandle&) { finished = true; });
    // Four steps of 0.1 s reach 0.4 s, still inside the 0.5 s tone; the two steps below reach 0.6
    // s and pass its end, so the finish callback must run between the two checks.
    world.Step(4, 0.1f);
    EXPECT_TRUE(W(tone).Source()->IsPlaying());
    EXPECT_FALSE(finished);
    world.Step(2, 0.1f);
    EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace audiotest

namespace audiotest {
namespace {

TEST_F(StartUpTest, TheContentTemplateStartsAPlayingManager) {
    auto blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>("Blueprints/Sound/SoundManager");
    ASSERT_NE(blueprint, nullptr);
    InitializationQueue queue;
    queue.AddService<SoundManager>(blueprint).Apply();
    auto bound = Modules::General::Services::SoundManager();
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(bound->ContainsSound("ui_button_click"));
    const AudioHandle click = bound->Play("ui_button_click");
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(click->Source()->IsPlaying());
    world.Step(3);
    EXPECT_FALSE(click->IsValid()) << "the click is shorter than a frame";
    EXPECT_NE(bound->Play("ui_popup_hide"), nullptr) << "preloaded at start-up";
}

}  // namespace
}  // namespace audiotest
