// Segment characters built in code: the state walk, the executor's lines and waits, the idle voice,
// the spawner with its goo, and the small helpers.
#include "LevelWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "level/Characters/Character.h"
#include "level/Characters/CharacterHelpers.h"
#include "level/Characters/CharacterSpawner.h"
#include "level/Characters/GooBehaviour.h"
#include "level/Characters/SegmentCharactersState.h"
#include "puzzle/Host/PuzzleHost.h"
#include "services/Data/Characters/CharactersData.h"

namespace LevelTest {
namespace {

using namespace Sprocklet::Characters;
using Sprocklet::Characters::CharacterStates::SegmentCharactersState;
using StateData = CharacterAnimationData::StateData;

// Stands in for the sound service: no line ends by itself, so a test decides when one is over by
// calling its stored callback.
struct FakeSounds : Vexo::Services::ISoundsService {
    bool IsMusicEnabled() const override { return true; }
    void SetIsMusicEnabled(bool) override {}
    bool IsSoundEnabled() const override { return true; }
    void SetIsSoundEnabled(bool) override {}
    // Each call adds one entry to both lists, so an index in one belongs to the same index in the
    // other until a test clears only the played keys.
    AudioHandle Play(const std::string& key, std::function<void()> finish) override {
        played.push_back(key);
        finishes.push_back(std::move(finish));
        return nullptr;
    }
    void Pause(const AudioHandle&) override {}
    void Unpause(const AudioHandle&) override {}
    void Stop(const AudioHandle&) override {}
    void PauseMusic() override {}
    void UnpauseMusic() override {}
    void MuteAll(const std::string&) override {}
    void UnmuteAll(const std::string&) override {}
    std::vector<std::string> played;
    std::vector<std::function<void()>> finishes;
};

// The face records what it is shown.
class FakeFace : public engine::scene::Cloneable<FakeFace>, public ICharacterEmotions {
public:
    // Emotions are appended, so a test sees their order and number and not just the last one.
    void ShowEmotion(EmotionType emotion) override { shown.push_back(emotion); }
    std::vector<EmotionType> shown;
};

ENGINE_REGISTER_TYPE_INLINE(FakeSounds) {
    r.Interface<Vexo::Services::ISoundsService>();
}
ENGINE_REGISTER_TYPE_INLINE(FakeFace) {
    r.Name("LevelTest.FakeFace").Base<engine::scene::Component>().Interface<ICharacterEmotions>();
}

// Builds a state with one trigger, at most one fixed line and the same Happy1 face. The random
// list and the follow-up line keep their defaults; a test that needs them sets those fields on the
// result.
StateData Plays(AnimTrigger trigger, StateSoundKeys sound = StateSoundKeys::None) {
    StateData data;
    data.animTrigger = trigger;
    data.stateSound = sound;
    data.emotionTrigger = EmotionType::Happy1;
    return data;
}

// The fixture wires one spawner and one state object together. Spawn adds characters to the
// spawner's list, and the state object walks that list, so the order of the Spawn calls in a test
// is part of what it checks.
class CharacterTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        // The base set-up comes first, and then the recorder goes into the hub's container as the
        // sound service, so the lines played by the characters end up in the fixture's own list.
        Modules::Trellon::Ioc::AddSingletonService<FakeSounds, Vexo::Services::ISoundsService>(Hub().Container(),
                                                                                               sounds);
        place.spawnPoint = &SceneObject::Create("Place").GetTransform();
        // A fixed seed makes the random choices the same in each run.
        engine::Random::InitState(3);
    }

