/*
 * Tests which variant an item picks, when the manager refuses a play, and how volume, pause and
 * stop spread over categories, parents and music. The pick tests use bare items and a seeded
 * random generator; the others fill the fixture's Effects category and play items by name. A
 * refused play returns null, so tests check the returned pointer along with the log, the started
 * clips or the playing objects. Tests that depend on time start the library clock first, because
 * throttling counts from there, and use looping items where a sound must last until something
 * stops it.
 */
#include "ObsoleteSoundFixture.h"
#include "audio/Obsolete/SoundUtility.h"

namespace obsoletesound {
namespace {

using Mode = SoundPickSubItemMode;

// Variants are matched by pointer, as those in one item can be otherwise identical. A variant that
// does not belong to the item gives -1.
int IndexOf(const SoundItem& item, const std::shared_ptr<SoundSubItem>& sub) {
    for (size_t i = 0; i < item.subItems.size(); ++i)
        if (item.subItems[i] == sub) return static_cast<int>(i);
    return -1;
}

// The variant indices of `draws` picks (-1 for a pick of none).
std::vector<int> Draw(SoundItem& item, int draws) {
    std::vector<int> out;
    for (int i = 0; i < draws; ++i) {
        const auto chosen = item.ChooseSubItems();
        // Only the first chosen variant is recorded, which is enough because no row in the table
        // below uses Simultaneously.
        out.push_back(chosen.empty() ? -1 : IndexOf(item, chosen.front()));
    }
    return out;
}

std::shared_ptr<SoundItem> ItemOf(Mode mode, const std::vector<float>& probabilities) {
    auto item = std::make_shared<SoundItem>();
    item->SubItemPickMode = mode;
    for (float p : probabilities) {
        auto sub = std::make_shared<SoundSubItem>();
        sub->Probability = p;
        item->subItems.push_back(sub);
    }
    // The variants and their probabilities are in place by now, so Initialize sees the complete
    // list.
    item->Initialize(item);
    return item;
}

TEST(ObsoleteSoundPicks, EachModeChoosesItsVariants) {
    // A fixed seed makes the draws repeatable, so the statistical bounds below give the same
    // result on each run.
    engine::Random::InitState(7);
    struct Row {
        const char* what;
        Mode mode;
        std::vector<float> probabilities;
        int draws;
        // Some modes give an exact sequence and others only a distribution, so a row brings its
        // own check.
        std::function<void(const std::vector<int>&)> check;
    };
    const std::vector<Row> rows = {
        {"RandomNotSameTwice never repeats",
         Mode::RandomNotSameTwice,
         {1, 1, 1},
         1000,
         [](const std::vector<int>& picks) {
             std::vector<int> seen(3, 0);
             for (size_t i = 0; i < picks.size(); ++i) {
                 // Has to come before the count: a pick of none is -1 and would index outside the
                 // vector.
                 ASSERT_GE(picks[i], 0);
                 ++seen[picks[i]];
                 if (i > 0) {
                     ASSERT_NE(picks[i], picks[i - 1]) << "draw " << i;
                 }
             }
             // An even split of 1000 draws is about 333 each, so 250 leaves a wide margin and
             // still catches a neglected variant.
             for (int count : seen) EXPECT_GT(count, 250);
         }},
        {"Random follows the probabilities",
         Mode::Random,
         {1, 3},
         2000,
         [](const std::vector<int>& picks) {
             const auto second = std::count(picks.begin(), picks.end(), 1);
             // Weights 1 and 3 give the second variant 3 / 4 of the draws. Over 2000 draws the
             // standard deviation is about 0.01, so the tolerance is roughly four of them.
             EXPECT_NEAR(static_cast<double>(second) / picks.size(), 0.75, 0.04);
         }},
        {"Sequence wraps",
         Mode::Sequence,
         {1, 1, 1},
         4,
         [](const std::vector<int>& picks) {
             EXPECT_EQ(picks, (std::vector<int>{0, 1, 2, 0}));
         }},
        {"Disabled picks none",
         Mode::Disabled,
         {1, 1, 1},
         3,
         [](const std::vector<int>& picks) {
             EXPECT_EQ(picks, (std::vector<int>{-1, -1, -1}));
         }},
        {"one variant under Disabled",
         Mode::Disabled,
         {1},
         3,
         [](const std::vector<int>& picks) {
             // A lone variant is picked whatever the mode says, so Disabled silences only items
             // with several variants.
             EXPECT_EQ(picks, (std::vector<int>{0, 0, 0}));
         }},
        {"one variant under RandomNotSameTwice",
         Mode::RandomNotSameTwice,
         {1},
         3,
         [](const std::vector<int>& picks) {
             // Ruling out the previous pick would leave nothing to choose from here, so a single
             // variant is allowed to repeat.
             EXPECT_EQ(picks, (std::vector<int>{0, 0, 0}));
         }},
        {"one variant under Sequence",
         Mode::Sequence,
         {1},
         3,
         [](const std::vector<int>& picks) {
             EXPECT_EQ(picks, (std::vector<int>{0, 0, 0}));
         }},
        {"no positive probability draws evenly",
         Mode::Random,
         {0, 0},
         400,
         [](const std::vector<int>& picks) {
             // With a probability sum of 0 there is nothing to weigh by, so the draw falls back to
             // equal chances: about 200 of 400, with bounds 80 to either side.
             const auto first = std::count(picks.begin(), picks.end(), 0);
             EXPECT_GT(first, 120);
             EXPECT_LT(first, 280);
         }},
    };
    engine::CaptureLog log;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The previous pick and the sequence position belong to the item, so a new one per row
        // starts without history.
        auto item = ItemOf(row.mode, row.probabilities);
        row.check(Draw(*item, row.draws));
    }
}

TEST(ObsoleteSoundPicks, PitchShiftsBySemitones) {
    using Modules::Obsolete::Sound::SoundUtility;
    EXPECT_FLOAT_EQ(SoundUtility::TransformPitch(12.f), 2.f);
    EXPECT_FLOAT_EQ(SoundUtility::TransformPitch(-12.f), 0.5f);
    EXPECT_FLOAT_EQ(SoundUtility::TransformPitch(0.f), 1.f);
    // The factor is 2 to the power of semitones / 12, so 7 semitones give about 1.4983.
    EXPECT_NEAR(SoundUtility::TransformPitch(7.f), 1.4983f, 1e-4);
}

using ObsoleteSoundsManager = ObsoleteSoundTest;

TEST_F(ObsoleteSoundsManager, SimultaneouslyStartsEveryVariantInOneFrame) {
    AddItem("chord", {"Sounds/tone_a4", "Sounds/tone_e5", "Sounds/click"}, Mode::Simultaneously);
    StartClock();
    ASSERT_NE(Manager().Play("chord", engine::Vector3::Zero()), nullptr);
    // Play returns a single object even though three have started, so the others are found by the
    // item's name.
    EXPECT_EQ(Playing("chord").size(), 3u);
    EXPECT_EQ(output->StartedClips(), (std::vector<std::string>{"tone_a4", "tone_e5", "click"}));
}

TEST_F(ObsoleteSoundsManager, SimultaneouslyWithADelaySpacesTheVariantsAndSkipsADestroyedParent) {
    auto item = AddItem("chord", {"Sounds/tone_a4", "Sounds/tone_e5", "Sounds/tone_a4"}, Mode::Simultaneously);
    // The variants are due at 0, 0.1 and 0.2 s. The checks see one at the start and two at 0.12 s;
    // the holder goes before the third is due.
    item->delayBetweenSubItemsInSequence = 0.1f;
    StartClock();
    auto& holder = engine::scene::SceneObject::Create("Holder");
    Manager().Play("chord", engine::Vector3::Zero(), &holder.GetTransform());
    EXPECT_EQ(output->StartedClips().size(), 1u);
    world.Advance(0.12);
    EXPECT_EQ(output->StartedClips().size(), 2u);
    // Immediate destruction removes the parent before the clock moves on, so the third start is
    // certain to find it missing.
    engine::scene::DestroyImmediate(&holder);
    world.Advance(0.2);
    EXPECT_EQ(output->StartedClips().size(), 2u) << "the third variant's parent is gone";
}

TEST_F(ObsoleteSoundsManager, ASecondPlayWithinTheMinimumIntervalIsDropped) {
    AddItem("tick", {"Sounds/tone_a4"});
    StartClock();
    EXPECT_NE(Manager().Play("tick", engine::Vector3::Zero()), nullptr);
    world.Advance(0.03, 0.01f);
    EXPECT_EQ(Manager().Play("tick", engine::Vector3::Zero()), nullptr);
    world.Advance(0.03, 0.01f);
    // This comes 0.06 s after the first play but only 0.03 s after the refused one, so a refused
    // play does not restart the interval.
    EXPECT_NE(Manager().Play("tick", engine::Vector3::Zero()), nullptr);
}

TEST_F(ObsoleteSoundsManager, TheInstanceCapStopsTheOldestOrSkips) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipping" : "stopping the oldest");
        // Each pass uses its own name, because the item from the first pass stays in the category.
        const std::string name = skip ? "capped_skip" : "capped";
        auto item = AddItem(name, {"Sounds/tone_e5"});
        item->MaxInstanceCount = 2;
        item->SkipWhenExeeded = skip;
        item->Loop = SoundLoopMode::LoopSubitem;
        StartClock();
        const engine::Ref<SoundObject> first = Manager().Play(name, engine::Vector3::Zero());
        // The gap clears the minimum interval between plays and gives the sounds distinct ages,
        // which decide the one to stop.
        world.Advance(0.1);
        const engine::Ref<SoundObject> second = Manager().Play(name, engine::Vector3::Zero());
        world.Advance(0.1);
        const engine::Ref<SoundObject> third = Manager().Play(name, engine::Vector3::Zero());
        ASSERT_TRUE(first && second);
        // `skip` doubles as the expected value. When skipping, the third play returns null and the
        // first goes on; otherwise the third starts and the first is stopped. Two objects are
        // playing either way.
        EXPECT_EQ(third.Get() == nullptr, skip);
        EXPECT_EQ(first->IsPlaying(), skip) << "the oldest gives way unless the item skips";
        EXPECT_TRUE(second->IsPlaying()) << "never the newest";
        EXPECT_EQ(Manager().GetPlayingAudioObjects(name, false).size(), 2u);
        // Clears the sounds of this pass before the next one starts.
        Manager().StopAllSounds(0.f);
        world.Step();
    }
}

