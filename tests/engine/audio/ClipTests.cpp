/*
 * Checks how sound clips get from bytes to playable samples, and how sources advance on the engine
 * clock. A clip first takes its format and, where stated, its length from the file header; the
 * samples are decoded only when asked for. Bad bytes can therefore fail at two points: at once,
 * when the header is unusable, or later, when decoding fails behind a good header. Asynchronous
 * loads report failure through their task during a world step. Several tests build or damage file
 * bytes themselves to reach one of these points.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AudioTestSupport.h"
#include "engine/audio/detail/ClipHeader.h"
#include "engine/audio/detail/MixerDevice.h"
#include "engine/content/ContentManager.h"
#include "engine/content/ContentPaths.h"

namespace audio_test {
namespace {

// The length is in seconds and the frequency in frames per second, so their product is the
// expected frame count.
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
        // Samples are counted per channel: the stereo clip of 1 s has 44100, not 88200. The
        // allowance is the same 0.002 s as for the length, turned into frames.
        EXPECT_NEAR(clip->Samples(), c.length * c.frequency, c.frequency * 0.002);
        EXPECT_EQ(AudioClip::Load(c.path), clip) << "clips are shared assets";
    }
}

TEST_F(AudioTest, BytesThatAreNotAudioAreRefused) {
    // The RIFF and WAVE marks are there but no usable chunk follows, so recognising the marks
    // alone is not enough to accept a file.
    const std::vector<uint8_t> junk = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 1, 2, 3};
    EXPECT_THROW(AudioClip::FromBytes("junk", junk), engine::FormatException);
    EXPECT_THROW(AudioClip::FromBytes("empty", {}), engine::FormatException);
    engine::CaptureLog log;
    // A file that is not there gives null, whereas bytes that cannot be read as audio throw.
    EXPECT_EQ(AudioClip::Load("Sounds/no_such_sound"), nullptr);
}

TEST_F(AudioTest, AsyncLoadReadsLoadingThenCompletesInTheFrameLoop) {
    // The clip object exists at once, in the loading state, and the finished task hands back that
    // same object. Callers may keep it before the load is done.
    auto load = AudioClip::LoadAsync("Sounds/tone_a4");
    EXPECT_EQ(load.clip->LoadState(), AudioDataLoadState::Loading);
    EXPECT_FALSE(load.task.IsCompleted());
    world.Step();
    ASSERT_TRUE(load.task.IsCompletedSuccessfully());
    EXPECT_EQ(load.task.Result(), load.clip);
    EXPECT_TRUE(load.clip->IsLoaded());
    EXPECT_NEAR(load.clip->Length(), 0.5, 0.002);
}

// Reads the whole file unchanged; stream buffer iterators do not skip whitespace bytes. A file
// that cannot be opened gives an empty vector.
std::vector<uint8_t> ContentBytes(const char* file) {
    std::ifstream in(std::filesystem::path(engine::content::ContentPaths::Root()) / "Sounds" / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(AudioTest, ClipsDecodeWhenFirstAskedForSamplesWithTheLengthTheHeaderGave) {
    for (const char* file : {"tone_a4.wav", "click.wav", "tone_e5.ogg"}) {
        SCOPED_TRACE(file);
        auto clip = AudioClip::FromBytes(file, ContentBytes(file));
        EXPECT_TRUE(clip->IsLoaded());
        EXPECT_FALSE(clip->IsDecoded()) << "loading leaves decoding to the first play";
        // Taken before the samples are requested, so this is the header's figure. The exact
        // comparison below shows that decoding does not replace it.
        const double length = clip->Length();
        ASSERT_NE(clip->Pcm(), nullptr);
        EXPECT_TRUE(clip->IsDecoded());
        EXPECT_EQ(clip->Length(), length) << "decoding does not change what callers read";
        // Decoded samples are at the mixer's rate, not the clip's own, so the frames are divided
        // by the mixer's rate to get seconds.
        EXPECT_NEAR(static_cast<double>(clip->Pcm()->Frames()) / detail::MixerDevice::kFrequency, length, 0.001);
    }
}

TEST_F(AudioTest, ASourceRunsOnTheEngineClockWithoutDecodingItsClip) {
    auto& source = Source("");
    auto clip = AudioClip::FromBytes("tone_a4", ContentBytes("tone_a4.wav"));
    source.SetClip(clip);
    source.Play();
    world.Step(3, 0.1f);
    EXPECT_NEAR(source.Time(), 0.3f, 1e-4);
    // Together the steps make 0.5 s, the length of the clip, so the source ends by the clock
    // alone.
    world.Step(2, 0.1f);
    EXPECT_TRUE(source.IsFinished());
    EXPECT_FALSE(clip->IsDecoded()) << "the recording output never reads samples";
}

// A RIFF/WAVE file of `dataBytes` declared bytes, `present` of them there.
std::vector<uint8_t> Wav(uint16_t encoding, uint16_t channels, uint32_t rate, uint32_t dataBytes, uint32_t present) {
    std::vector<uint8_t> b;
    auto text = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    // Writes the low byte first, as RIFF requires: 400 in two bytes becomes 0x90, 0x01.
    auto le = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // Samples are 16 bits, so a frame takes 2 bytes per channel: 2 for mono, 4 for stereo.
    const uint16_t blockAlign = static_cast<uint16_t>(channels * 2);
    // The RIFF size leaves out its own 8 bytes. The 36 are 4 for WAVE, 24 for the format chunk
    // with its header, and 8 for the data chunk's header.
    text("RIFF"), le(36 + dataBytes, 4), text("WAVE");
    text("fmt "), le(16, 4), le(encoding, 2), le(channels, 2), le(rate, 4), le(rate * blockAlign, 4);
    le(blockAlign, 2), le(16, 2);
    text("data"), le(dataBytes, 4);
    b.resize(b.size() + present, 0);
    return b;
}

TEST_F(AudioTest, TheHeaderGivesTheLengthOnlyWhenItStatesIt) {
    const std::vector<uint8_t> ogg = ContentBytes("tone_e5.ogg");
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        // -1 means that the format is known but the length is not. For PCM the bytes really there
        // count: 400 / 4 = 100 stereo frames, and the cut file gives 100 / 2 = 50 rather than the
        // declared 200.
        int64_t frames;
    } cases[] = {
        {"PCM, stereo", Wav(1, 2, 22050, 400, 400), 100},
        {"PCM, data cut short", Wav(1, 1, 22050, 400, 100), 50},
        {"ADPCM: only decoding knows", Wav(2, 1, 22050, 400, 400), -1},
        {"Ogg", ogg, 44100},
        {"Ogg without its last page", std::vector<uint8_t>(ogg.begin(), ogg.end() - 10), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto format = detail::ReadClipFormat(c.bytes);
        ASSERT_TRUE(format.has_value());
        EXPECT_EQ(format->frames, c.frames);
    }
}

TEST_F(AudioTest, BytesThatDoNotDecodeBehindAGoodHeaderAreLoggedOnceAndPlayNothing) {
    engine::CaptureLog log;
    std::vector<uint8_t> bytes = ContentBytes("tone_e5.ogg");
    // The first page (the identification header) and the last (the length) stay; the codec setup goes.
    size_t firstPage = 27 + bytes[26], lastPage = bytes.size() - 4;
    for (size_t i = 0; i < bytes[26]; ++i) firstPage += bytes[27 + i];
    while (std::memcmp(&bytes[lastPage], "OggS", 4) != 0) --lastPage;
    // The bytes are zeroed, not removed, so both kept pages stay at their offsets.
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(firstPage),
              bytes.begin() + static_cast<std::ptrdiff_t>(lastPage), 0);
    // Confirms that the damage is invisible to the header reader. The failure below then comes
    // from decoding and not from creating the clip.
    ASSERT_EQ(detail::ReadClipFormat(bytes)->frames, 44100);
    auto clip = AudioClip::FromBytes("scrambled", bytes);
    EXPECT_EQ(clip->Pcm(), nullptr);
    // The second request must return null again without another log entry, so a clip that failed
    // is not reported at each play.
    EXPECT_EQ(clip->Pcm(), nullptr);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log->Contains("scrambled"));
}

// A content root of its own with one damaged sound file.
class DamagedContent {
public:
    // The old root is saved before the body replaces it, so the destructor can put it back.
    DamagedContent() : oldRoot_(engine::content::ContentPaths::Root()) {
        // The process id keeps test processes running at the same time out of each other's
        // directories.
        root_ = std::filesystem::temp_directory_path() / ("audio-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Sounds");
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before anything loads it.
        std::ofstream(root_ / "Sounds" / "broken.ogg") << "OggS but nothing after it";
        engine::content::ContentPaths::SetRoot(root_.string());
    }
    ~DamagedContent() {
        // The root is restored first, so it never points at a deleted directory.
        engine::content::ContentPaths::SetRoot(oldRoot_);
        std::filesystem::remove_all(root_);
    }

private:
    std::string oldRoot_;
    std::filesystem::path root_;
};

TEST_F(AudioTest, AsyncLoadOfAMissingOrDamagedFileFailsItsTask) {
    engine::CaptureLog log;
    // As a local object it restores the content root even when a failed assertion leaves the test
    // early.
    DamagedContent content;
    const std::pair<const char*, const char*> cases[] = {
        {"Sounds/missing", "The audio clip 'Sounds/missing' was not found."},
        {"Sounds/broken", "The audio clip 'Sounds/broken' could not be decoded."},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        auto load = AudioClip::LoadAsync(path);
        // The failure belongs to the task. An exception escaping from the step would break the
        // frame loop for everything else in it.
        EXPECT_NO_THROW(world.Step());
        ASSERT_TRUE(load.task.IsFaulted());
        EXPECT_EQ(load.clip->LoadState(), AudioDataLoadState::Failed);
        try {
            // The task's stored exception is thrown again to read its type and text. Any other
            // type passes the handler and fails the test.
            std::rethrow_exception(load.task.Exception());
        } catch (const AudioClipLoadException& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    EXPECT_TRUE(log->Contains("Sounds/broken.ogg")) << "the decoder's reason is logged with the file";
}

TEST_F(AudioTest, TheDummyDriverGivesTheNullOutputThatStillAdvancesSources) {
    // The driver comes from the environment variable that the support header sets during static
    // initialisation, before the mixer device is first used.
    EXPECT_EQ(detail::MixerDevice::Instance().DriverName(), "dummy");
    EXPECT_FALSE(detail::MixerDevice::Instance().IsAudible());
    // Null removes the recording output the fixture installed. The source must still reach 0.3 s
    // and finish at 0.5 s, so its progress does not depend on an audible output.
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
