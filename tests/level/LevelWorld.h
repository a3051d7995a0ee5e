/*
 * Gives each level test its own world and puts process-wide settings back afterwards. SetUp first
 * redirects preferences and content, then registers the services, builds the scene objects and
 * fills in the level settings. A test next supplies levels through SetGroups or SetLevels and
 * drives the real level service through Service(). What the service asks of its surroundings ends
 * up in the lists and counters of the fakes, which the fixture can read directly. Segments come
 * from JSON templates that name registered types, which is how a running level comes to hold a
 * TestSegment.
 */
#pragma once
// A test world for the level runtime: a virtual clock, an in-memory store, the game root with a game
// camera, GUI root and camera tweener, recording fakes of the flow, the in-game screen, the announcer,
// the UI bridge, the ad manager and the lobby, and a resource root holding small segment templates
// of a code-built segment class (the real data assets are linked in under Data/).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentPaths.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/base/Time.h"
#include "engine/platform/prefs/MemoryPreferencesBackend.h"
#include "engine/platform/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/General/Services.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "level/Camera/CameraTweener.h"
#include "level/Contracts/IAnnouncerPopup.h"
#include "level/Contracts/IInGameScreen.h"
#include "level/Contracts/ILevelFlow.h"
#include "level/Contracts/ILevelUi.h"
#include "level/Game/GameManager.h"
#include "level/Game/Level.h"
#include "level/Host/LevelServices.h"
#include "level/Lobby/ILobby.h"
#include "level/Segments/IStagedSegment.h"
#include "level/Segments/LevelSegmentBase.h"
#include "level/Service/LevelService.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "tests/support/FakeAdManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/World.h"

namespace LevelTest {

using engine::Vector3;
using engine::scene::SceneObject;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Sprocklet::Data::ReferenceLevel;
using Sprocklet::Data::ReferenceLevelGroup;
using Sprocklet::Game::GameManager;
using Sprocklet::Game::Level;

// A segment built in code: counts what the level asks of it and answers a pre-zoom target when one is
// set for the next segments.
class TestSegment : public engine::content::SerializedComponent<TestSegment, LevelSegmentBase> {
public:
    // Static because the level creates its segments from templates, so a test has no instance to
    // prepare beforehand. The value is not used up by a query: it applies to every TestSegment
    // until it is reset, which SetUp does for each test.
    static inline std::optional<Vector3> nextZoomTarget;

    // This and the two overrides below call the base first and then count, so the segment still
    // behaves as a real one while the test sees how often the level called it.
    void Initialize(Level& owner, const std::string& segmentId) override {
        LevelSegmentBase::Initialize(owner, segmentId);
        ++initializes;
    }
    void UpdateTutorials() override {
        LevelSegmentBase::UpdateTutorials();
        ++tutorials;
    }
    void DisposeSegment() override {
        LevelSegmentBase::DisposeSegment();
        ++disposes;
    }
    std::optional<Vector3> ZoomTargetPosition(std::optional<float>& orthoSize) override {
        // Without a target the base decides both the position and the size. With one, the size is
        // fixed at 7, so a test can recognise a zoom that came from here.
        if (!nextZoomTarget) return LevelSegmentBase::ZoomTargetPosition(orthoSize);
        orthoSize = 7.f;
        return nextZoomTarget;
    }

    int initializes = 0;
    int tutorials = 0;
    int disposes = 0;
};

// A segment with carts of its own, as the dungeon's.
class StagedSegment : public engine::content::SerializedComponent<StagedSegment, LevelSegmentBase>,
                      public Sprocklet::Game::IStagedSegment {
public:
    int CartIndex() const override { return cartIndex; }
    int CartsCount() const override { return cartsCount; }
    // Both values are registered as fields, so a template can set them; otherwise they stay at -1
    // and 0.
    int cartIndex = -1;
    int cartsCount = 0;
};

// Carries out no transition and just records the calls in order. The settings are kept by shared
// pointer, so a test can still read them and call their callbacks after the level has been
// destroyed.
struct FakeFlow : Sprocklet::Game::ILevelFlow {
    void SetStateSettings(const std::string& alias, std::shared_ptr<Sprocklet::Game::LevelResultSettings> s) override {
        settings.emplace_back(alias, std::move(s));
    }
    void ExecuteTransition(const std::string& name) override { transitions.push_back(name); }
    void CloseCurrentState() override { ++closes; }
    std::vector<std::pair<std::string, std::shared_ptr<Sprocklet::Game::LevelResultSettings>>> settings;
    std::vector<std::string> transitions;
    int closes = 0;
};

class FakeScreen : public engine::scene::Cloneable<FakeScreen>, public Sprocklet::Game::IInGameScreen {
public:
    // One recorded request. The callback is stored and not called, so the segment result stays
    // open until the test calls it with the answer it wants. The segment is a plain pointer and is
    // valid just as long as the level keeps that segment.
    struct Turn {
        bool isWin;
        LevelSegmentBase* segment;
        std::function<void(bool)> callback;
    };
    void TurnOnSegment(bool isWin, LevelSegmentBase* segment, std::function<void(bool)> callback) override {
        turns.push_back({isWin, segment, std::move(callback)});
    }
    bool CanPressReplay() const override { return canPressReplay; }
    void SetCanPressReplay(bool value) override {
        canPressReplay = value;
        // Counts each call, even one that leaves the value unchanged, so a test can tell a
        // repeated set from no set at all.
        ++replaySets;
    }
    void CreateStages(int amount, LevelContentType kind) override { stages.emplace_back(amount, kind); }
    // Both counters are null until a test plugs in its own. The screen does not own them, so they
    // must outlive their use.
    Sprocklet::Game::IHudCounter* CoinsCounter() override { return coinsCounter; }
    Sprocklet::Game::IHudCounter* KeysCounter() override { return keysCounter; }

