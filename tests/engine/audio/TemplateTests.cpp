/*
 * Loads a speaker template from the content folder, instantiates it and reads back the settings
 * its audio source received, one of them out of range. It then plays the copy for a few frames to
 * see that the template's pitch drives the clock.
 */
#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentManager.h"
#include "engine/scene/Instantiate.h"

namespace audio_test {
namespace {

TEST_F(AudioTest, ATemplateSetsEverySourceSettingWithinItsRange) {
    // The path is joined by the preprocessor, so GAME_SOURCE_DIR must be a string literal.
    EXPECT_TRUE(engine::content::ContentCheck::CheckFile(GAME_SOURCE_DIR "/content", "Tests/Audio/Speaker").IsClean());
    auto speaker = engine::content::ContentManager::Load<engine::scene::SceneObject>("Tests/Audio/Speaker");
    ASSERT_NE(speaker, nullptr);
    auto& copy = engine::scene::Instantiate(speaker.get());
    auto* source = copy.GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->Name(), "click");
    EXPECT_EQ(source->OutputAudioMixerGroup(), "Music");
    EXPECT_TRUE(source->Loop());
    EXPECT_EQ(source->Priority(), 10);
    EXPECT_FLOAT_EQ(source->Volume(), 1.f) << "3 is clamped";
    EXPECT_FLOAT_EQ(source->Pitch(), 0.5f);
    EXPECT_EQ(source->RolloffMode(), AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(source->MinDistance(), 2.f);
    EXPECT_FLOAT_EQ(source->MaxDistance(), 40.f);
    EXPECT_EQ(AudioListener::Current(), copy.GetComponent<AudioListener>());
    source->Play();
    world.Step(3, 0.005f);
    EXPECT_TRUE(source->IsPlaying()) << "looping";
    // 3 x 0.005 s x 0.5 = 0.0075 s, just short of the 8 ms clip, so the loop has not wrapped yet.
    EXPECT_NEAR(source->Time(), 0.0075f, 1e-4) << "half speed";
}

}  // namespace
}  // namespace audio_test
