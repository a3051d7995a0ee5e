// The game root's start-up from its wake to the flow, the first-visit coins and the music switch on
// next-frame routines, the Quindle members and the game stopper.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LevelWorld.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "foundation/Abstraction/Privacy.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "foundation/Statistics/StatisticsManager.h"
#include "level/Game/GameStopperOnPersonalDataDeleting.h"
#include "level/Startup/StartupBindings.h"
#include "services/Events/CurrencyEvents.h"
#include "services/Interfaces/ISoundsService.h"
#include "services/Shop/ShopData.h"
#include "util/Quindle/StaticContainer.h"

namespace GameRootTest {

using Modules::General::Abstraction::AudioHandle;
using Modules::General::Abstraction::IAudioSourceWrapper;
using Sprocklet::Game::GameManager;
using Sprocklet::Game::MusicState;
using Step = GameManager::StartupStep;

// What happened, in order, across the fakes.
using Journal = std::vector<std::string>;

// A track that never finishes and keeps only a mute and a pause flag; volume and loop changes are
// dropped. The game mutes it through the handle, but the pause flag is set by FakeSounds, so the
// tests can tell a muted track from a paused one.
class FakeTrack : public IAudioSourceWrapper {
public:
    explicit FakeTrack(std::string key) : key(std::move(key)) {}
    bool IsValid() const override { return true; }
    bool IsDone() const override { return false; }
    const FinishCallback& FinishPlayCallback() const override { return finish; }
    engine::audio::AudioSource* Source() const override { return nullptr; }
    float Time() const override { return 0.f; }
    bool IsMuted() const override { return muted; }
    void SetIsMuted(bool value) override { muted = value; }
    float Volume() const override { return 1.f; }
    void SetVolume(float) override {}
    bool Loop() const override { return true; }
    void SetLoop(bool) override {}

    std::string key;
    bool muted = false;
    bool paused = false;
    FinishCallback finish;
};

// Plays a fake track per key (none for the keys in `missing`) and records pauses and resumes.
class FakeSounds : public Vexo::Services::ISoundsService {
public:
    explicit FakeSounds(Journal& journal) : journal(journal) {}
    bool IsMusicEnabled() const override { return musicEnabled; }
    void SetIsMusicEnabled(bool value) override { musicEnabled = value; }
    bool IsSoundEnabled() const override { return true; }
    void SetIsSoundEnabled(bool) override {}
    AudioHandle Play(const std::string& key, std::function<void()>) override {
        // The attempt is journaled before any failure is decided, so a key that yields no track
        // still appears in the order of events.
        journal.push_back("play " + key);
        // A track can fail in two ways that callers must both survive: a key in missing gives a
        // null handle, and a key in unknown throws. Neither adds anything to tracks.
        for (const auto& m : missing)
            if (m == key) return nullptr;
        for (const auto& m : unknown)
            if (m == key) throw std::invalid_argument("no sound config for " + key);
        auto track = std::make_shared<FakeTrack>(key);
        tracks.push_back(track);
        return track;
    }
    void Pause(const AudioHandle& handle) override { Track(handle).paused = true; }
    void Unpause(const AudioHandle& handle) override { Track(handle).paused = false; }
    void Stop(const AudioHandle&) override {}
    void PauseMusic() override {}
    void UnpauseMusic() override {}
    // Only the reason is kept. The tracks' own mute flags do not change here, so a test that
    // checks them sees just what was set through the handles.
    void MuteAll(const std::string& reason) override { mutedFor.push_back(reason); }
    void UnmuteAll(const std::string&) override {}

    // The tracks not paused.
    std::vector<std::string> Playing() const {
        // Keys come in the order the tracks were created. A muted track still counts as playing,
        // because only the pause flag is looked at.
        std::vector<std::string> keys;
        for (const auto& t : tracks)
            if (!t->paused) keys.push_back(t->key);
        return keys;
    }
    // Returns the first track with the key, or null if Play never produced one; the pointer is
    // valid only while tracks keeps that entry.
    FakeTrack* Find(const std::string& key) const {
        for (const auto& t : tracks)
            if (t->key == key) return t.get();
        return nullptr;
    }