TEST_F(ObsoleteSoundsManager, UnknownItemsAndMissingTemplatesPlayNothing) {
    auto streaming = AddStreamingItem("far", "Sounds/legacy_chime.ogg");
    AddItem("near", {"Sounds/tone_a4"});
    // The blueprint is chosen by the kind of clip, so removing this one affects ordinary clips;
    // the streaming one is removed separately below.
    Manager().SimpleSoundBlueprint.Reset();
    EXPECT_EQ(Manager().Play("near", engine::Vector3::Zero()), nullptr);
    EXPECT_TRUE(log->Contains("missing blueprint for sound : Effects/near   with type : Clip"));
    Manager().StreamingSoundBlueprint.Reset();
    EXPECT_EQ(Manager().Play("far", engine::Vector3::Zero()), nullptr);
    EXPECT_TRUE(log->Contains("missing blueprint for sound : Effects/far   with type : StreamingClip"));
    EXPECT_TRUE(log->Contains("Assets/StreamingAssets/Sounds/legacy_chime.ogg")) << "the clip's path follows";
    EXPECT_EQ(Manager().Play("nothing", engine::Vector3::Zero()), nullptr);
    EXPECT_TRUE(log->Contains("Audio item with name 'nothing' does not exist"));
    EXPECT_FALSE(Manager().Stop("nothing", 0.f));
    // A refused play must not leave a half-built object behind.
    EXPECT_TRUE(SoundObject::LiveObjects().empty());
}

