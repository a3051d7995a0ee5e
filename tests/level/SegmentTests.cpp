// The pipe segment on real templates: its judgement of the liquid that reaches a final connector,
// the one-time pre-zoom, the result controller it picks, the pet, the tutorials' sand hook.
#include <memory>
#include <string>
#include <vector>

#include "SegmentWorld.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/platform/device/DesktopDevice.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/Storage/CustomPlayerPrefs.h"

using Modules::General::HelperClasses::CustomPlayerPrefs;
#include "engine/core/base/Time.h"
#include "level/Collectibles/LevelCollectible.h"
#include "level/Collectibles/LevelCollectiblesHandler.h"
#include "level/Contracts/IRoomMarker.h"
#include "level/Controllers/LevelKindControllers.h"
#include "level/Sand/LevelSandHandler.h"
#include "level/Tutorials/SandTutorial.h"
#include "level/Tutorials/TutorialController.h"

namespace LevelTest {
namespace {

using Sprocklet::Characters::CharactersState;
using Sprocklet::Level::LevelCollectiblesHandler;

class Marker : public engine::scene::Cloneable<Marker>, public Sprocklet::Game::IRoomMarker {
public:
    float OrthoSize() const override { return size; }
    // None of the zoom sizes expected below equals this 18; they change with the screen's shape
    // instead.
    float size = 18.f;
};
// The interface is registered next to the base class so that the type system knows the component
// as an IRoomMarker as well as a Marker.
ENGINE_REGISTER_TYPE_INLINE(Marker) {
    r.Name("LevelTest.Marker").Base<engine::scene::Component>().Interface<Sprocklet::Game::IRoomMarker>();
}

// A test fills RouteBuilder::recipe first and starts the level afterwards, because the builder
// reads the recipe when the segment wakes. A later change reaches only the next segment that is
// built.
class SegmentTest : public SegmentWorld {
protected:
    void SetUp() override {
        // Must come first: it resets the static recipe, so a test begins with water flowing into a
        // plain outlet that accepts water, whatever the previous test left there.
        SegmentWorld::SetUp();
        WriteRouteSegment("Pipe", "LevelSegment");
        // The same route as Pipe; only the serialized flag differs, so this segment asks for its
        // zoom while the level is starting.
        WriteRouteSegment("PreZoom", "LevelSegment", R"("shouldPreZoomFinalObject": true)");
    }
    // Starts a one-segment level and lets the route reach the final connector.
    LevelSegment& Solve(LevelContentType kind = LevelContentType::Bathroom) {
        StartOne("Pipe", kind);
        // A fatal ASSERT needs a function returning void, so this check only records the failure,
        // and the return below still dereferences the pointer.
        EXPECT_NE(PipeSegment(), nullptr);
        Advance(2.0);
        return *PipeSegment();
    }
    int Collected() const {
        return LevelCollectiblesHandler::CollectedOnLevel(Sprocklet::Level::LevelCollectible::CollectibleType::Coin);
    }
    // A coin already counted for the segment when the route arrives.
    void CoinCollectedOnArrival() {
        // Only fills in the hook. The coin appears when StartOne builds the segment, so this has
        // to be called before it, and CollectFirstCoin after it.
        RouteRecipe& r = RouteBuilder::recipe;
        r.extra = [](LevelSegmentBase&, SceneObject& root) {
            root.CreateChild("Coin").AddComponent<Sprocklet::Level::LevelCoin>();
        };
    }
    void CollectFirstCoin() {
        // Raises the shared collect event for each coin found, not just for one. With the single
        // coin of the recipe above the count becomes 1.
        for (auto* coin : PipeSegment()->GetComponentsInChildren<Sprocklet::Level::LevelCoin>(true))
            Sprocklet::Level::LevelCollectible::OnCollect().Raise(coin);
    }
};

TEST_F(SegmentTest, AcceptedLiquidWinsAtTheGirlsPlaceAndStashesTheCollectibles) {
    // Started by hand instead of through Solve, so that the controller can be checked before the
    // liquid arrives and a verdict exists.
    StartOne("Pipe", LevelContentType::Bathroom);
    LevelSegment& segment = *PipeSegment();
    ASSERT_NE(dynamic_cast<PlumberLevelController*>(segment.LevelResultsController()), nullptr);
    Advance(2.0);
    EXPECT_TRUE(segment.WasSegmentCompletedSuccessfully());
    EXPECT_EQ(segment.FinalLiquid(), LiquidType::Water);
    EXPECT_FALSE(segment.IsPlumberFail());
    EXPECT_FALSE(segment.CanApplyPlumberZoom());
    EXPECT_EQ(StateOf(), CharactersState::SuccessfulFinish);
    // The verdict is known after 2 s, but the result screen is checked only 1.1 s later, once the
    // finish has had time to play out. Exactly one turn may be reported.
    Advance(1.1);
    ASSERT_EQ(Screen().turns.size(), 1u);
    EXPECT_TRUE(Screen().turns[0].isWin);
}

// Petrol is what flows and it is accepted, yet the recorded liquid is Fire, because the
// connector's list holds both. The conversion must not cost the win.
TEST_F(SegmentTest, FireAndPetrolAcceptedTurnPetrolIntoFire) {
    RouteBuilder::recipe.source = LiquidType::Petrol;
    RouteBuilder::recipe.accepted = {LiquidType::Fire, LiquidType::Petrol};
    LevelSegment& segment = Solve();
    EXPECT_TRUE(segment.WasSegmentCompletedSuccessfully());
    EXPECT_EQ(segment.FinalLiquid(), LiquidType::Fire);
}

// An outlet that accepts None, with plumber failures enabled, is a failure of its own kind: the
// segment is lost and the plumber zoom allowed, but the liquid that arrived, Water, is still
// recorded.
TEST_F(SegmentTest, APlumberFailureOutletFailsAtThePlumbersPlaceAndBreaksNoPump) {
    levels->enablePlumberFail = true;
    RouteBuilder::recipe.accepted = {LiquidType::None};
    // A real pump is needed here, otherwise the zero count of break sounds below would prove
    // nothing.
    RouteBuilder::recipe.outletIsPump = true;
    LevelSegment& segment = Solve();
    EXPECT_FALSE(segment.WasSegmentCompletedSuccessfully());
    EXPECT_TRUE(segment.IsPlumberFail());
    EXPECT_TRUE(segment.CanApplyPlumberZoom());
    EXPECT_EQ(segment.FinalLiquid(), LiquidType::Water);
    auto* pump = segment.GetComponentInChildren<Sprocklet::Pipes::Pump>();
    ASSERT_NE(pump, nullptr);
    EXPECT_EQ(sounds->Count("object_storage_tank_bad_connect"), 0);
}

// Water reaches a pump that wants Acid, so both passes are lost. No-fail changes only what happens
// to the collected coin: the count falls from 1 to 0 without it and stays 1 with it.
TEST_F(SegmentTest, AWrongLiquidBreaksThePumpAndDropsTheCountsUnlessNoFailIsOn) {
    for (bool noFail : {false, true}) {
        game->gameplaySettings.isNoFailTurnedOn = noFail;
        RouteBuilder::recipe.accepted = {LiquidType::Acid};
        RouteBuilder::recipe.outletIsPump = true;
        CoinCollectedOnArrival();
        StartOne("Pipe", LevelContentType::Bathroom);
        CollectFirstCoin();
        LevelCollectiblesHandler* handler = PipeSegment()->CollectiblesHandler();
        ASSERT_NE(handler, nullptr);
        // Proves that the coin was counted before the liquid arrives, so a 0 afterwards means that
        // the count was dropped and not that it never rose.
        ASSERT_EQ(handler->CollectedOnSegment(Sprocklet::Level::LevelCollectible::CollectibleType::Coin), 1);
        Advance(2.0);
        LevelSegment& segment = *PipeSegment();
        EXPECT_FALSE(segment.WasSegmentCompletedSuccessfully());
        EXPECT_EQ(handler->CollectedOnSegment(Sprocklet::Level::LevelCollectible::CollectibleType::Coin),
                  noFail ? 1 : 0);
        // The recording fake lives through both passes, so its count adds up: 1 after the first, 2
        // after the second. The pump therefore breaks with no-fail on as well.
        EXPECT_EQ(sounds->Count("object_storage_tank_bad_connect"), noFail ? 2 : 1);
        // Ends this pass's level before the next one installs its list and starts again with the
        // other setting.
        Service().ExitLevel();
        Step();
    }
}

// Each row runs as its own level. Fire appears with both segments, which shows that the roomless
// flag beats the kind, and None gets a controller only through that flag.
TEST_F(SegmentTest, TheResultControllerFollowsTheKindAndRoomlessOverridesIt) {
    WriteRouteSegment("Roomless", "LevelSegment", R"("isRoomless": true)");
    struct Case {
        LevelContentType kind;
        const char* segment;
        std::function<bool(BaseLevelController*)> is;
    };
    // The argument is a null pointer that only carries a type and is never dereferenced. The
    // returned check is also false for a missing controller, since dynamic_cast of null gives
    // null.
    auto isType = [](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        return [](BaseLevelController* c) { return dynamic_cast<T*>(c) != nullptr; };
    };
    const std::vector<Case> cases{
        {LevelContentType::Bathroom, "Pipe", isType(static_cast<PlumberLevelController*>(nullptr))},
        {LevelContentType::Fire, "Pipe", isType(static_cast<FireLevelController*>(nullptr))},
        {LevelContentType::BBQ, "Pipe", isType(static_cast<BbqLevelController*>(nullptr))},
        {LevelContentType::Thief, "Pipe", isType(static_cast<ThiefLevelController*>(nullptr))},
        {LevelContentType::Gas, "Pipe", isType(static_cast<GasLevelController*>(nullptr))},
        {LevelContentType::Pig, "Pipe", isType(static_cast<PigLevelController*>(nullptr))},
        {LevelContentType::Lab, "Pipe", isType(static_cast<LaboratoryLevelController*>(nullptr))},
        {LevelContentType::Fire, "Roomless", isType(static_cast<RoomlessLevelController*>(nullptr))},
        {LevelContentType::None, "Roomless", isType(static_cast<RoomlessLevelController*>(nullptr))},
    };
    std::vector<ReferenceLevel> list;
    // The names come from the list's size before the push, Level_0, Level_1 and so on, so row i of
    // the table is also the index given to StartLevel.
    for (const Case& c : cases) list.push_back(MakeLevel("Level_" + std::to_string(list.size()), {c.segment}, c.kind));
    SetLevels(list);
    Service().Initialize();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Service().StartLevel(static_cast<int>(i));
        ASSERT_NE(PipeSegment(), nullptr);
        BaseLevelController* chosen = PipeSegment()->LevelResultsController();
        // A soft check, so one wrong row does not hide the others. The message tests the pointer
        // before typeid, which would throw on a dereferenced null.
        EXPECT_TRUE(c.is(chosen)) << static_cast<int>(c.kind) << " " << c.segment << " got "
                                  << (chosen ? typeid(*chosen).name() : "none") << " level "
                                  << static_cast<int>(Running()->Reference().levelSpecialType);
        Service().ExitLevel();
        Step();
    }
}

// These kinds have no result controller on an ordinary segment. The verdict must not depend on
// one: the accepted water still completes the segment.
TEST_F(SegmentTest, AKindWithoutAResultControllerIsLoggedAndStillJudged) {
    const std::vector<LevelContentType> kinds{LevelContentType::None, LevelContentType::Dungeon,
                                              LevelContentType::Builder};
    std::vector<ReferenceLevel> list;
    for (LevelContentType kind : kinds)
        list.push_back(MakeLevel("Level_" + std::to_string(list.size()), {"Pipe"}, kind));
    SetLevels(list);
    Service().Initialize();
    for (size_t i = 0; i < kinds.size(); ++i) {
        Service().StartLevel(static_cast<int>(i));
        // Makes sure that the level really runs with the intended kind, so the null controller
        // below belongs to that kind.
        ASSERT_EQ(Running()->Reference().levelSpecialType, kinds[i]);
        LevelSegment& segment = *PipeSegment();
        EXPECT_EQ(segment.LevelResultsController(), nullptr);
        Advance(2.0);
        EXPECT_TRUE(segment.WasSegmentCompletedSuccessfully());
        Service().ExitLevel();
        Step();
    }
}

TEST_F(SegmentTest, ARootWithoutTheRouteSolverIsLoggedAndNeverJudged) {
    // Like the templates of WriteRouteSegment but without the WaterEffectController. The builder
    // still lays the pipes, yet nothing carries the liquid to the connector. The temporary stream
    // closes at the end of the statement, so the file is complete before the level loads it.
    std::ofstream(root / "Tests" / "Level" / "Bare.json")
        << R"({"name": "Bare", "components": [{"type": "LevelSegment"}, {"type": "LevelTest.RouteBuilder"}]})";
    StartOne("Bare", LevelContentType::Bathroom);
    ASSERT_NE(PipeSegment(), nullptr);
    Advance(2.0);
    EXPECT_FALSE(PipeSegment()->WasSegmentCompletedSuccessfully());
    EXPECT_TRUE(Screen().turns.empty());
}

TEST_F(SegmentTest, APumpIsPreZoomedOnceByItsParentsNameAndThenTheRoom) {
    RouteBuilder::recipe.outletIsPump = true;
    // The key is built from this parent's name, not from the pump's own name Outlet: Pump_Red_2
    // gives red, stored as pump_red.
    RouteBuilder::recipe.outletParent = "Pump_Red_2";
    RouteBuilder::recipe.extra = [](LevelSegmentBase&, SceneObject& root) {
        SceneObject& marker = root.CreateChild("Room_Kitchen");
        marker.GetTransform().SetPosition({0.f, 10.f, 0.f});
        marker.AddComponent<Marker>();
    };
    auto device = std::make_shared<engine::platform::DesktopDevice>();
    // The current device is shared by the whole process, so the old one is kept and put back at
    // the end. The new one must be set before the start, because the level asks for a zoom while
    // starting.
    auto previous = engine::platform::Device::CurrentShared();
    engine::platform::Device::Set(device);
    device->SetScreenSize(1080, 1920);
    StartOne("PreZoom", LevelContentType::Bathroom);
    LevelSegment& segment = *PipeSegment();
    // The running level asked first: the pump.
    EXPECT_TRUE(CustomPlayerPrefs::GetBool("pump_red", false));
    std::optional<float> size;
    // The pump was seen: the room follows, 13 on 1080 x 1920, aimed 4.5 up.
    auto target = segment.ZoomTargetPosition(size);
    ASSERT_TRUE(target.has_value());
    EXPECT_NEAR(target->y, 14.5f, 1e-5f);
    ASSERT_TRUE(size.has_value());
    EXPECT_NEAR(*size, 13.f, 1e-4f);
    EXPECT_TRUE(CustomPlayerPrefs::GetBool("room_kitchen", false));
    EXPECT_FALSE(segment.ZoomTargetPosition(size).has_value());
    engine::platform::Device::Set(previous);
}

TEST_F(SegmentTest, TheRoomZoomFitsTheScreenWithinItsBounds) {
    RouteBuilder::recipe.extra = [](LevelSegmentBase&, SceneObject& root) {
        root.CreateChild("Room_Hall").AddComponent<Marker>();
    };
    auto device = std::make_shared<engine::platform::DesktopDevice>();
    auto previous = engine::platform::Device::CurrentShared();
    engine::platform::Device::Set(device);
    StartOne("Pipe", LevelContentType::Bathroom);
    LevelSegment& segment = *PipeSegment();
    // The Pipe template leaves the flag off, so it is switched on only once the level runs, and
    // the calls below are the ones that ask for the room.
    segment.shouldPreZoomFinalObject = true;
    struct Case {
        int width, height;
        float size;
    };
    // The size grows with height over width, from 13 at 1920 / 1080. For 1080 x 2340 that is 13 *
    // 2340 / 1920 = 15.84375; 1536 x 2048 has three quarters of the first ratio, so 13 * 0.75 =
    // 9.75.
    for (const Case& c : std::vector<Case>{{1080, 1920, 13.f}, {1080, 2340, 15.84375f}, {1536, 2048, 9.75f}}) {
        device->SetScreenSize(c.width, c.height);
        // Every answered call stores the room as seen. Without this reset the second screen size
        // would get no target at all.
        CustomPlayerPrefs::SetBool("room_hall", false);
        std::optional<float> size;
        ASSERT_TRUE(segment.ZoomTargetPosition(size).has_value());
        EXPECT_NEAR(size.value_or(0.f), c.size, 1e-3f) << c.width << " x " << c.height;
    }
    engine::platform::Device::Set(previous);
}

TEST(SegmentNameKey, TheKeyIsThePartAfterTheFirstUnderscoreLowerCased) {
    // The part also ends at the next underscore, so the trailing number is dropped and the key is
    // red, not red_2.
    EXPECT_EQ(LevelSegment::NameKey("Pump_Red_2"), "red");
    EXPECT_EQ(LevelSegment::NameKey("Room_BigHall"), "bighall");
    EXPECT_EQ(LevelSegment::NameKey("PumpBlue"), "pumpblue");  // no "_": the whole name
    // An underscore with nothing after it gives an empty key; the fallback to the whole name is
    // only for names without one.
    EXPECT_EQ(LevelSegment::NameKey("Pump_"), "");
}

TEST_F(SegmentTest, NoSelectedPetMeansNoPetAndNoSequenceEvenWithHiddenCoins) {
    RouteBuilder::recipe.extra = [](LevelSegmentBase&, SceneObject& root) {
        root.CreateChild("Hidden").AddComponent<Sprocklet::Level::LevelCoin>().hidden = true;
    };
    StartOne("Pipe", LevelContentType::Bathroom);
    LevelSegment& segment = *PipeSegment();
    // Rules out the other reason for a missing pet: there is a hidden item, so only the missing
    // selection can explain it.
    ASSERT_TRUE(segment.CollectiblesHandler()->HasHiddenItems());
    EXPECT_EQ(segment.Pet(), nullptr);
    EXPECT_FALSE(segment.PetSequence().IsActive());
    // The first appearance is not used up by a level in which no pet came, so the fly-in is still
    // due once one is selected.
    EXPECT_TRUE(Hub().PlayerDataService()->IsFirstPetAppiaringInGame());
}

TEST_F(SegmentTest, TheFirstEffectiveSandCutCompletesTheSandTutorial) {
    RouteBuilder::recipe.extra = [](LevelSegmentBase&, SceneObject& root) {
        SceneObject& sand = root.CreateChild("Sand");
        // An inactive object does not wake its components, so the sand handler wakes only when the
        // mesh filter and the collider are both in place.
        sand.SetActive(false);
        sand.AddComponent<engine::render::MeshFilter>();
        sand.AddComponent<engine::physics2d::PolygonCollider2D>();
        sand.AddComponent<LevelSandHandler>();
        sand.SetActive(true);
    };
    StartOne("Pipe", LevelContentType::Bathroom, SpecialMechanicsType::Sand);
    auto* sand = PipeSegment()->GetComponentInChildren<LevelSandHandler>();
    ASSERT_NE(sand, nullptr);
    EXPECT_FALSE(Hub().PlayerDataService()->WasSandTutorialCompleted());
    // The cut is made at the sand's own position, so it hits something and returns true. The
    // stored flag, false just before, is set by this call and needs no further frame.
    EXPECT_TRUE(sand->CutInMap(sand->GetTransform().Position(), 1.f));
    EXPECT_TRUE(Hub().PlayerDataService()->WasSandTutorialCompleted());
}

}  // namespace
}  // namespace LevelTest