    // A character template: an animator with a few of the triggers, the trigger runner, a face and
    // a head, playing `data`.
    std::shared_ptr<SceneObject> Template(const std::string& name, std::shared_ptr<CharacterAnimationData> data) {
        // The blueprint is detached from the scene. What the tests look at afterwards is the clone
        // the spawner makes of it, named with a "(Clone)" suffix.
        std::shared_ptr<SceneObject> blueprint = SceneObject::CreateDetached(name);
        auto controllerAsset = std::make_shared<engine::anim::RuntimeAnimatorController>();
        // Only these four triggers exist on the animator. The victory trigger of SuccessfulFinish
        // is not among them, so tests of that state read the recorded state and not the animator.
        for (const char* trigger : {"Plumber_Idle_Hold", "Girl_Idle_01", "Plumber_TookGoffer_00", "Girl_Idle_02"})
            controllerAsset->parameters.push_back({trigger, engine::anim::AnimatorControllerParameterType::Trigger});
        controllerAsset->states.emplace_back().name = "Idle";
        blueprint->AddComponent<engine::anim::Animator>().SetController(controllerAsset);
        auto& runner = blueprint->AddComponent<CharacterAnimationController>();
        auto& face = blueprint->AddComponent<FakeFace>();
        auto& character = blueprint->AddComponent<Character>();
        // These pointers lead to components of the blueprint itself. On a clone they have to lead
        // to the clone's own components: the first test reads the trigger and the emotion from the
        // spawned object, and would find neither if the clone still drove the blueprint.
        character.characterAnimationController = &runner;
        character.characterEmotionController = &face;
        character.headRoot = &blueprint->CreateChild("Head").GetTransform();
        character.statesAnimData = std::move(data);
        return blueprint;
    }
    static std::shared_ptr<CharacterAnimationData> Data(std::vector<std::pair<CharactersState, StateData>> entries) {
        // Keeps just the given states. An empty list is a valid input and gives a character that
        // has nothing to play, not even the LevelStart fallback.
        auto data = std::make_shared<CharacterAnimationData>();
        for (auto& [state, entry] : entries) data->stateDatas.Add(state, entry);
        return data;
    }
    // Returns the character of the spawned clone, not of the template. The scene owns it, so the
    // reference is good only until the object is destroyed by the test or by the spawner.
    Character& Spawn(RoleInLevel role, std::shared_ptr<CharacterAnimationData> data, const std::string& name) {
        SceneObject* object = spawner->SpawnCharacter(role, Template(name, std::move(data)), place);
        return *object->GetComponent<Character>();
    }
    static std::shared_ptr<CharacterAnimationData> Standard() {
        // Each state has its own trigger, so the last trigger of a character tells which state it
        // played. None of them has a sound, and Disgust and AcidOnFinish are left out, which the
        // fallback test relies on.
        return Data({{CharactersState::LevelStart, Plays(AnimTrigger::Plumber_Idle_Hold)},
                     {CharactersState::Idle, Plays(AnimTrigger::Girl_Idle_01)},
                     {CharactersState::HosePickUp, Plays(AnimTrigger::Plumber_TookGoffer_00)},
                     {CharactersState::HoseInHands, Plays(AnimTrigger::Girl_Idle_02)},
                     {CharactersState::SuccessfulFinish, Plays(AnimTrigger::Plumber_Victory_00)}});
    }

    std::shared_ptr<FakeSounds> sounds = std::make_shared<FakeSounds>();
    std::shared_ptr<CharacterSpawner> spawner = std::make_shared<CharacterSpawner>();
    // Takes the spawner in its constructor and so has to be declared after it: members are
    // initialised in the order of declaration.
    SegmentCharactersState state{spawner};
    // The side keeps its default, which looks left; only the spawn point is filled in by the
    // set-up.
    CharacterPlace place;
};

TEST_F(CharacterTest, TheStateWalkStopsAtARepeatOrAFinishedCharacterAndSkipsTheGuard) {
    // The spawn order is the walk order: plumber, girl, guard. The later checks need the plumber
    // in front, because a walk that stops at him must leave the girl untouched.
    Character& plumber = Spawn(RoleInLevel::Plumber, Standard(), "Plumber");
    Character& girl = Spawn(RoleInLevel::Girl, Standard(), "Girl");
    Character& guard = Spawn(RoleInLevel::Security, Standard(), "Guard");
    EXPECT_EQ(spawner->CharacterInfos()[0].character.Get(), &plumber);

    // The walk reaches the plumber and the girl and gives both the Idle trigger. The guard has an
    // Idle entry too, yet gets nothing, so it is his role that keeps him out and not his data.
    state.SetState(CharactersState::Idle, 2.f, nullptr);
    EXPECT_EQ(plumber.LastState(), AnimTrigger::Girl_Idle_01);
    EXPECT_EQ(girl.LastState(), AnimTrigger::Girl_Idle_01);
    EXPECT_EQ(guard.LastState(), AnimTrigger::None);
    EXPECT_TRUE(plumber.GetSceneObject().GetComponent<engine::anim::Animator>()->IsTriggerSet("Girl_Idle_01"));
    EXPECT_EQ(girl.GetSceneObject().GetComponent<FakeFace>()->shown, std::vector{EmotionType::Happy1});

    // Wiping the trigger by hand makes a second play visible. If the next walk played Idle on the
    // girl again, her last trigger would be Girl_Idle_01 and not None.
    girl.SetCharacterAnim(AnimTrigger::None);
    state.SetState(CharactersState::Idle, 2.f, nullptr);  // stops at the plumber, already idle
    EXPECT_EQ(girl.LastState(), AnimTrigger::None);

    state.SetState(CharactersState::SuccessfulFinish, 2.f, nullptr);
    EXPECT_EQ(state.LastState(&girl), CharactersState::SuccessfulFinish);
    state.SetState(CharactersState::LevelStart, 2.f, nullptr);  // the finished plumber stops every later walk
    EXPECT_EQ(state.LastState(&plumber), CharactersState::SuccessfulFinish);
    EXPECT_EQ(state.LastState(&girl), CharactersState::SuccessfulFinish);
    // The guard has no value at all, rather than some default state: being skipped also means that
    // nothing is recorded for him.
    EXPECT_EQ(state.LastState(&guard), std::nullopt);
}