    Journal& journal;
    bool musicEnabled = true;
    std::vector<std::string> missing;
    std::vector<std::string> unknown;  // keys whose Play throws, as the sound manager's for a missing key
    std::vector<std::shared_ptr<FakeTrack>> tracks;
    std::vector<std::string> mutedFor;

private:
    // The handle is dereferenced, so a null one must not get this far: the game root has to filter
    // it out first. A handle of another class throws std::bad_cast.
    static FakeTrack& Track(const AudioHandle& handle) { return dynamic_cast<FakeTrack&>(*handle); }
};

ENGINE_REGISTER_TYPE_INLINE(FakeSounds) {
    r.Interface<Vexo::Services::ISoundsService>();
}

// Stands in for the start of the services, with three outcomes: it completes inside the call,
// never calls back, or throws. A throw wins over completion, and the call is counted before
// either, so calls also includes failed attempts.
class FakeComposition : public engine::scene::Cloneable<FakeComposition>,
                        public Sprocklet::Game::IServicesInitialization {
public:
    void Initialize(std::function<void()> onComplete) override {
        ++calls;
        if (fails) throw std::runtime_error("queue refused");
        if (completes) onComplete();
    }
    int calls = 0;
    bool completes = true;
    bool fails = false;
};

// The component is created without constructor arguments, so its journal is handed over
// afterwards. That must happen before the object is activated, since Show writes through the
// pointer unchecked.
class FakeLoader : public engine::scene::Cloneable<FakeLoader>, public Sprocklet::Game::ILoaderScreen {
public:
    void Show() override { journal->push_back("loader show"); }
    void Hide() override { journal->push_back("loader hide"); }
    Journal* journal = nullptr;
};

ENGINE_REGISTER_TYPE(FakeComposition) {
    r.Name("GameRootTest.FakeComposition")
        .Base<engine::scene::Component>()
        .Interface<Sprocklet::Game::IServicesInitialization>();
}
ENGINE_REGISTER_TYPE(FakeLoader) {
    r.Name("GameRootTest.FakeLoader").Base<engine::scene::Component>().Interface<Sprocklet::Game::ILoaderScreen>();
}

// Keeps the confirmation and never runs it, leaving the test to decide when consent arrives. The
// function stays stored after a call, so it can be confirmed twice, and it is empty until the game
// root has asked for consent.
struct HeldGate : Sprocklet::Game::IConsentGate {
    void HandleGdpr(std::function<void()> onConfirmed) override { confirm = std::move(onConfirmed); }
    std::function<void()> confirm;
};

// Gives the game a fake level flow as well as a journal entry, so a non-null LevelFlow() also
// shows that the flow was entered.
struct RecordingFlow : Sprocklet::Game::IGameFlowFactory {
    explicit RecordingFlow(Journal& journal) : journal(journal) {}
    void StartFlow(GameManager& game) override {
        journal.push_back("flow");
        game.SetLevelFlow(std::make_shared<LevelTest::FakeFlow>());
    }
    Journal& journal;
};

// Journals the two advertising calls the start-up makes. The predicate passed with the inactivity
// timer is dropped, so it is never evaluated.
struct TimerAds : LevelTest::FakeAds {
    explicit TimerAds(Journal& journal) : journal(journal) {}
    void SetNoAds(bool value) override { journal.push_back(std::string("no ads ") + (value ? "on" : "off")); }
    void CreateInactivityTimer(std::function<bool()>) override { journal.push_back("inactivity timer"); }
    Journal& journal;
};

ENGINE_REGISTER_TYPE_INLINE(TimerAds) {
    r.Interface<Modules::General::Abstraction::IAdvertisingManager>();
}

class GameRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences move to memory before the hub is used, so stored player data does not carry
        // over from earlier runs.
        store = engine::platform::Preferences::UseMemory();
        auto& hub = Vexo::Services::ServicesHub::Instance();
        Modules::Trellon::Ioc::AddSingletonService<FakeSounds, Vexo::Services::ISoundsService>(hub.Container(), sounds);
        Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IAdvertisingManager,
                                                           TimerAds>(ads);
        Modules::General::Services::CreateServiceSingleton<Modules::General::IStatisticsManager,
                                                           Modules::General::StatisticsManager>(statistics);
        // The bindings are static and outlive a fixture, so each SetUp replaces the gate and the
        // flow factory with its own.
        Sprocklet::Game::StartupBindings::SetConsentGate(gate);
        Sprocklet::Game::StartupBindings::SetFlowFactory(flow);
        // The shop data comes from the data hub and is not made here, so changing initCoinsCount
        // through this pointer changes the amount the start-up grants. It begins at 0, which means
        // no coins unless a test asks for them.
        shop = Sprocklet::Data::DataHub::Instance()->Shop<Vexo::Services::ShopData>();
        ASSERT_NE(shop, nullptr);
        shop->initCoinsCount = 0;
        moneyChanges = std::make_shared<std::vector<std::string>>();
        Sprocklet::Services::Events::CurrencyEvents::MoneyChanged().Add(
            owner.GetOwner(),
            [changes = moneyChanges](int now, int before, const std::string& category, const std::string& item) {
                // Keeps the change and not the balance: going from 0 to 50 is recorded as "50
                // new_user/new_user", and a spend would appear with a minus sign.
                changes->push_back(std::to_string(now - before) + " " + category + "/" + item);
            });
    }
    // Takes the memory store away again, so the next fixture cannot read this one's player data.
    void TearDown() override { engine::platform::Preferences::SetBackend(nullptr); }

    // The game root with its loader and composition root, woken (step 1 of the start-up).
    GameManager& Wake() {
        engine::scene::SceneObject& object = engine::scene::SceneObject::Create("Game");
        // The root must stay inactive until the loader screen and the services initialization are
        // assigned, because activating it wakes the game root, which already journals the loader
        // and takes the first start-up step.
        object.SetActive(false);
        composition = &object.AddComponent<FakeComposition>();
        loader = &object.AddComponent<FakeLoader>();
        loader->journal = &journal;
        game = &object.AddComponent<GameManager>();
        game->loaderScreen = loader;
        game->servicesInitialization = composition;
        object.SetActive(true);
        return *game;
    }
    // Wakes the root, runs its first frame and confirms consent.
    GameManager& Start() {
        Wake();
        world.Step();
        // The function is empty if the start-up never reached the gate, and calling an empty
        // std::function would throw.
        if (gate->confirm) gate->confirm();
        return *game;
    }
    Vexo::Services::ServicesHub& Hub() { return Vexo::Services::ServicesHub::Instance(); }

