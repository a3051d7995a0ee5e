/*
 * Drives streaming sounds through the obsolete sound manager, from the Play call to the return of
 * the object to its pool. A sound whose clip is still loading waits paused while the streaming
 * buffer loads the file over later world steps; the answer then starts the sound, or ends it when
 * no clip came. The buffer joins requests for a clip already loading, keeps loaded clips with
 * their size and last use, and drops idle ones past a budget. Since loads need steps to finish,
 * the tests pump the world with StepUntil before they look at results.
 */
#include <unistd.h>

#include <filesystem>

#include "ObsoleteSoundFixture.h"
#include "audio/Obsolete/ZorvSoundsSettings.h"
#include "engine/core/base/Time.h"
#include "engine/platform/files/Files.h"

namespace obsoletesound {
namespace {

namespace fs = std::filesystem;
using engine::audio::AudioClip;
using engine::platform::Files;
using Modules::Obsolete::Sound::ZorvSoundsSettings;

const std::string kChime = "Sounds/legacy_chime.ogg";

using ObsoleteStreaming = ObsoleteSoundTest;

TEST_F(ObsoleteStreaming, PlaysAnOggClipOfTheStreamingAssets) {
    AddStreamingItem("chime", kChime);
    StartClock();
    const engine::Ref<SoundObject> sound = Manager().Play("chime", engine::Vector3::Zero());
    ASSERT_TRUE(sound);
    auto* streaming = dynamic_cast<StreamingSoundObject*>(sound.Get());
    ASSERT_NE(streaming, nullptr);
    EXPECT_TRUE(streaming->waitForLoading);
    EXPECT_TRUE(sound->IsPaused()) << "it waits paused for its clip";
    // Play returns before the clip has arrived, so the world is stepped until the output reports a
    // start. The assertion is fatal because the checks after it read the cached clip.
    ASSERT_TRUE(StepUntil([&] { return !output->StartedClips().empty(); }));
    EXPECT_EQ(output->StartedClips(), (std::vector<std::string>{"legacy_chime"}));
    EXPECT_FALSE(streaming->waitForLoading);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(Manager().GetUsedAudioClipNames(), (std::vector<std::string>{"legacy_chime"}));
    const auto& cached = Manager().streamingAudioBuffer->CachedClips();
    ASSERT_EQ(cached.count("legacy_chime"), 1u);
    // The expected size comes from the file on disk, not from the decoded samples: a file of 10000
    // bytes would count as 0.0097.
    const float bytes = static_cast<float>(fs::file_size(Files::StreamingAssetsPath() + "/" + kChime));
    EXPECT_FLOAT_EQ(cached.at("legacy_chime").MemorySize, bytes * 9.7e-07f);
    EXPECT_NEAR(cached.at("legacy_chime").Clip->Length(), 0.3f, 0.02f);

    bool told = false;
    sound->onStopCallback = [&] { told = true; };
    // 0.4 s is beyond the clip's 0.3 s even with the 0.02 s tolerance allowed above, so the end
    // must have been handled by now.
    world.Advance(0.4);
    EXPECT_FALSE(sound->IsPlaying()) << "the 0.3 s clip has ended";
    EXPECT_TRUE(told);
    EXPECT_FALSE(sound->GetSceneObject().ActiveSelf()) << "back in the pool";
}

TEST_F(ObsoleteStreaming, RequestsDuringALoadShareItAndCachedClipsComeAtOnce) {
    Manager();
    StreamingAudioBuffer& buffer = *Manager().streamingAudioBuffer;
    std::vector<std::shared_ptr<AudioClip>> answers;
    const auto record = [&](const std::shared_ptr<AudioClip>& clip) { answers.push_back(clip); };
    const std::string path = StreamingProjectPath(kChime);
    buffer.LoadClip("legacy_chime", path, false, record);
    // Asked for before any step, so the first load is still pending. The differing flag must not
    // cause a second load either.
    buffer.LoadClip("legacy_chime", path, true, record);
    EXPECT_EQ(buffer.LoadingClips(), (std::vector<std::string>{"legacy_chime"})) << "one load";
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    ASSERT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[1], answers[0]) << "the second request gets the same clip";
    EXPECT_TRUE(buffer.LoadingClips().empty());

    world.Advance(1.0);
    // Taken as a copy, because the cached request below overwrites the time in this same entry.
    const float before = buffer.CachedClips().at("legacy_chime").LastLoadTime;
    // No step follows this call, so the third answer can only come from inside LoadClip itself.
    buffer.LoadClip("legacy_chime", path, false, record);
    ASSERT_EQ(answers.size(), 3u) << "handed over at once";
    EXPECT_EQ(answers[2], answers[0]);
    EXPECT_GT(buffer.CachedClips().at("legacy_chime").LastLoadTime, before + 0.9f) << "its time refreshed";
}

TEST_F(ObsoleteStreaming, TwoSoundsOfALoadingClipBothStart) {
    auto item = AddStreamingItem("chime", kChime);
    // The two Play calls below come with no step between them, so the minimum gap is zero to let
    // the second one through.
    item->MinTimeBetweenPlays = 0.f;
    StartClock();
    const engine::Ref<SoundObject> a = Manager().Play("chime", engine::Vector3::Zero());
    const engine::Ref<SoundObject> b = Manager().Play("chime", engine::Vector3::Zero());
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(StepUntil([&] { return output->StartedClips().size() == 2; }));
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying()) << "not left waiting paused for ever";
}