TEST_F(CharacterTest, HoseStatesReachOnlyThePlumberAndTheGirlsIdleVoiceGoesOn) {
    auto girlData = Standard();
    // Replaces the silent Idle entry of the standard set with one that has a line. This line is
    // what gives the girl an idle voice.
    girlData->stateDatas.Set(CharactersState::Idle, Plays(AnimTrigger::Girl_Idle_01, StateSoundKeys::girl_happy01));
    Character& plumber = Spawn(RoleInLevel::Plumber, Standard(), "Plumber");
    Character& girl = Spawn(RoleInLevel::Girl, girlData, "Girl");
    state.SetState(CharactersState::Idle, 2.f, nullptr);
    EXPECT_TRUE(state.IsIdleVoiceRunning());
    // The pick-up is recorded for the plumber alone. The girl stays in Idle, and since her state
    // has not changed, her voice loop has no reason to stop.
    state.SetState(CharactersState::HosePickUp, 2.f, nullptr);
    EXPECT_EQ(plumber.LastState(), AnimTrigger::Plumber_TookGoffer_00);
    EXPECT_EQ(state.LastState(&girl), CharactersState::Idle);
    EXPECT_TRUE(state.IsIdleVoiceRunning());
    // A finish reaches the girl as well, takes her out of Idle and so ends the loop.
    state.SetState(CharactersState::SuccessfulFinish, 2.f, nullptr);
    EXPECT_FALSE(state.IsIdleVoiceRunning());
}

TEST_F(CharacterTest, EachReachedCharacterCompletesAfterItsWaitOnGameTime) {
    Spawn(RoleInLevel::Plumber, Standard(), "Plumber");
    Spawn(RoleInLevel::Girl, Standard(), "Girl");
    int completions = 0;
    // The callback belongs to each character reached, not to the call as a whole. With a plumber
    // and a girl it runs twice, so a caller that must act once has to allow for that.
    state.SetState(CharactersState::LevelStart, 3.f, [&] { ++completions; });
    Advance(2.9);
    EXPECT_EQ(completions, 0);
    // With the time scale at zero a second of real time adds nothing to the wait. On real time 3.9
    // s would have gone by and both callbacks would have run already.
    engine::Time::SetTimeScale(0.f);
    Advance(1.0);
    EXPECT_EQ(completions, 0);
    engine::Time::SetTimeScale(1.f);
    // Game time goes from 2.9 s to 3.1 s and passes the 3 s wait of both characters.
    Advance(0.2);
    EXPECT_EQ(completions, 2);
}