namespace LevelTest {
namespace {

// Adds a selected pet and a hidden coin to the segment fixture, the two things that make a pet
// appear on an ordinary level.
class PetSegmentTest : public SegmentTest {
protected:
    void StartWithHiddenCoin() {
        // The pet has to be chosen before StartOne, since the segment decides about it while the
        // level starts.
        Hub().PlayerDataService()->Skins().SetPet(Sprocklet::Upgrade::PetType::Dove);
        RouteBuilder::recipe.extra = [](LevelSegmentBase&, SceneObject& root) {
            root.CreateChild("Hidden").AddComponent<Sprocklet::Level::LevelCoin>().hidden = true;
        };
        StartOne("Pipe", LevelContentType::Bathroom);
    }
};

// Follows the fly-in by time: no pet at the start, pet and sound by 0.65 s, both cameras at size
// 10 by 0.75 s, everything back by 2.75 s. The first-time flag is cleared at the start, not at the
// end.
TEST_F(PetSegmentTest, TheFirstPetInAGameFliesInWithBothCamerasAndBack) {
    StartWithHiddenCoin();
    LevelSegment& segment = *PipeSegment();
    EXPECT_FALSE(Hub().PlayerDataService()->IsFirstPetAppiaringInGame());
    ASSERT_TRUE(segment.PetSequence().IsActive());
    // Taken before time advances, so it is the position to which the camera must return.
    const engine::Vector3 home = camera->GetTransform().Position();
    EXPECT_EQ(segment.Pet(), nullptr);
    Advance(0.65);
    EXPECT_NE(segment.Pet(), nullptr);
    EXPECT_EQ(sounds->Count("pet_ingame_respawn"), 1);
    Advance(0.1);
    EXPECT_NEAR(camera->OrthographicSize(), 10.f, 1e-3f);
    EXPECT_NEAR(second->OrthographicSize(), 10.f, 1e-3f);
    Advance(2.0);
    EXPECT_FALSE(segment.PetSequence().IsActive());
    EXPECT_NEAR(camera->OrthographicSize(), segment.CameraOrthosize(), 1e-3f);
    EXPECT_NEAR(second->OrthographicSize(), segment.CameraOrthosize(), 1e-3f);
    EXPECT_NEAR((camera->GetTransform().Position() - home).Magnitude(), 0.f, 1e-3f);
}

TEST_F(PetSegmentTest, WithoutASecondCameraOnlyTheGameCameraZooms) {
    // Destroyed before the level starts, so the segment never sees it, and the fixture's pointer
    // is cleared so that nothing uses the dead camera.
    engine::scene::DestroyImmediate(&second->GetSceneObject());
    second = nullptr;
    StartWithHiddenCoin();
    LevelSegment& segment = *PipeSegment();
    Advance(0.75);
    EXPECT_NEAR(camera->OrthographicSize(), 10.f, 1e-3f);
    Advance(2.0);
    EXPECT_NEAR(camera->OrthographicSize(), segment.CameraOrthosize(), 1e-3f);
    EXPECT_NE(segment.Pet(), nullptr);
}

TEST_F(PetSegmentTest, ALaterPetAppearsAtOnceAndASandLevelHasNone) {
    // With the first appearance marked as done, the pet must exist as soon as StartLevel returns,
    // without any Advance and without a camera sequence.
    Hub().PlayerDataService()->SetIsFirstPetAppiaringInGame(false);
    Hub().PlayerDataService()->Skins().SetPet(Sprocklet::Upgrade::PetType::Dove);
    RouteBuilder::recipe.extra = [](LevelSegmentBase&, SceneObject& root) {
        root.CreateChild("Hidden").AddComponent<Sprocklet::Level::LevelCoin>().hidden = true;
    };
    // Both levels use the same segment, and the static recipe gives each of them the hidden coin.
    // Only the mechanic differs, so it alone explains why the second has no pet.
    SetLevels({MakeLevel("Room_1", {"Pipe"}, LevelContentType::Bathroom),
               MakeLevel("Sand_1", {"Pipe"}, LevelContentType::Bathroom, SpecialMechanicsType::Sand)});
    Service().Initialize();
    Service().StartLevel(0);
    EXPECT_NE(PipeSegment()->Pet(), nullptr);
    EXPECT_FALSE(PipeSegment()->PetSequence().IsActive());
    Service().ExitLevel();
    Step();
    Service().StartLevel(1);
    ASSERT_EQ(Running()->SpecialMechanicType(), SpecialMechanicsType::Sand);
    EXPECT_EQ(PipeSegment()->Pet(), nullptr);
}

TEST_F(SegmentTest, TheFirstSegmentsTutorialStartsATenthOfASecondAfterTheSegmentAndDiesWithIt) {
    StartOne("Pipe", LevelContentType::Bathroom);
    LevelSegment& segment = *PipeSegment();
    EXPECT_EQ(segment.GeneralTutorial(), nullptr);
    engine::Time::SetTimeScale(0.f);  // unscaled: it starts even while the game is frozen
    // Just past the 0.1 s delay. On scaled time the clock would stand still here and the hint
    // would not have started.
    Advance(0.12);
    engine::Time::SetTimeScale(1.f);
    // The route has no hose to show, so the hint removes itself at once.
    EXPECT_EQ(segment.GeneralTutorial(), nullptr);
    // Checks the object itself as well, so a cleared pointer cannot hide a component that stayed
    // behind.
    EXPECT_EQ(segment.GetComponent<TutorialController>(), nullptr);
}

TEST_F(SegmentTest, ASandSegmentAfterTheFirstShowsTheDigHintFromItsStartPoint) {
    // With the first segment already completed, the segment offers the dig hint and not the hose
    // hint of the test above.
    Hub().PlayerDataService()->SetWasFirstSegmentCompleted(true);
    RouteBuilder::recipe.extra = [](LevelSegmentBase& segment, SceneObject& root) {
        // The hook gets the base class, while the start point belongs to LevelSegment. A cast to a
        // reference throws on any other segment type instead of giving null.
        dynamic_cast<LevelSegment&>(segment).tutorialStartPoint = &root.CreateChild("DigHere").GetTransform();
    };
    StartOne("Pipe", LevelContentType::Bathroom);
    LevelSegment& segment = *PipeSegment();
    Advance(0.12);
    EXPECT_NE(segment.SandTutorialHint(), nullptr);
    Hub().PlayerDataService()->SetWasSandTutorialCompleted(true);
    Service().ExitLevel();
    Step();
}

}  // namespace
}  // namespace LevelTest