TEST_F(ObsoleteStreaming, AClipThatCannotBeLoadedEndsItsSound) {
    AddStreamingItem("ghost", "Sounds/no_such_clip.ogg");
    // The second way to fail: the path names a text file, which cannot be turned into a clip,
    // while the first names no clip at all.
    AddStreamingItem("text", "Tests/hello.txt");
    StartClock();
    const engine::Ref<SoundObject> ghost = Manager().Play("ghost", engine::Vector3::Zero());
    const engine::Ref<SoundObject> text = Manager().Play("text", engine::Vector3::Zero());
    ASSERT_TRUE(ghost && text);
    // Waits for the pause to end rather than for a started clip, since neither sound will ever
    // start one.
    ASSERT_TRUE(StepUntil([&] { return !ghost->IsPaused() && !text->IsPaused(); }));
    // Leaving the pause is not yet the end of the sound; one more step runs before the object is
    // expected to be inactive.
    world.Step();
    EXPECT_TRUE(log->Contains("Loaded audio clip is null. Name : no_such_clip"));
    EXPECT_TRUE(log->Contains("Loaded audio clip is null. Name : hello"));
    EXPECT_FALSE(ghost->IsPlaying());
    EXPECT_FALSE(ghost->GetSceneObject().ActiveSelf()) << "ended, not waiting";
    EXPECT_TRUE(Manager().streamingAudioBuffer->CachedClips().empty());
    EXPECT_TRUE(Manager().streamingAudioBuffer->LoadingClips().empty()) << "a later request tries again";
    EXPECT_TRUE(output->StartedClips().empty());
}