TEST_F(CharacterTest, AReleaseBeforeThePickUpWaitEndsMeansHoseInHandsNeverFollows) {
    Character& plumber = Spawn(RoleInLevel::Plumber, Standard(), "Plumber");
    // The completion of the pick-up starts the next state, the way a chain of states is built. The
    // chain holds only if a newer state drops the completion that is still waiting.
    state.SetState(CharactersState::HosePickUp, 2.f,
                   [&] { state.SetState(CharactersState::HoseInHands, 2.f, nullptr); });
    Advance(1.0);
    // Comes halfway through the 2 s wait. By the end of the next advance 4 s have passed, so an
    // old completion left alive would have moved the plumber on to HoseInHands.
    state.SetState(CharactersState::Idle, 2.f, nullptr);
    Advance(3.0);
    EXPECT_EQ(state.LastState(&plumber), CharactersState::Idle);

    // The plumber is in Idle now, so this is no repeat and the walk goes through. With nothing in
    // between, 2.1 s is enough for the 2 s wait to end and the chain to go on.
    state.SetState(CharactersState::HosePickUp, 2.f,
                   [&] { state.SetState(CharactersState::HoseInHands, 2.f, nullptr); });
    Advance(2.1);
    EXPECT_EQ(state.LastState(&plumber), CharactersState::HoseInHands);
}

TEST_F(CharacterTest, AnInactiveCharacterRecordsTheStateAndPlaysNothing) {
    Character& plumber = Spawn(RoleInLevel::Plumber, Standard(), "Plumber");
    // The object is switched off after the spawn, so it is still in the spawner's list and the
    // walk still reaches it.
    plumber.GetSceneObject().SetActive(false);
    int completions = 0;
    state.SetState(CharactersState::LevelStart, 2.f, [&] { ++completions; });
    EXPECT_EQ(state.LastState(&plumber), CharactersState::LevelStart);
    EXPECT_EQ(plumber.LastState(), AnimTrigger::None);
    // Goes well past the 2 s wait. The completion is dropped and not put off, so code that chains
    // on it gets no call for an inactive character.
    Advance(3.0);
    EXPECT_EQ(completions, 0);
}

TEST_F(CharacterTest, AMissingStateFallsBackToLevelStartAndWithoutItPlaysNothingButIsRecorded) {
    Character& plumber = Spawn(RoleInLevel::Plumber, Standard(), "Plumber");
    // Disgust has no entry in the standard set, so the trigger of LevelStart is played in its
    // place.
    state.SetState(CharactersState::Disgust, 2.f, nullptr);
    EXPECT_EQ(plumber.LastState(), AnimTrigger::Plumber_Idle_Hold);

    Character& bare = Spawn(RoleInLevel::Girl, Data({}), "Bare");
    // Capturing starts after the spawns, so the count covers this walk alone. The plumber has his
    // LevelStart fallback, which leaves the girl without data as the source of the single error.
    engine::CaptureLog log;
    state.SetState(CharactersState::AcidOnFinish, 2.f, nullptr);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    // The state is recorded although nothing was played, so a repeat of it would count as a repeat
    // for the walk.
    EXPECT_EQ(state.LastState(&bare), CharactersState::AcidOnFinish);
    EXPECT_EQ(bare.LastState(), AnimTrigger::None);
}

TEST_F(CharacterTest, ARandomStateNeverRepeatsItsLineBackToBack) {
    // The trigger is None throughout this test, because only the lines matter here.
    StateData one = Plays(AnimTrigger::None);
    one.isRandomSounds = true;
    one.stateSounds = {StateSoundKeys::girl_happy01};
    StateData pair = Plays(AnimTrigger::None);
    pair.isRandomSounds = true;
    pair.stateSounds = {StateSoundKeys::plumber_happy01, StateSoundKeys::plumber_happy02};
    StateData fixed = Plays(AnimTrigger::None, StateSoundKeys::plumber_happy02);
    Character& plumber = Spawn(RoleInLevel::Plumber,
                               Data({{CharactersState::LevelStart, one},
                                     {CharactersState::HoseConnected, pair},
                                     {CharactersState::HosePickUp, fixed}}),
                               "Plumber");
    // The executor is called directly because the state walk would stop at the second call with
    // the same state, and the repeats are what is tested here.
    auto& executor = state.Executor();
    // With a single line to choose from, not repeating it back to back means that some runs stay
    // silent: four runs play the line twice.
    for (int i = 0; i < 4; ++i) executor.Execute(one, plumber, 2.f, nullptr, CharactersState::LevelStart);
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"girl_happy01", "girl_happy01"}));

    sounds->played.clear();
    // Makes plumber_happy02 the last line played, from a state other than the one tested next. The
    // rule must therefore look at the executor's last line and not just at the history of the same
    // state.
    executor.Execute(fixed, plumber, 2.f, nullptr, CharactersState::HosePickUp);
    // The first random choice of HoseConnected avoids the line the executor played last.
    executor.Execute(pair, plumber, 2.f, nullptr, CharactersState::HoseConnected);
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"plumber_happy02", "plumber_happy01"}));
    // With two lines and one of them ruled out a single choice is left, so these results don't
    // depend on the seed: happy01 after happy02, then happy02 again.
    executor.Execute(pair, plumber, 2.f, nullptr, CharactersState::HoseConnected);
    EXPECT_EQ(sounds->played.back(), "plumber_happy02");
}