public:
    engine::testing::World world;
    std::shared_ptr<engine::platform::MemoryPreferencesBackend> store;
    engine::LifetimeAnchor owner;
    // Declared ahead of the fakes, which take a reference to it in their constructors.
    Journal journal;
    std::shared_ptr<FakeSounds> sounds = std::make_shared<FakeSounds>(journal);
    std::shared_ptr<TimerAds> ads = std::make_shared<TimerAds>(journal);
    std::shared_ptr<Modules::General::StatisticsManager> statistics =
        std::make_shared<Modules::General::StatisticsManager>();
    std::shared_ptr<HeldGate> gate = std::make_shared<HeldGate>();
    std::shared_ptr<RecordingFlow> flow = std::make_shared<RecordingFlow>(journal);
    std::shared_ptr<Vexo::Services::ShopData> shop;
    std::shared_ptr<std::vector<std::string>> moneyChanges;
    // The scene owns these three. They dangle once a test destroys the root and are valid again
    // only after the next Wake.
    GameManager* game = nullptr;
    FakeComposition* composition = nullptr;
    FakeLoader* loader = nullptr;
};

TEST_F(GameRootTest, StartUpRunsItsStepsInOrderAndEntersTheFlowOnce) {
    // The level is stored before the start-up so that the statistics can be seen to pick it up: 4
    // must come back below.
    Hub().PlayerDataService()->SetCurrentLevel(4);
    // Makes sure that the 60 checked after the wake was set by the wake and was not there already.
    EXPECT_NE(engine::Time::TargetFrameRate(), 60);
    Wake();
    EXPECT_EQ(game->Startup(), Step::Created);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60) << "the window loop keeps to it";
    EXPECT_EQ(Quindle::StaticContainer::Get(Quindle::StaticType::GameManager), game);
    // One frame takes the root from Created to waiting for consent and no further; the services
    // must not be started before the player has confirmed.
    world.Step();
    EXPECT_EQ(game->Startup(), Step::WaitingForConsent);
    EXPECT_EQ(composition->calls, 0);
    ASSERT_TRUE(gate->confirm);
    // The fake services complete inside the call, so everything from here to Running happens
    // without another frame.
    gate->confirm();

    EXPECT_EQ(composition->calls, 1);
    EXPECT_EQ(game->Startup(), Step::Running);
    EXPECT_EQ(statistics->CurrentLevelNumber(), 4);
    EXPECT_GE(Hub().LevelService()->CurrentGroupIndex(), 0) << "the level service was initialized";
    // The order is the point of this list. The loader goes away once the services are up, the six
    // tracks are all started before the flow, and the flow comes last. Since the tracks all exist
    // from the start, a later music switch only has to mute, pause and resume them.
    const Journal expected{"loader show",
                           "loader hide",
                           "inactivity timer",
                           "play music_gameplay",
                           "play music_builder_city",
                           "play music_meta_features",
                           "play music_win_result",
                           "play music_ingame",
                           "play music_bonus",
                           "flow"};
    EXPECT_EQ(journal, expected);
    EXPECT_NE(game->LevelFlow(), nullptr);

    // A second confirmation starts nothing again.
    gate->confirm();
    // The stored confirmation still works, so the guard against a second start has to be in the
    // game root itself.
    EXPECT_EQ(composition->calls, 1);
}