TEST_F(ObsoleteSoundsManager, ADuplicateItemNameKeepsTheFirst) {
    auto first = AddItem("same", {"Sounds/tone_a4"});
    AddItem("same", {"Sounds/tone_e5"});
    // Both items are already in the category when this line first creates the manager. The lookup
    // returns the first, and the log names both the item and its category.
    EXPECT_EQ(Manager().GetAudioItem("same"), first);
    EXPECT_TRUE(log->Contains("'same'"));
    EXPECT_TRUE(log->Contains("'Effects'"));
}

TEST_F(ObsoleteSoundsManager, WithoutAListenerThePositionlessPlaysWarn) {
    AddItem("tick", {"Sounds/tone_a4"});
    // Without a position, a play is placed relative to the listener, so it has nowhere to go when
    // there is none.
    EXPECT_EQ(Manager().Play("tick"), nullptr);
    EXPECT_EQ(Manager().PlayMusic("tick"), nullptr);
    EXPECT_TRUE(log->Contains("No AudioListener found in the scene"));
    auto& camera = engine::scene::SceneObject::Create("Camera");
    camera.AddComponent<engine::audio::AudioListener>();
    camera.GetTransform().SetPosition({1.f, 2.f, 3.f});
    // No frame has passed since the two refused plays, so they did not start the throttle for this
    // item.
    SoundObject* played = Manager().Play("tick");
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->GetTransform().Position(), (engine::Vector3{1.f, 2.f, 4.f})) << "one step along its forward";
}