TEST_F(CharacterTest, TheFollowUpLinePlaysWhenTheMainLineEndsWhileTheCharacterLives) {
    StateData data = Plays(AnimTrigger::None, StateSoundKeys::girl_in_shower01);
    // The follow-up needs both fields: the flag that asks for it and the key of the line.
    data.isPlaySoundAfter = true;
    data.stateAfterSound = StateSoundKeys::female_cry_in_shower;
    Character& girl = Spawn(RoleInLevel::Girl, Data({{CharactersState::LevelStart, data}}), "Girl");
    state.Executor().Execute(data, girl, 2.f, nullptr, CharactersState::LevelStart);
    ASSERT_EQ(sounds->played, std::vector<std::string>{"girl_in_shower01"});
    // Stands for the end of the main line. The follow-up is started from this callback, so without
    // the call only one line would have been played.
    sounds->finishes[0]();
    EXPECT_EQ(sounds->played.back(), "female_cry_in_shower");

    state.Executor().Execute(data, girl, 2.f, nullptr, CharactersState::LevelStart);
    // Destroys the character at once, while its main line is still playing, so the callback below
    // runs with the character already gone.
    engine::scene::DestroyImmediate(&girl.GetSceneObject());
    // The follow-up of the first run stored a callback too, so the one for the second main line is
    // the last and not the second.
    sounds->finishes.back()();
    EXPECT_EQ(sounds->played.size(), 3u);  // the main line, but no follow-up after the character went
}

TEST_F(CharacterTest, TheIdleVoiceFiresEvery4sOfRealTimeAndEndsWithItsSegment) {
    auto girlData = Standard();
    girlData->stateDatas.Set(CharactersState::Idle, Plays(AnimTrigger::Girl_Idle_01, StateSoundKeys::girl_happy01));
    Spawn(RoleInLevel::Girl, girlData, "Girl");
    // Game time stands still for the whole test, so each line heard below has to come from a timer
    // on real time.
    engine::Time::SetTimeScale(0.f);
    state.SetState(CharactersState::Idle, 2.f, nullptr);
    // Drops what the change to Idle itself played, so that just the loop's own lines are counted.
    sounds->played.clear();
    // Traced in real time: nothing at 3.9 s, the first line by 4.1 s and the second by 8.1 s.
    Advance(3.9);
    EXPECT_TRUE(sounds->played.empty());
    Advance(0.2);
    EXPECT_EQ(sounds->played, std::vector<std::string>{"girl_happy01"});
    Advance(4.0);
    EXPECT_EQ(sounds->played.size(), 2u);
    state.Dispose();
    // Two more periods would fit into these 8 s, so a loop that survived the disposal would show
    // in the count.
    Advance(8.0);
    EXPECT_EQ(sounds->played.size(), 2u);

    // A loop whose character is destroyed without Dispose stops with it.
    Character& other = Spawn(RoleInLevel::Girl, girlData, "Other");
    SegmentCharactersState fresh(spawner);
    fresh.SetState(CharactersState::Idle, 2.f, nullptr);
    EXPECT_TRUE(fresh.IsIdleVoiceRunning());
    // Read after the state change, so lines played by the change itself are already included.
    const size_t before = sounds->played.size();
    engine::scene::DestroyImmediate(&other.GetSceneObject());
    // Only the characters are removed here. The second state object is left undisposed, so its
    // loop has to notice by itself that there is nobody left to speak.
    spawner->Dispose();
    Advance(8.0);
    EXPECT_EQ(sounds->played.size(), before);
}