// A streaming folder of its own holding copies of the chime, so that each clip has its own name.
class ObsoleteStreamingCopies : public ObsoleteSoundTest {
protected:
    // The old path is saved first, because the copies are read from it and the destructor puts it
    // back. The process id in the folder name keeps test processes running side by side apart, and
    // overwriting copes with files left by an earlier run.
    ObsoleteStreamingCopies() : previous(Files::StreamingAssetsPath()) {
        folder = fs::temp_directory_path() / ("obsolete_sound_" + std::to_string(getpid()));
        fs::create_directories(folder / "Clips");
        // Makes eleven files, clip0 to clip10: ten that fit the budget test's buffer and one more
        // to push it over.
        for (int i = 0; i <= 10; ++i)
            fs::copy_file(fs::path(previous) / kChime, folder / "Clips" / (Name(i) + ".ogg"),
                          fs::copy_options::overwrite_existing);
        Files::SetStreamingAssetsPath(folder.string());
        // The copies are identical, so measuring one gives the size of each.
        unit = static_cast<float>(fs::file_size(folder / "Clips" / "clip0.ogg") * 9.7e-07);
    }
    // Restores the shared path before deleting the folder, so that later tests do not look there.
    // The error_code overload keeps a failed delete from throwing out of the destructor.
    ~ObsoleteStreamingCopies() override {
        Files::SetStreamingAssetsPath(previous);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    static std::string Name(int i) { return "clip" + std::to_string(i); }
    static std::string File(int i) { return "Clips/" + Name(i) + ".ogg"; }

    // Turns the callback request into a blocking one by stepping the world until the answer is in.
    // A cached clip answers during LoadClip; a failed load returns null, which callers must check.
    std::shared_ptr<AudioClip> Load(int i) {
        std::shared_ptr<AudioClip> got;
        bool answered = false;
        Manager().streamingAudioBuffer->LoadClip(Name(i), StreamingProjectPath(File(i)), false,
                                                 [&](const std::shared_ptr<AudioClip>& clip) {
                                                     got = clip;
                                                     answered = true;
                                                 });
        EXPECT_TRUE(StepUntil([&] { return answered; })) << Name(i);
        return got;
    }

    std::string previous;
    fs::path folder;
    float unit = 0.f;  // one clip's size in the buffer's megabytes
};

TEST_F(ObsoleteStreamingCopies, ALoadThatArrivesAfterItsObjectWasReusedIsIgnored) {
    AddStreamingItem("first", File(0));
    AddStreamingItem("second", File(1));
    StartClock();
    const engine::Ref<SoundObject> sound = Manager().Play("first", engine::Vector3::Zero());
    sound->Stop(0.f);  // before its clip arrives: it ends at once and goes back to the pool
    world.Step();
    ASSERT_FALSE(sound->GetSceneObject().ActiveSelf());
    const engine::Ref<SoundObject> reused = Manager().Play("second", engine::Vector3::Zero());
    // The case depends on this reuse: only then could the late answer for clip0 reach an object
    // that now waits for clip1.
    ASSERT_EQ(reused, sound) << "the pool hands the same object out again";
    ASSERT_TRUE(StepUntil([&] { return !reused->IsPaused(); }));
    world.Step();
    EXPECT_EQ(output->StartedClips(), (std::vector<std::string>{"clip1"}));
    EXPECT_EQ(SourceOf(reused.Get())->Clip()->Name(), "clip1");
    EXPECT_EQ(Manager().streamingAudioBuffer->CachedClips().count("clip0"), 1u) << "the first load still lands";
}

TEST_F(ObsoleteStreamingCopies, PastTheBudgetTheLeastRecentlyUsedIdleClipsGo) {
    // The budget in clips: ten and a half kept, more than five and a half freed by a pass.
    auto settings = ZorvSoundsSettings::Instance();
    settings->maxBufferSize = 10.5f * unit;
    settings->clipsSizeToUnload = 5.5f * unit;
    // The timings at the end of the test are worked out from this default delay, so a changed
    // default stops the test here.
    ASSERT_FLOAT_EQ(settings->delayToUnloadClip, 0.5f);
    for (int i : {0, 1}) {
        auto item = AddStreamingItem(Name(i), File(i));
        // The clip lasts only 0.3 s; looping keeps both sounds in use for the whole test.
        item->Loop = SoundLoopMode::LoopSubitem;
    }
    StartClock();
    const engine::Ref<SoundObject> playing = Manager().Play(Name(0), engine::Vector3::Zero());
    ASSERT_TRUE(StepUntil([&] { return playing->IsPlaying(); }));
    // The gaps between loads give the clips distinct last-use times, so the order of eviction is
    // defined.
    world.Advance(0.1);
    const engine::Ref<SoundObject> paused = Manager().Play(Name(1), engine::Vector3::Zero());
    ASSERT_TRUE(StepUntil([&] { return paused->IsPlaying(); }));
    paused->Pause(true, "menu", 0.f);
    // Holds the clips by index so that IsLoaded can still be asked after the buffer has dropped
    // its entries. Slots 0 and 1 stay null, as those clips are loaded through Play.
    std::vector<std::shared_ptr<AudioClip>> clips(11);
    for (int i = 2; i <= 9; ++i) {
        world.Advance(0.1);
        clips[i] = Load(i);
        ASSERT_NE(clips[i], nullptr);
    }
    StreamingAudioBuffer& buffer = *Manager().streamingAudioBuffer;
    EXPECT_EQ(buffer.CachedClips().size(), 10u) << "ten clips fit";
    world.Advance(0.1);
    Load(2);  // used again: now the most recent
    world.Advance(0.1);
    // The eleventh clip makes 11 units against a budget of 10.5. Oldest first and skipping clip0
    // and clip1, which are in use, the pass takes clip3 to clip8: five would free 5 units, short
    // of 5.5, so a sixth goes and 5 remain.
    clips[10] = Load(10);

    std::vector<std::string> kept;
    for (const auto& [name, item] : buffer.CachedClips()) kept.push_back(name);
    // The names come in string order, which puts clip10 before clip2.
    EXPECT_EQ(kept, (std::vector<std::string>{"clip0", "clip1", "clip10", "clip2", "clip9"}))
        << "six freed, oldest first, never the playing or the paused one";
    // The size falls as soon as clips are picked, although most of the picked clips are still
    // loaded and go one by one below.
    EXPECT_NEAR(buffer.CurrentBufferSize(), 5.f * unit, unit * 0.01f);
    EXPECT_FALSE(buffer.IsBufferUnloadingAssets());

    // Each freed clip goes 0.5 s after the one before: clip3 at once ... clip8 after 2.5 s.
    EXPECT_FALSE(clips[3]->IsLoaded());
    EXPECT_TRUE(clips[4]->IsLoaded());
    // At 0.6 s clip4, due at 0.5 s, is gone and clip5, due at 1.0 s, is not.
    world.Advance(0.6);
    EXPECT_FALSE(clips[4]->IsLoaded());
    EXPECT_TRUE(clips[5]->IsLoaded());
    // Now 2.1 s after the pass, still before clip8's turn at 2.5 s; the next advance reaches 2.6
    // s.
    world.Advance(1.5);
    EXPECT_TRUE(clips[8]->IsLoaded());
    world.Advance(0.5);
    EXPECT_FALSE(clips[8]->IsLoaded());
    EXPECT_TRUE(clips[9]->IsLoaded());
    EXPECT_TRUE(SourceOf(playing.Get())->IsPlaying());
}

}  // namespace
}  // namespace obsoletesound