TEST_F(ObsoleteSoundsManager, VolumesMultiplyThroughCategoriesAndTheMainVolume) {
    auto parent = std::make_shared<SoundsCategory>();
    parent->Name = "All";
    parent->volume = 0.5f;
    // Categories refer to their parent by name, so the link can be set before the parent is added
    // to the manager.
    effects->parentCategoryName = "All";
    Manager().AudioCategories.push_back(parent);
    auto item = AddItem("tick", {"Sounds/tone_e5"});
    item->Volume = 0.8f;
    item->Loop = SoundLoopMode::LoopSubitem;
    item->subItems[0]->Volume = 0.5f;
    StartClock();
    SoundObject* object = Manager().Play("tick", engine::Vector3::Zero());
    ASSERT_NE(object, nullptr);
    // Item 0.8 times Effects 1 times All 0.5 is 0.4. The variant's own 0.5 is applied only at the
    // source, which gives 0.2 there.
    EXPECT_FLOAT_EQ(object->masterVolume, 0.4f);
    EXPECT_FLOAT_EQ(SourceOf(object)->Volume(), 0.2f);
    Manager().SetCategoryVolume("All", 0.25f);
    world.Step();
    // With All at 0.25, the chain is 0.8 * 0.25 = 0.2.
    EXPECT_FLOAT_EQ(object->masterVolume, 0.2f) << "the per-frame step multiplies the chain again";
    Manager().SetVolume(0.5f);
    // For the rest of this frame the object holds the bare main volume, without item or category.
    EXPECT_FLOAT_EQ(object->masterVolume, 0.5f) << "copied at once";
    world.Step();
    // The next step rebuilds the product: 0.8 * 0.25 * 0.5 = 0.1.
    EXPECT_FLOAT_EQ(object->masterVolume, 0.1f);
    EXPECT_FLOAT_EQ(Manager().GetCategoryVolume("none"), 0.f);
    EXPECT_TRUE(log->Contains("No audio category with name none"));

    parent->parentCategoryName = "Effects";  // a loop in the authored chain
    // All and Effects now name each other as parent. The walk stops when it comes round again,
    // after Effects 1 times All 0.25; the main volume of 0.5 is not part of this total.
    EXPECT_FLOAT_EQ(effects->VolumeTotal(), 0.25f);
    EXPECT_TRUE(log->Contains("loops"));
}

TEST_F(ObsoleteSoundsManager, ZeroVolumePlaysNothingUnlessAllowed) {
    auto item = AddItem("mute", {"Sounds/tone_a4"});
    item->Volume = 0.f;
    // Turns the throttle off, so the second play depends on the zero-volume flag alone.
    item->MinTimeBetweenPlays = 0.f;
    EXPECT_EQ(Manager().Play("mute", engine::Vector3::Zero()), nullptr);
    Manager().PlayWithZeroVolume = true;
    EXPECT_NE(Manager().Play("mute", engine::Vector3::Zero()), nullptr);
}

TEST_F(ObsoleteSoundsManager, PausesByCategoryGloballyAndWhileAudioIsDisabled) {
    auto music = std::make_shared<SoundsCategory>();
    music->Name = "Music";
    Manager().AudioCategories.push_back(music);
    auto child = std::make_shared<SoundsCategory>();
    child->Name = "Jingles";
    // Makes Jingles a child of Music, so pausing Music has to reach a sound that is not directly
    // in it.
    child->parentCategoryName = "Music";
    Manager().AudioCategories.push_back(child);
    auto jingle = std::make_shared<SoundItem>();
    jingle->Name = "jingle";
    jingle->Loop = SoundLoopMode::LoopSubitem;
    jingle->subItems.push_back(std::make_shared<SoundSubItem>());
    jingle->subItems[0]->SetClip(engine::audio::AudioClip::Load("Sounds/tone_e5"));
    child->AudioItems.push_back(jingle);
    AddItem("tick", {"Sounds/tone_e5"})->Loop = SoundLoopMode::LoopSubitem;
    StartClock();
    const engine::Ref<SoundObject> a = Manager().Play("jingle", engine::Vector3::Zero());
    const engine::Ref<SoundObject> b = Manager().Play("tick", engine::Vector3::Zero());
    // The second argument names the pause source, and the same name is needed later to lift it.
    Manager().PauseCategory("Music", "menu");
    world.Step(2);
    EXPECT_TRUE(a->IsPaused()) << "a sub-category belongs to its parent";
    EXPECT_FALSE(b->IsPaused());

    Manager().SetDisableAudio(true);
    world.Step(2);
    EXPECT_TRUE(b->IsPaused());
    EXPECT_EQ(Manager().Play("tick", engine::Vector3::Zero()), nullptr);
    // Lifts only the pause that came from disabling audio, so the tick resumes while the jingle is
    // still held by "menu".
    Manager().SetDisableAudio(false);
    world.Step(2);
    EXPECT_FALSE(b->IsPaused());
    EXPECT_TRUE(a->IsPaused()) << "its own pause source is still there";
    // The pause was given for one category but is lifted through the global call, so both share
    // the same source names.
    Manager().PauseAllSounds(false, "menu");
    world.Step(2);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(SourceOf(a.Get())->IsPlaying());
}