TEST_F(CharacterTest, TheSpawnerListsInCreationOrderAndSwapsThePlumberInPlace) {
    Character& plumber = Spawn(RoleInLevel::Plumber, Standard(), "Plumber");
    Character& girl = Spawn(RoleInLevel::Girl, Standard(), "Girl");
    EXPECT_EQ(plumber.GetTransform().LocalScale(), (Vector3{-1.f, 1.f, 1.f}));  // the place looks left
    // The head is a child of the mirrored root and is mirrored once more, so the two factors
    // cancel out: -1 times -1 leaves the head unmirrored in the world.
    EXPECT_EQ(plumber.HeadRoot()->LocalScale(), (Vector3{-1.f, 1.f, 1.f}));
    // Turns the plumber away from the side of his place, which shows below that the new skin takes
    // over the current side and not the one he was spawned with.
    plumber.SetSide(SpawnSide::Right);

    auto characters = Sprocklet::Data::DataHub::Instance()->Characters();
    const auto skin = Hub().PlayerDataService()->Skins().PlumberSkin();
    // The new template is stored under the skin the player has now, which is where the reload will
    // look for it.
    characters->_plumberCharacters.Set(skin, Template("NewPlumber", Standard()));
    Character* removed = nullptr;
    // The callback receives the old character, so its user can let go of it; here only the address
    // is compared.
    spawner->ReloadPlumberSkin([&](Character* old) { removed = old; });
    EXPECT_EQ(removed, &plumber);
    const auto& infos = spawner->CharacterInfos();
    ASSERT_EQ(infos.size(), 2u);
    // The new plumber takes index 0 and isn't appended. The state walk follows this list and stops
    // at the first repeat or finished character, so a changed order would change who gets a state.
    EXPECT_EQ(infos[0].role, RoleInLevel::Plumber);
    EXPECT_EQ(infos[0].sceneNode->Name(), "NewPlumber(Clone)");
    EXPECT_EQ(infos[0].character->Side(), SpawnSide::Right);
    EXPECT_EQ(infos[1].character.Get(), &girl);

    spawner->Dispose();
    // The check needs a frame after the disposal for the objects to be gone. The search includes
    // inactive objects, so a character that was merely hidden would be found.
    Step();
    EXPECT_TRUE(spawner->CharacterInfos().empty());
    EXPECT_TRUE(engine::scene::FindObjectsOfType<Character>(true).empty());
}

TEST_F(CharacterTest, TheGooCoversTheGirlInAboutOneAndAThirdSecondsOfGameTime) {
    Character& girl = Spawn(RoleInLevel::Girl, Standard(), "Girl");
    std::shared_ptr<SceneObject> goo = SceneObject::CreateDetached("Goo");
    auto material = std::make_shared<engine::render::Material>("Goo/Cover");
    // The mesh uses this very material, so the test can follow the covering through its own
    // pointer.
    goo->CreateChild("Mesh").AddComponent<engine::render::MeshRenderer>().SetSharedMaterial(material);
    SceneObject* created = spawner->SpawnCharacter(RoleInLevel::Goo, goo, place);
    // The template has no GooBehaviour: the spawner adds it because of the role. The goo is also
    // listed like the characters, behind the girl.
    ASSERT_NE(created->GetComponent<GooBehaviour>(), nullptr);
    EXPECT_EQ(spawner->CharacterInfos()[1].sceneNode.Get(), created);

    // Stopped time separates the placing from the covering: the goo already stands at z -2 with a
    // scale of 1.07, while its mask has not moved from 0.
    engine::Time::SetTimeScale(0.f);
    Advance(1.0);
    EXPECT_EQ(material->GetFloat("_OffsetMask"), 0.f);
    EXPECT_EQ(created->GetTransform().Position().z, -2.f);
    EXPECT_EQ(created->GetTransform().LocalScale(), (Vector3{1.07f, 1.07f, 1.07f}));
    engine::Time::SetTimeScale(1.f);
    // The mask has to reach 1 between 1.3 s and 1.35 s of game time. The first advance stays just
    // below and the short one after it goes over.
    Advance(1.3);
    EXPECT_LT(material->GetFloat("_OffsetMask"), 1.f);
    EXPECT_TRUE(girl.GetSceneObject().ActiveSelf());
    Advance(0.05);
    EXPECT_GE(material->GetFloat("_OffsetMask"), 1.f);
    // The girl is checked one frame after the mask is full. She is switched off and not destroyed,
    // so the reference to her still holds.
    Step();
    EXPECT_FALSE(girl.GetSceneObject().ActiveSelf());
}

