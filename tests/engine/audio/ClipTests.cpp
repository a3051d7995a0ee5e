#include <filesystem>
#include <fstream>

#include "AudioTestSupport.h"
#include "engine/audio/detail/MixerDevice.h"
#include "engine/content/ContentManager.h"
#include "engine/content/ContentPaths.h"

namespace audio_test {
namespace {

struct ClipCase {
    const char* path;
    const char* name;
    int channels;
    int frequency;
    double length;
};

TEST_F(AudioTest, ClipsLoadFromWavAndOggWithTheirOwnFormat) {
    const ClipCase cases[] = {
        {"Sounds/tone_a4", "tone_a4", 1, 22050, 0.5},  // WAV, mono
        {"Sounds/click", "click", 1, 44100, 0.008},    // WAV, shorter than a frame
        {"Sounds/tone_e5", "tone_e5", 2, 44100, 1.0},  // OGG, stereo
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto clip = AudioClip::Load(c.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), c.frequency);
        EXPECT_NEAR(clip->Length(), c.length, 0.002);
        EXPECT_NEAR(clip->Samples(), c.length * c.frequency, c.frequency * 0.002);
        EXPECT_EQ(AudioClip::Load(c.path), clip) << "clips are shared assets";
    }
}

TEST_F(AudioTest, BytesThatAreNotAudioAreRefused) {
    const std::vector<uint8_t> junk = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 1, 2, 3};
    EXPECT_THROW(AudioClip::FromBytes("junk", junk), engine::FormatException);
    EXPECT_THROW(AudioClip::FromBytes("empty", {}), engine::FormatException);
    engine::CaptureLog log;
    EXPECT_EQ(AudioClip::Load("Sounds/no_such_sound"), nullptr);
}

TEST_F(AudioTest, AsyncLoadReadsLoadingThenCompletesInTheFrameLoop) {
    auto load = AudioClip::LoadAsync("Sounds/tone_a4");
    EXPECT_EQ(load.clip->LoadState(), AudioDataLoadState::Loading);
    EXPECT_FALSE(load.task.IsCompleted());
    world.Step();
    ASSERT_TRUE(load.task.IsCompletedSuccessfully());
    EXPECT_EQ(load.task.Result(), load.clip);
    EXPECT_TRUE(load.clip->IsLoaded());
    EXPECT_NEAR(load.clip->Length(), 0.5, 0.002);
}

// A content root of its own with one damaged sound file.
class DamagedContent {
public:
    DamagedContent() : oldRoot_(engine::content::ContentPaths::Root()) {
        root_ = std::filesystem::temp_directory_path() / ("audio-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Sounds");
        std::ofstream(root_ / "Sounds" / "broken.ogg") << "OggS but nothing after it";
        engine::content::ContentPaths::SetRoot(root_.string());
    }
    ~DamagedContent() {
        engine::content::ContentPaths::SetRoot(oldRoot_);
        std::filesystem::remove_all(root_);
    }

private:
    std::string oldRoot_;
    std::filesystem::path root_;
};

TEST_F(AudioTest, AsyncLoadOfAMissingOrDamagedFileFailsItsTask) {
    engine::CaptureLog log;
    DamagedContent content;
    const std::pair<const char*, const char*> cases[] = {
        {"Sounds/missing", "The audio clip 'Sounds/missing' was not found."},
        {"Sounds/broken", "The audio clip 'Sounds/broken' could not be decoded."},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        auto load = AudioClip::LoadAsync(path);
        EXPECT_NO_THROW(world.Step());
        ASSERT_TRUE(load.task.IsFaulted());
        EXPECT_EQ(load.clip->LoadState(), AudioDataLoadState::Failed);
        try {
            std::rethrow_exception(load.task.Exception());
        } catch (const AudioClipLoadException& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    EXPECT_TRUE(log->Contains("Sounds/broken.ogg")) << "the decoder's reason is logged with the file";
}

TEST_F(AudioTest, TheDummyDriverGivesTheNullOutputThatStillAdvancesSources) {
    EXPECT_EQ(detail::MixerDevice::Instance().DriverName(), "dummy");
    EXPECT_FALSE(detail::MixerDevice::Instance().IsAudible());
    AudioSystem::Current().SetOutput(nullptr);
    EXPECT_FALSE(AudioSystem::Current().IsAudible());
    auto& source = Source("Sounds/tone_a4");
    source.Play();
    world.Step(3, 0.1f);
    EXPECT_NEAR(source.Time(), 0.3f, 1e-4);
    world.Step(2, 0.1f);
    EXPECT_TRUE(source.IsFinished());
}

}  // namespace
}  // namespace audio_test