TEST_F(ObsoleteSoundsManager, StopsByItemAndParentAndPausesWithTheApplication) {
    auto item = AddItem("hum", {"Sounds/tone_e5"});
    item->Loop = SoundLoopMode::LoopSubitem;
    // The plays below follow each other without a frame between them, which the throttle would
    // refuse.
    item->MinTimeBetweenPlays = 0.f;
    StartClock();
    auto& holder = engine::scene::SceneObject::Create("Holder");
    const engine::Ref<SoundObject> loose = Manager().Play("hum", engine::Vector3::Zero());
    const engine::Ref<SoundObject> held = Manager().Play("hum", engine::Vector3::Zero(), &holder.GetTransform());
    world.Runtime().SetPaused(true);
    world.Step(2);
    EXPECT_TRUE(loose->IsPaused());
    EXPECT_FALSE(Manager().Stop("hum", 0.f)) << "paused objects are not playing ones";
    world.Runtime().SetPaused(false);
    world.Step(2);
    EXPECT_TRUE(Manager().IsPlaying("hum"));
    // The overload with a parent stops only the sounds below that transform, so the one started
    // without a parent goes on.
    EXPECT_TRUE(Manager().Stop("hum", &holder.GetTransform(), 0.f));
    EXPECT_FALSE(held->IsPlaying());
    EXPECT_TRUE(loose->IsPlaying()) << "only the objects under that parent";
    // Attached to the holder and not to the manager, this object outlives the manager's
    // destruction, but it must be stopped all the same.
    const engine::Ref<SoundObject> elsewhere = Manager().Play("hum", engine::Vector3::Zero(), &holder.GetTransform());
    engine::scene::DestroyImmediate(&Manager().GetSceneObject());
    EXPECT_FALSE(loose) << "destroyed with the manager";
    ASSERT_TRUE(elsewhere);
    EXPECT_FALSE(elsewhere->IsPlaying()) << "a manager going away stops every sound";
    // Checks the output as well as the objects, so no voice is left sounding once its owner is
    // gone.
    EXPECT_EQ(output->SoundingCount(), 0u);
}

TEST_F(ObsoleteSoundsManager, MusicIsOneTrackThatPausesResumesAndStops) {
    auto& camera = engine::scene::SceneObject::Create("Camera");
    // PlayMusic is called without a position and would return null if the scene had no listener.
    camera.AddComponent<engine::audio::AudioListener>();
    auto theme = AddItem("theme", {"Sounds/tone_e5"});
    theme->Loop = SoundLoopMode::LoopSubitem;
    // Lets the same track be started again right after the first without being throttled.
    theme->MinTimeBetweenPlays = 0.f;
    StartClock();
    const engine::Ref<SoundObject> first = Manager().PlayMusic("theme");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsMusic);
    EXPECT_FALSE(Manager().UnpauseMusic(0.f)) << "not paused";
    EXPECT_TRUE(Manager().PauseMusic(0.f));
    world.Step(2);
    EXPECT_TRUE(Manager().IsMusicPaused());
    EXPECT_TRUE(Manager().UnpauseMusic(0.f));
    world.Step(2);
    EXPECT_FALSE(Manager().IsMusicPaused());
    const engine::Ref<SoundObject> second = Manager().PlayMusic("theme");
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->IsStopped() || !first) << "the previous track is stopped";
    EXPECT_EQ(Manager().GetCurrentMusic(), second.Get());
    EXPECT_TRUE(Manager().StopMusic(0.f));
    // The first stop already cleared the current track, so a second one has nothing to act on and
    // reports false.
    EXPECT_FALSE(Manager().StopMusic(0.f));
    EXPECT_EQ(Manager().GetCurrentMusic(), nullptr);
}

}  // namespace
}  // namespace obsoletesound