TEST_F(GameRootTest, NoAdsSwitchTurnsFullScreenAdsOffOnlyWhenSet) {
    for (bool noAds : {false, true}) {
        journal.clear();
        Wake();
        // The switch is set after the wake but before the first frame, so the root must read it
        // later than its wake.
        game->noAds = noAds;
        world.Step();
        gate->confirm();
        const bool switched = std::find(journal.begin(), journal.end(), "no ads on") != journal.end();
        EXPECT_EQ(switched, noAds);
        // Two roots live one after the other in this test, so the first is destroyed before the
        // next is woken.
        engine::scene::DestroyImmediate(&game->GetSceneObject());
        // The old gate still holds a callback into the destroyed root. The assignment inside the
        // call replaces both the fixture's gate and the bound one, so the two stay the same
        // object.
        Sprocklet::Game::StartupBindings::SetConsentGate(gate = std::make_shared<HeldGate>());
    }
}

TEST_F(GameRootTest, FirstVisitCoinsAndTheMusicLeftSelected) {
    struct Case {
        const char* name;
        bool firstVisit;
        int initCoins;
        std::vector<std::string> money;
        std::vector<std::string> playing;  // after the next frame
    };
    // Coins need both a first visit and an amount above zero, so the second start with 50 set
    // grants nothing. The grant also decides the music: with it no track is left playing, and
    // without it the gameplay track is.
    const std::vector<Case> cases{
        {"first start with coins", true, 50, {"50 new_user/new_user"}, {}},
        {"first start without coins", true, 0, {}, {"music_gameplay"}},
        {"second start", false, 50, {}, {"music_gameplay"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start-up clears this flag and the player data outlives the root, so it has to be set
        // again for each case.
        Hub().PlayerDataService()->SetIsFirstVisit(c.firstVisit);
        shop->initCoinsCount = c.initCoins;
        moneyChanges->clear();
        // The fake sounds are shared by all cases, and tracks left by an earlier root would show
        // up in Playing().
        sounds->tracks.clear();
        Start();
        EXPECT_EQ(*moneyChanges, c.money);
        // The flag is cleared even when no coins were given, so raising the amount later does not
        // pay out on a second start.
        EXPECT_FALSE(Hub().PlayerDataService()->IsFirstVisit());
        // Pauses and resumes run on next-frame routines, so which tracks are playing is settled
        // only after this step.
        world.Step();
        EXPECT_EQ(sounds->Playing(), c.playing);
        // The tracks the start never selected stay muted (the lobby's resume unmutes its own track even
        // when a later switch in the same frame pauses it again).
        for (const auto& track : sounds->tracks) {
            if (track->key != "music_gameplay") {
                EXPECT_TRUE(track->muted) << track->key;
            }
        }
        engine::scene::DestroyImmediate(&game->GetSceneObject());
        Sprocklet::Game::StartupBindings::SetConsentGate(gate = std::make_shared<HeldGate>());
    }
}

TEST_F(GameRootTest, MusicSwitchMutesAtOnceAndResumesTheSelectedTrackNextFrame) {
    Start();
    // Lets the switch made during the start-up finish, so the checks below see only the effect of
    // SetMusic.
    world.Step();
    game->SetMusic(MusicState::None);
    // Muting takes effect inside the call, which makes the change audible at once even though the
    // pause waits for the next frame.
    for (const auto& track : sounds->tracks) EXPECT_TRUE(track->muted) << track->key;
    EXPECT_EQ(sounds->Playing(), std::vector<std::string>{"music_gameplay"}) << "paused only next frame";
    world.Step();
    EXPECT_TRUE(sounds->Playing().empty());

    // With music off the result track is resumed but stays muted.
    sounds->musicEnabled = false;
    // Resuming and unmuting are separate decisions: the selected track runs while music is off,
    // and only its mute flag keeps it silent.
    game->SetMusic(MusicState::Result);
    world.Step();
    EXPECT_EQ(sounds->Playing(), std::vector<std::string>{"music_win_result"});
    EXPECT_TRUE(sounds->Find("music_win_result")->muted);

    // Two calls in one frame: the second call's track is the one left playing.
    sounds->musicEnabled = true;
    // Both calls queue their work for the same next frame. The routines of the earlier call must
    // not win, so Meta ends up paused again and the bonus track is left running and unmuted.
    game->SetMusic(MusicState::Meta);
    game->SetMusic(MusicState::InGameBonus);
    world.Step();
    EXPECT_EQ(sounds->Playing(), std::vector<std::string>{"music_bonus"});
    EXPECT_FALSE(sounds->Find("music_bonus")->muted);
    EXPECT_TRUE(sounds->Find("music_meta_features")->paused);
}

TEST_F(GameRootTest, MissingMusicHandlesAreIgnored) {
    // Two keys give a null handle and one throws, so both kinds of failure happen within a single
    // start-up.
    sounds->missing = {"music_gameplay", "music_bonus"};
    sounds->unknown = {"music_ingame"};
    engine::CaptureLog log;
    Start();
    // The exception is caught for that one track and logged with its key, and the start-up goes on
    // to Running.
    EXPECT_TRUE(log->Contains("the music track \"music_ingame\" cannot play"));
    // Selecting a state whose track is null must not fail, neither in the call nor in the routines
    // that run in the next frames.
    game->SetMusic(MusicState::InGameBonus);
    // The fake would dereference these null handles, so the game root has to return before passing
    // them on.
    game->Pause(nullptr);
    game->Unpause(nullptr);
    world.Step(2);
    EXPECT_TRUE(sounds->Playing().empty());
    // A null handle and a throwing Play end alike: the state is left with no track.
    EXPECT_EQ(game->Music(MusicState::Lobby), nullptr);
    EXPECT_EQ(game->Music(MusicState::InGame), nullptr);
    EXPECT_EQ(game->Startup(), Step::Running);
}

TEST_F(GameRootTest, ConsentThatNeverConfirmsKeepsTheGameOnItsLoader) {
    Wake();
    // Waiting has no timeout: after 600 frames the root is still on the same step, the services
    // have not been called and the loader has not been hidden.
    world.Step(600);
    EXPECT_EQ(game->Startup(), Step::WaitingForConsent);
    EXPECT_EQ(composition->calls, 0);
    EXPECT_EQ(journal, Journal{"loader show"});
    EXPECT_EQ(game->LevelFlow(), nullptr);
}

// A start-up that cannot finish says where it stopped, and nothing after that step runs.
TEST_F(GameRootTest, StartUpThatCannotFinishIsLoggedWithItsStep) {
    struct Case {
        const char* name;
        // Takes the fixture because the composition it changes exists only after Wake and is a new
        // one for each case.
        std::function<void(GameRootTest&)> arrange;
        const char* step;
    };
    const std::vector<Case> cases{
        {"no consent gate", [](GameRootTest&) { Sprocklet::Game::StartupBindings::SetConsentGate(nullptr); },
         "consent"},
        {"composition root throws", [](GameRootTest& t) { t.composition->fails = true; }, "services"},
        {"no flow factory", [](GameRootTest&) { Sprocklet::Game::StartupBindings::SetFlowFactory(nullptr); }, "flow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::CaptureLog log;
        journal.clear();
        Wake();
        // Runs between the wake and the first frame, so a binding removed here is still noticed:
        // the start-up reads the gate and the flow factory after its wake.
        c.arrange(*this);
        world.Step();
        // With no gate bound, the fixture's own gate was never asked and its function is empty;
        // that case has already failed in the frame above.
        if (gate->confirm) gate->confirm();
        EXPECT_EQ(game->Startup(), Step::Failed);
        // The failed step is kept by name beside the Failed state and has to match the name in the
        // log line.
        EXPECT_EQ(game->FailedStep(), c.step);
        EXPECT_TRUE(log->Contains(std::string("the start-up stopped at step \"") + c.step + "\""));
        EXPECT_EQ(std::find(journal.begin(), journal.end(), "flow"), journal.end());
        engine::scene::DestroyImmediate(&game->GetSceneObject());
        // Two of the cases set a binding to null, and the first case also leaves the fixture's
        // gate unused, so both bindings are put back before the next root wakes.
        Sprocklet::Game::StartupBindings::SetConsentGate(gate = std::make_shared<HeldGate>());
        Sprocklet::Game::StartupBindings::SetFlowFactory(flow);
    }
}

// A queue that stops on a failed service never calls back: the root stays on the services step.
TEST_F(GameRootTest, QueueThatNeverCompletesLeavesTheLoaderUp) {
    Wake();
    composition->completes = false;
    world.Step();
    // The services step is entered here and its completion never comes, so this call returns with
    // the start-up half done.
    gate->confirm();
    world.Step(10);
    // A missing callback is not treated as a failure: the state stays ServicesStarting, where a
    // throw would have made it Failed.
    EXPECT_EQ(game->Startup(), Step::ServicesStarting);
    EXPECT_EQ(journal, Journal{"loader show"});
}

// Records each message and, when there are parameters, the first one as a StaticType. The
// std::any_cast throws std::bad_any_cast if a sender puts another type there.
struct Listener : Quindle::ISubscriber {
    std::string Description() const override { return "listener"; }
    void SetDescription(std::string) override {}
    void Reaction(Quindle::Message message, const Quindle::Parameters& parameters) override {
        messages.push_back(message);
        if (!parameters.empty()) kinds.push_back(std::any_cast<Quindle::StaticType>(parameters[0]));
    }
    std::vector<Quindle::Message> messages;
    std::vector<Quindle::StaticType> kinds;
};

TEST_F(GameRootTest, QuindleMembersOfTheGameRoot) {
    Wake();
    EXPECT_EQ(game->Description(), "[GameManager] Game");
    Listener listener;
    game->AddSubscriber(&listener);
    // Adding the same subscriber twice keeps one entry, so the destruction below reaches it with a
    // single message.
    game->AddSubscriber(&listener);
    EXPECT_EQ(game->Subscribers().size(), 1u);
    {
        engine::CaptureLog log;
        // A null subscriber is logged with the root's description and otherwise ignored.
        game->AddSubscriber(nullptr);
        EXPECT_TRUE(log->Contains("Subscriber is null! [GameManager] Game"));
    }
    // The description is tied to the scene object, so setting it renames the object itself.
    game->SetDescription("Root");
    EXPECT_EQ(game->GetSceneObject().Name(), "Root");

    // The listener is a local and the root holds a pointer to it, so the root is destroyed while
    // the listener is still in scope.
    engine::scene::DestroyImmediate(&game->GetSceneObject());
    // Destruction tells subscribers which static object is going away and also removes it from the
    // container, so a later Get returns null and not a dangling pointer.
    EXPECT_EQ(listener.messages, std::vector<Quindle::Message>{Quindle::Message::DestroyStatic});
    EXPECT_EQ(listener.kinds, std::vector<Quindle::StaticType>{Quindle::StaticType::GameManager});
    EXPECT_EQ(Quindle::StaticContainer::Get(Quindle::StaticType::GameManager), nullptr);
}

TEST_F(GameRootTest, PersonalDataDeletingFreezesTimeAndMutesWhileEnabled) {
    using Event = Modules::General::Abstraction::Privacy::PrivacyPersonalDataDeletingDetected;
    engine::scene::SceneObject& object = engine::scene::SceneObject::Create("Stopper");
    auto& stopper = object.AddComponent<Sprocklet::Game::GameStopperOnPersonalDataDeleting>();
    // While disabled the component must ignore the event: nothing is muted and time runs on at 1.
    stopper.SetEnabled(false);
    Modules::Trellon::Ioc::EventDispatcher::Dispatch(Event{});
    EXPECT_TRUE(sounds->mutedFor.empty());
    EXPECT_EQ(Hub().TimeService()->TimeScale(), 1.f);

    stopper.SetEnabled(true);
    Modules::Trellon::Ioc::EventDispatcher::Dispatch(Event{});
    // The component's own name is the mute reason, and it appears once because the event sent
    // while disabled left no trace.
    EXPECT_EQ(sounds->mutedFor, std::vector<std::string>{"GameStopperOnPersonalDataDeleting"});
    EXPECT_EQ(Hub().TimeService()->TimeScale(), 0.f);
    // The time scale is global, so it is put back to 1; otherwise whatever runs next would start
    // with time stopped.
    engine::Time::SetTimeScale(1.f);
}

}  // namespace GameRootTest