TEST_F(CharacterTest, TheSegmentOwnsItsCharactersAndTheirStatesThroughTheHost) {
    SetLevels({MakeLevel("Level_1", {"Room"})});
    Service().Initialize();
    Service().StartLevel(0);
    // From here on the test uses the spawner of the running segment and not the one of the
    // fixture, because only that one is tied to the segment's life.
    LevelSegmentBase* segment = Running()->ActiveSegment();
    ASSERT_NE(segment->CharacterSpawner(), nullptr);
    place.spawnPoint = &segment->GetTransform();
    Character& plumber = *segment->CharacterSpawner()
                              ->SpawnCharacter(RoleInLevel::Plumber, Template("Plumber", Standard()), place)
                              ->GetComponent<Character>();
    int completions = 0;
    // The host passes the state on to the characters of the running segment, so the caller needs
    // neither the segment nor its state object.
    Sprocklet::Pipes::PuzzleHost::Get()->SetCharactersState(CharactersState::HosePickUp, 2.f, [&] { ++completions; });
    EXPECT_EQ(plumber.LastState(), AnimTrigger::Plumber_TookGoffer_00);
    Service().ExitLevel();  // the segment lets its characters go: no completion afterwards
    // Longer than the 2 s wait, so a completion that outlived the segment would be counted.
    Advance(3.0);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(engine::scene::FindObjectsOfType<Character>(true).empty());
}

TEST_F(CharacterTest, AnAnimatorStateCarryingTheListenerAnnouncesItsEntry) {
    std::vector<AnimTrigger> entered;
    AnimationStateController::OnStateEntered().Add(
        engine::Owner::Global(), [&](engine::anim::Animator&, AnimTrigger t) { entered.push_back(t); });
    auto controller = std::make_shared<engine::anim::RuntimeAnimatorController>();
    auto& idle = controller->states.emplace_back();
    idle.name = "Idle";
    // The behaviour is given by type name and its field as text, and the listener receives the
    // matching enum value.
    idle.behaviours.push_back({"AnimationStateController", {{"animationType", "Plumber_Lobby_Idle_00"}}});
    SceneObject& object = SceneObject::Create("Animated");
    object.AddComponent<engine::anim::Animator>().SetController(controller);
    // No trigger is set: the only state of the controller is entered by itself once the animator
    // runs.
    Step(2);
    EXPECT_EQ(entered, std::vector{AnimTrigger::Plumber_Lobby_Idle_00});
}

TEST_F(CharacterTest, HelpersSwitchOnlyOnChange) {
    SceneObject& object = SceneObject::Create("Switch");
    // The object stays inactive until the component has its parameter name and the animator its
    // controller, so both are complete when they wake up.
    object.SetActive(false);
    auto controller = std::make_shared<engine::anim::RuntimeAnimatorController>();
    controller->parameters.push_back({"IsActive", engine::anim::AnimatorControllerParameterType::Bool});
    controller->states.emplace_back().name = "Idle";
    auto& animator = object.AddComponent<engine::anim::Animator>();
    animator.SetController(controller);
    auto& flag = object.AddComponent<AnimationBool>();
    flag.triggerName = "IsActive";
    object.SetActive(true);
    Step();
    flag.Set(true);
    EXPECT_TRUE(animator.GetBool("IsActive"));
    // Changes the parameter behind the helper's back. If the next call wrote to the animator
    // again, the value would be true.
    animator.SetBool("IsActive", false);
    flag.Set(true);  // equal to what it set last: the animator is not touched again
    EXPECT_FALSE(animator.GetBool("IsActive"));

    SceneObject& meta = SceneObject::Create("MetaCharacter");
    auto& hammer = meta.AddComponent<HammerHandler>();
    hammer.hammer = &meta.CreateChild("Hammer");
    hammer.shopShadow = &meta.CreateChild("ShopShadow");
    // The shadow starts hidden and the hammer visible, so one call has to change both. They are
    // opposites: without the hammer the shadow is shown.
    hammer.shopShadow->SetActive(false);
    hammer.SetHammerState(false);
    EXPECT_FALSE(hammer.hammer->ActiveSelf());
    EXPECT_TRUE(hammer.shopShadow->ActiveSelf());
}

}  // namespace
}  // namespace LevelTest