    std::vector<Turn> turns;
    bool canPressReplay = true;
    int replaySets = 0;
    std::vector<std::pair<int, LevelContentType>> stages;
    Sprocklet::Game::IHudCounter* coinsCounter = nullptr;
    Sprocklet::Game::IHudCounter* keysCounter = nullptr;
};

// Keeps the sprite and drops the other four arguments. The shared pointer keeps each sprite alive,
// so it can be compared later.
class FakeAnnouncer : public engine::scene::Cloneable<FakeAnnouncer>, public Sprocklet::Game::IAnnouncerPopup {
public:
    void SetLabel(const std::shared_ptr<engine::render::Sprite>& sprite, std::optional<float>, std::optional<float>,
                  bool, bool) override {
        labels.push_back(sprite);
    }
    std::vector<std::shared_ptr<engine::render::Sprite>> labels;
};

// Hands out the screen and the announcer that SetUp creates in the scene. They are scene
// references and not owned objects, because the scene decides how long they live.
struct FakeUi : Sprocklet::Game::ILevelUi {
    Sprocklet::Game::IInGameScreen* ActiveInGameScreen() override { return screen.Get(); }
    Sprocklet::Game::IAnnouncerPopup* AnnouncerPopup() override {
        // Counted before the lookup, so a request is recorded even when there is no announcer to
        // return.
        ++announcerRequests;
        return announcer.Get();
    }
    // Level code run in this world gets no UI camera and, just below, no screen parent, so it has
    // to work without them.
    engine::render::Camera* UiCamera() const override { return nullptr; }
    engine::scene::Transform* ActiveScreenParent() const override { return nullptr; }
    float CanvasScaleFactor() const override { return 1.f; }
    bool Cheats() const override { return false; }
    engine::scene::Ref<FakeScreen> screen;
    engine::scene::Ref<FakeAnnouncer> announcer;
    int announcerRequests = 0;
};

// Answers every request at once with `answer` (NotAvailable unless set; or holds it back) and records
// the placements.
struct FakeAds : testsupport::FakeAdManager {
    // These are members of the base class, which a derived constructor cannot name in its
    // initializer list, so they are set in the body.
    FakeAds() {
        answer = AdActionResultType::NotAvailable;
        placementsAvailable = false;
    }
};

// Each Initialize appends an entry, so the length of the list tells how often the lobby was set up
// or refreshed, and the entries tell with which skin.
class FakeLobby : public engine::scene::Cloneable<FakeLobby>, public Sprocklet::Game::ILobby {
public:
    void Initialize(Sprocklet::Upgrade::PlumberSkinType plumber) override { initialized.push_back(plumber); }
    void Deinitialize() override {}
    std::vector<Sprocklet::Upgrade::PlumberSkinType> initialized;
};

// GoogleTest creates a new fixture object for each test, so the fakes and lists start empty. The
// services hub, the data hub and the content root are reached through process-wide access points,
// so SetUp has to set them up each time.
class LevelWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, so that the steps below work with the memory store and not with preferences
        // kept by the platform.
        store = engine::platform::Preferences::UseMemory();
        // Must be read before SetRoot below replaces it, because TearDown puts this value back.
        previousRoot = engine::content::ContentPaths::Root();
        scratch.emplace(std::string("level-tests-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        root = scratch->Dir();
        // An ofstream does not create missing directories, so this has to exist before
        // WriteSegment is called.
        std::filesystem::create_directories(root / "Tests" / "Level");
        const std::filesystem::path content = std::filesystem::path(GAME_SOURCE_DIR) / "content";
        // A link gives the tests the real data without a copy. This overload throws on failure,
        // which makes the test fail here and not later on a missing asset.
        std::filesystem::create_directory_symlink(content / "Data", root / "Data");
        // A real directory with just Input linked into it, unlike Data. Tests can then add
        // templates of their own beside it, as the lobby test does, without writing into the
        // source tree.
        std::filesystem::create_directories(root / "Blueprints");
        std::filesystem::create_directory_symlink(content / "Blueprints" / "Input", root / "Blueprints" / "Input");
        // The sizes 14 and 20 both differ from the 16 the cameras start with, so a change to
        // either one can be seen.
        WriteSegment("Room", R"("isRoomless": false, "cameraOrthosize": 14)");
        WriteSegment("Roomless", R"("isRoomless": true, "cameraOrthosize": 20)");
        engine::content::ContentPaths::SetRoot(root.string());
        TestSegment::nextZoomTarget.reset();

        auto& hub = Vexo::Services::ServicesHub::Instance();
        Sprocklet::Game::LevelServices::Register(hub);  // before the camera tweener subscribes to it
        SceneObject& cameraObject = SceneObject::Create("GameCamera");
        cameraObject.GetTransform().SetPosition({0.f, 0.f, -10.f});
        camera = &cameraObject.AddComponent<engine::render::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(16.f);
        // A child of the game camera, so it moves along with it, and it starts at the same size.
        second = &cameraObject.CreateChild("LiquidCamera").AddComponent<engine::render::Camera>();
        second->SetOrthographicSize(16.f);
        tweener = &cameraObject.AddComponent<CameraTweener>();
        SceneObject& gameObject = SceneObject::Create("Game");
        game = &gameObject.AddComponent<GameManager>();
        // Level objects hang below this transform; the lobby test checks that the lobby is created
        // under it.
        game->gameRoot = &gameObject.CreateChild("GameRoot").GetTransform();
        game->guiRoot = &gameObject.CreateChild("GuiRoot").GetTransform();
        game->gameCamera = camera;
        game->SetLevelFlow(flow);

        ui->screen = &SceneObject::Create("InGameScreen").AddComponent<FakeScreen>();
        ui->announcer = &SceneObject::Create("Announcer").AddComponent<FakeAnnouncer>();
        // Registers the very objects the fixture holds, so whatever the game does to the service
        // can be read through `ui` and `ads`.
        Modules::General::Services::CreateServiceSingleton<Sprocklet::Game::ILevelUi, FakeUi>(ui);
        Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IAdvertisingManager, FakeAds>(
            ads);
        // This is the object the data hub itself hands out. The assignment after it replaces the
        // contents and not the pointer, so code that holds the same object sees the values set
        // here.
        levels = Sprocklet::Data::DataHub::Instance()->Levels();
        *levels = Sprocklet::Data::LevelsData{};
        levels->segmentResultDelay = 0.5f;
        // Differs from the 0.5 above, so the time that passes shows which of the two delays was
        // used.
        levels->roomSegmentResultDelay = 1.f;
        // With these limits no mistakes give 3 stars, one gives 2, and two or more give 1.
        levels->mistakesForThreeStars = 0;
        levels->mistakesForTwoStars = 1;
        levels->mistakesForOneStar = 2;
    }
    void TearDown() override {
        // The time scale is process-wide, so a test that slowed or paused time would otherwise
        // affect the next one.
        engine::Time::SetTimeScale(1.f);
        // The old root is put back before the scratch directory object goes, so the content root
        // does not point at a directory whose owner is already destroyed.
        engine::content::ContentPaths::SetRoot(previousRoot);
        engine::platform::Preferences::SetBackend(nullptr);
        scratch.reset();
    }

    // `fields` is pasted as it is between the braces of the "fields" object, so it must be valid
    // JSON members without outer braces, such as "isRoomless": true. The stream is a temporary: it
    // closes at the end of the statement, so the file is complete when the call returns.
    void WriteSegment(const std::string& name, const std::string& fields) {
        std::ofstream(root / "Tests" / "Level" / (name + ".json"))
            << R"({"name": ")" << name << R"(", "components": [{"type": "LevelTest.TestSegment", "fields": {)" << fields
            << "}}]}";
    }
    // Relative to the content root and without the extension, which WriteSegment adds for the file
    // on disk.
    static std::string SegmentPath(const std::string& name) { return "Tests/Level/" + name; }

    static ReferenceLevel MakeLevel(const std::string& id, std::vector<std::string> segments,
                                    LevelContentType kind = LevelContentType::Bathroom,
                                    SpecialMechanicsType mechanic = SpecialMechanicsType::None) {
        ReferenceLevel level(id, false);
        // Callers pass short names, so "Room" becomes "Tests/Level/Room". A template of that name
        // must have been written with WriteSegment before the level is started.
        for (auto& s : segments) level.segments.push_back(SegmentPath(s));
        level.levelSpecialType = kind;
        level.specialMechanicsType = mechanic;
        return level;
    }
    // Groups of the given sizes, levels named "g<group>l<index>", each of one room segment.
    void SetGroups(std::vector<int> sizes) {
        // Replaces the data and does not touch the service, which keeps its old mapping until it
        // is initialized or given a different level number.
        levels->levelsGroups.clear();
        // A size of 0 still adds a group, one without levels, so {0, 0} gives two empty groups
        // while {} gives none.
        for (size_t g = 0; g < sizes.size(); ++g) {
            ReferenceLevelGroup group("g" + std::to_string(g), false);
            for (int i = 0; i < sizes[g]; ++i)
                group.levels.push_back(MakeLevel("g" + std::to_string(g) + "l" + std::to_string(i), {"Room"}));
            levels->levelsGroups.push_back(group);
        }
    }
    // Puts the whole list into a single group "g0", for tests that care about the levels
    // themselves and not about the walk over groups.
    void SetLevels(std::vector<ReferenceLevel> list) {
        levels->levelsGroups.clear();
        ReferenceLevelGroup group("g0", false);
        group.levels = std::move(list);
        levels->levelsGroups.push_back(group);
    }

    Vexo::Services::ServicesHub& Hub() { return Vexo::Services::ServicesHub::Instance(); }
    Vexo::Services::LevelService& Service() {
        // The hub hands out an interface, while the tests also need members of the concrete class.
        // A cast to a reference throws std::bad_cast if another implementation is registered, so a
        // wrong setup shows at once.
        return dynamic_cast<Vexo::Services::LevelService&>(*Hub().LevelService());
    }
    // Null while no level runs. Ask again after a start or a finish and do not keep the pointer,
    // because finishing destroys the level.
    Level* Running() { return Service().ActiveLevel().Get(); }
    TestSegment* Segment() {
        Level* level = Running();
        // Null in two cases: no level is running, or the active segment is of another class, such
        // as StagedSegment.
        return level ? dynamic_cast<TestSegment*>(level->ActiveSegment()) : nullptr;
    }
    FakeScreen& Screen() { return *ui->screen; }

    // Runs a number of frames of fixed length, so 30 frames at the default 1/60 s cover the 0.5 s
    // segment delay. Advance takes the time in seconds instead.
    void Step(int frames = 1, float dt = 1.f / 60.f) { world.Step(frames, dt); }
    void Advance(double seconds) { world.Advance(seconds); }

    // Members are built in the order of declaration and destroyed in reverse, so the world exists
    // before the other members and outlives them.
    engine::testing::World world;
    std::shared_ptr<engine::platform::MemoryPreferencesBackend> store;
    std::optional<test_support::TempDir> scratch;
    std::filesystem::path root;
    std::string previousRoot;
    // These four plain pointers refer to components owned by the scene. They are null until SetUp
    // fills them and must not be deleted here.
    engine::render::Camera* camera = nullptr;
    engine::render::Camera* second = nullptr;
    CameraTweener* tweener = nullptr;
    GameManager* game = nullptr;
    // The three fakes are created together with the fixture, so they already exist when SetUp
    // hands them to the game. Shared ownership lets the game and the test hold the same object.
    std::shared_ptr<FakeFlow> flow = std::make_shared<FakeFlow>();
    std::shared_ptr<FakeUi> ui = std::make_shared<FakeUi>();
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    std::shared_ptr<Sprocklet::Data::LevelsData> levels;
};

// Registered at start-up (LevelWorld.cpp): templates name them.
ENGINE_DECLARE_TYPE(TestSegment);
ENGINE_DECLARE_TYPE(StagedSegment);
ENGINE_DECLARE_TYPE(FakeScreen);
ENGINE_DECLARE_TYPE(FakeAnnouncer);
ENGINE_DECLARE_TYPE(FakeLobby);
// The UI and ad fakes are plain services and not scene components, so they need no template name
// or constructor, just the interface under which they are looked up.
ENGINE_REGISTER_TYPE_INLINE(FakeUi) {
    r.Interface<Sprocklet::Game::ILevelUi>();
}
ENGINE_REGISTER_TYPE_INLINE(FakeAds) {
    r.Interface<Modules::General::Abstraction::IAdvertisingManager>();
}

}  // namespace LevelTest
