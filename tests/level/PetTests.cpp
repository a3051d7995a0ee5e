// The pet: the segment's reveal run (flying to each hidden coin, or flying off and shooting bolts),
// the idle wander and back flips, and the controller that creates and places it per place.
#include <gtest/gtest.h>

#include "LevelWorld.h"
#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "level/Collectibles/LevelCollectible.h"
#include "level/Collectibles/LevelCollectiblesHandler.h"
#include "level/Pets/Pet.h"
#include "level/Pets/PetController.h"
#include "services/Data/Pets/PetsData.h"
#include "services/Themes/ThemeInfluencedObject.h"
#include "tests/level/CollectFakes.h"

namespace LevelTest {
namespace {

using Sprocklet::Data::PetsData;
using Sprocklet::Level::LevelCoin;
using Sprocklet::Level::LevelCollectible;
using Sprocklet::Level::LevelCollectiblesHandler;
using Sprocklet::Level::LevelKey;
using Sprocklet::Upgrade::PetType;
using State = Pet::PetState;
using Place = PetsData::PetPlace;

// SetUp stores this as the pet's start delay, and the tests derive their waits from it. BringCoins
// waits 0.5 s in shooting mode and twice that, 1 s, when its second argument is true.
constexpr float Delay = 0.5f;

// The fixture provides pet data with known numbers, pet templates, a recording sounds service and
// a root for collectibles. A reveal test places items under the root, makes a bare pet, hands it
// the result of Coins() through BringCoins and advances time past the start delay to watch the
// flight. Tests that shoot bolts call StartLevel first, since the bolts need a running level as
// their parent.
class PetTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        Modules::Trellon::Ioc::AddSingletonService<RecordingSounds, Vexo::Services::ISoundsService>(Hub().Container(),
                                                                                                    sounds);
        camera->SetAspect(0.5f);  // 16 high and 8 wide each side of the centre
        // A fixed seed makes the random wander points the same in every run.
        engine::Random::InitState(3);
        pets = Sprocklet::Data::DataHub::Instance()->Pets();
        *pets = PetsData{};
        pets->flightSpeed = 20.f;
        pets->collectStartDelay = Delay;
        pets->collectZOffset = -2.f;
        pets->flyAroundRadius = 3.f;
        pets->_pets.Set(PetType::Dove, PetTemplate("Dove"));
        pets->_pets.Set(PetType::Parrot, PetTemplate("Parrot"));
        for (Place place : {Place::Lobby, Place::Level, Place::Shop, Place::PowerMeter}) {
            // Every place gets the same offset and scale, so any difference between places in the
            // tests comes from the controller and not from the data.
            pets->offsetsFromCharacter.Set(place, {2.f, 1.f, 0.f});
            pets->scaleInLocations.Set(place, 0.5f);
        }
        // Bolts in flight are copies of this template, so the tests find them under the running
        // level as "Bolt(Clone)".
        pets->_shootVfx = SceneObject::CreateDetached("Bolt");
        root = &SceneObject::Create("SegmentRoot");
    }

    std::shared_ptr<SceneObject> PetTemplate(const std::string& name) {
        std::shared_ptr<SceneObject> blueprint = SceneObject::CreateDetached(name);
        blueprint->AddComponent<Pet>();
        auto material = std::make_shared<engine::render::Material>("Pet");
        // The outline starts at 1, so a pet whose outline was taken away can be told apart by its
        // 0.
        material->SetFloat(engine::render::Shader::PropertyToID("_OutlineRange"), 1.f);
        // Both renderers share one material, which lets a test check that a pet still has a single
        // material after it was styled.
        blueprint->CreateChild("Body").AddComponent<engine::render::MeshRenderer>().SetSharedMaterial(material);
        blueprint->CreateChild("Wing").AddComponent<engine::render::MeshRenderer>().SetSharedMaterial(material);
        return blueprint;
    }

    // An item resting at `at` (under a holder there: the idle bob moves its local height).
    template <class T>
    T& Item(const std::string& name, Vector3 at, bool hidden = true) {
        SceneObject& holder = root->CreateChild(name + "Holder");
        holder.GetTransform().SetPosition(at);
        SceneObject& object = holder.CreateChild(name);
        // The object is inactive while the component is added, so the hidden flag is already set
        // when the item first becomes active.
        object.SetActive(false);
        auto& item = object.AddComponent<T>();
        item.hidden = hidden;
        object.SetActive(true);
        return item;
    }
    // A pet made this way has no controller, template or renderers; it is enough for tests of
    // movement and state.
    Pet& MakePet(Vector3 at) {
        SceneObject& object = SceneObject::Create("Pet");
        object.GetTransform().SetPosition(at);
        return object.AddComponent<Pet>();
    }
    // A running level: the bolts fly under it.
    void StartLevel() {
        SetLevels({MakeLevel("Level_1", {"Room"})});
        Service().Initialize();
        Service().StartLevel(0);
        ASSERT_NE(Running(), nullptr);
    }
    std::vector<LevelCollectible*> Coins() const {
        // The handler lives only for this call. The returned pointers refer to items owned by the
        // scene, so they stay valid until those items are destroyed. Keys under the same root are
        // left out by the type.
        LevelCollectiblesHandler handler(root->GetTransform());
        return handler.GetCollectiblesByType(LevelCollectible::CollectibleType::Coin);
    }
    static std::vector<LevelCollectible*> Ordered(const Pet& pet) {
        std::vector<LevelCollectible*> list;
        for (auto& coin : pet.CoinsToCollect()) list.push_back(coin.Get());
        return list;
    }

    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    std::shared_ptr<PetsData> pets;
    SceneObject* root = nullptr;
};

TEST_F(PetTest, ShootingPetFliesAwayFromItsHalfAndShootsCoinsInHeightOrder) {
    StartLevel();
    struct Case {
        const char* name;
        float petY;
        bool onTop;
    };
    // Height 8 puts the pet in the upper half and -8 in the lower half. Each case creates its own
    // items and pet and destroys them at the end, because Coins() lists what is under the root and
    // would pick up leftovers.
    for (const Case& c : {Case{"upper half", 8.f, true}, Case{"lower half", -8.f, false}}) {
        SCOPED_TRACE(c.name);
        auto& high = Item<LevelCoin>(std::string("High") + c.name, {-2.f, 4.f, 0.f});
        auto& low = Item<LevelCoin>(std::string("Low") + c.name, {2.f, -4.f, 0.f});
        auto& key = Item<LevelKey>(std::string("Key") + c.name, {0.f, 0.f, 0.f});
        Pet& pet = MakePet({0.f, c.petY, 0.f});
        pet.BringCoins(Coins(), false);
        // The depth changes at once inside BringCoins, before the start delay has run.
        EXPECT_EQ(pet.GetTransform().Position().z, -2.f);
        Advance(Delay + 0.05);
        ASSERT_EQ(pet.State(), State::ShootingCoins);
        EXPECT_EQ(pet.IsPetOnTop(), c.onTop);
        // The order follows the flight: going down from the top the pet passes the coin at 4
        // before the one at -4, and going up it passes them the other way round.
        const std::vector<LevelCollectible*> expected =
            c.onTop ? std::vector<LevelCollectible*>{&high, &low} : std::vector<LevelCollectible*>{&low, &high};
        EXPECT_EQ(Ordered(pet), expected);
        const float before = pet.GetTransform().Position().y;
        // A few steps are enough to read the direction of the flight from the change in height.
        Step(3);
        EXPECT_EQ(pet.GetTransform().Position().y < before, c.onTop);  // down from the top, else up
        Advance(3.0);
        Step();
        EXPECT_FALSE(high.Hidden());
        EXPECT_FALSE(low.Hidden());
        // The key was not in the list handed over, so it stays hidden and inactive although the
        // pet flies past it.
        EXPECT_TRUE(key.Hidden());
        EXPECT_FALSE(key.GetSceneObject().ActiveSelf());
        EXPECT_FALSE(pet.GetSceneObject().ActiveSelf());
        EXPECT_EQ(Running()->GetTransform().Find("Bolt(Clone)"), nullptr);  // every bolt landed and went
        engine::scene::DestroyImmediate(&pet.GetSceneObject());
        // Destroying the holder takes the item below it along, which leaves the root empty for the
        // next case.
        for (LevelCollectible* item : {static_cast<LevelCollectible*>(&high), static_cast<LevelCollectible*>(&low),
                                       static_cast<LevelCollectible*>(&key)})
            engine::scene::DestroyImmediate(item->GetTransform().Parent());
    }
}

TEST_F(PetTest, WithoutHiddenCoinsThePetLeavesAfterItsDelayInBothModes) {
    // The only coin is already shown, so the pet's list stays empty, but the pet must still wait
    // and leave.
    Item<LevelCoin>("Shown", {0.f, 0.f, 0.f}, false);
    struct Case {
        bool firstTime;
        double wait;
        State leaving;
    };
    // The first time the delay doubles and the pet would visit the coins; later it would shoot them.
    for (const Case& c : {Case{true, 2 * Delay, State::None}, Case{false, Delay, State::ShootingCoins}}) {
        SCOPED_TRACE(c.firstTime);
        Pet& pet = MakePet({0.f, -2.f, 0.f});
        pet.BringCoins(Coins(), c.firstTime);
        EXPECT_TRUE(pet.CoinsToCollect().empty());
        // This stops 0.1 s short of the delay: 0.9 s of 1 s the first time, 0.4 s of 0.5 s later.
        // The next 0.15 s go 0.05 s past it.
        Advance(c.wait - 0.1);
        EXPECT_EQ(pet.State(), State::None);
        EXPECT_EQ(pet.GetTransform().Position().y, -2.f);
        Advance(0.15);
        Step();
        // In the first-time case the state stays None even while the pet leaves, so only the
        // height checked next proves that it has started.
        EXPECT_EQ(pet.State(), c.leaving);
        EXPECT_GT(pet.GetTransform().Position().y, -2.f);  // from the lower half: upwards
        Advance(3.0);
        EXPECT_FALSE(pet.GetSceneObject().ActiveSelf());
        engine::scene::DestroyImmediate(&pet.GetSceneObject());
    }
}

TEST_F(PetTest, PuttingPetVisitsTheNearestCoinFirstTiesInListOrder) {
    // BringCoins moves the pet to depth -2, so both coins are exactly 4 away. The key is nearer,
    // at 3, but is not among the coins handed over.
    auto& left = Item<LevelCoin>("Left", {-4.f, 0.f, -2.f});
    auto& right = Item<LevelCoin>("Right", {4.f, 0.f, -2.f});
    auto& key = Item<LevelKey>("Key", {0.f, -3.f, -2.f});
    Pet& pet = MakePet({0.f, 0.f, 0.f});
    pet.BringCoins(Coins(), true);
    Advance(2 * Delay + 0.05);
    ASSERT_EQ(pet.State(), State::PuttingCoins);
    EXPECT_EQ(pet.FlyAroundNextPoint().x, left.GetTransform().Position().x);  // equal distances: the first listed
    // The coin being flown to has already been taken out of the list, so only the other one
    // remains.
    EXPECT_EQ(Ordered(pet), (std::vector<LevelCollectible*>{&right}));
    // Choosing a coin does not reveal it; it stays hidden until the pet arrives.
    EXPECT_TRUE(left.Hidden());
    // The number of steps is capped, so a pet that never finishes fails the checks below instead
    // of hanging the test.
    for (int i = 0; i < 600 && pet.State() == State::PuttingCoins; ++i) Step(1, engine::Time::FixedDeltaTime());
    EXPECT_FALSE(left.Hidden());
    EXPECT_FALSE(right.Hidden());
    EXPECT_TRUE(key.Hidden());
    EXPECT_EQ(pet.State(), State::None);  // after the last coin it leaves upwards
}

TEST_F(PetTest, WanderPointsAreKeptInsideTheRightEdgeOnly) {
    // A radius of 6 around x = 6 or x = -6 reaches past the screen edge on either side, which lies
    // 8 from the centre.
    pets->flyAroundRadius = 6.f;
    pets->flyAroundFlipTimeout = 0.f;
    // The screen is 16 wide here, so 0.9 of its width lies 0.4 x 16 = 6.4 to the right of the
    // centre.
    const float rightLimit = camera->ViewportToWorldPoint({0.9f, 0.5f, 10.f}).x;
    for (float x : {6.f, -6.f}) {
        SCOPED_TRACE(x);
        Pet& pet = MakePet({x, 0.f, 0.f});
        float most = x;
        float least = x;
        // Each call picks a new random point. A point beyond the limit is moved onto it, so one
        // such draw in the 40 makes the largest x equal the limit exactly.
        for (int i = 0; i < 40; ++i) {
            pet.FlyAround(false);
            most = std::max(most, pet.FlyAroundNextPoint().x);
            least = std::min(least, pet.FlyAroundNextPoint().x);
        }
        if (x > 0.f) {
            EXPECT_FLOAT_EQ(most, rightLimit);
        } else {
            EXPECT_LT(least, camera->ViewportToWorldPoint({0.f, 0.5f, 10.f}).x);  // past the left edge
        }
        engine::scene::DestroyImmediate(&pet.GetSceneObject());
    }
}

TEST_F(PetTest, BackFlipDuringAFlipIsIgnored) {
    Pet& pet = MakePet({0.f, 1.f, 0.f});
    // A flip of height 3 from y = 1 peaks at 4. Had the second call with 8 taken over, the pet
    // would head for 9 instead.
    pet.BackFlip(3.f);
    Advance(0.2);
    EXPECT_TRUE(pet.IsFlipping());
    pet.BackFlip(8.f);
    // About 0.45 s into the first flip, which is near its top.
    Advance(0.25);
    Step();
    EXPECT_NEAR(pet.GetTransform().Position().y, 4.f, 0.05f);  // the first flip's top
    Advance(0.6);
    Step();
    EXPECT_FALSE(pet.IsFlipping());
    // After the flip the pet is back at its starting height with no rotation left over, so
    // repeated flips do not make it drift.
    EXPECT_NEAR(pet.GetTransform().Position().y, 1.f, 1e-3f);
    EXPECT_NEAR(pet.GetTransform().LocalEulerAngles().z, 0.f, 1e-3f);
}

TEST_F(PetTest, ABoltOrADelayedStartOutlivedByItsTargetDoesNothing) {
    StartLevel();
    auto& coin = Item<LevelCoin>("Coin", {0.f, 4.f, 0.f});
    Pet& pet = MakePet({0.f, 8.f, 0.f});
    pet.BringCoins(Coins(), false);
    // This is 0.45 s into the flight, between the launch at about 0.26 s and the landing at about
    // 0.62 s, so the bolt is in the air when its coin is destroyed.
    Advance(Delay + 0.45);  // the bolt leaves about 0.26 s into the flight and lands 0.36 s later
    ASSERT_NE(Running()->GetTransform().Find("Bolt(Clone)"), nullptr);
    engine::scene::DestroyImmediate(coin.GetTransform().Parent());
    Advance(1.0);
    // A bolt without a target must still end and remove itself.
    EXPECT_EQ(Running()->GetTransform().Find("Bolt(Clone)"), nullptr);

    auto& later = Item<LevelCoin>("Later", {0.f, 4.f, 0.f});
    Pet& gone = MakePet({0.f, 8.f, 0.f});
    gone.BringCoins(Coins(), false);
    // The pet is destroyed while its start delay is still running, so the pending start comes due
    // with no pet left.
    engine::scene::DestroyImmediate(&gone.GetSceneObject());
    Advance(2.0);
    // Two seconds are far more than the delay; the coin is still hidden because the start did
    // nothing.
    EXPECT_TRUE(later.Hidden());
}

// Adds what the controller tests need on top of the pet data: choosing the pet in the player data,
// where the controller looks up its selection, and reading the outline value a renderer ends up
// with.
class PetControllerTest : public PetTest {
protected:
    void Select(PetType type) { Hub().PlayerDataService()->Skins().SetPet(type); }
    static float Outline(const engine::render::MeshRenderer& renderer) {
        return renderer.SharedMaterial()->GetFloat(engine::render::Shader::PropertyToID("_OutlineRange"));
    }
};

TEST_F(PetControllerTest, EachPlacePositionsAndStylesThePet) {
    Select(PetType::Dove);
    struct Case {
        Place place;
        float scaleX;
        bool shadowRemoved;
        State state;
        bool themed;
    };
    // The level is the one place in this table that keeps the outline and gets the theme
    // component. The lobby is the one where the pet starts wandering, and the shop the one where
    // it is mirrored, turning the scale 0.5 into -0.5.
    for (const Case& c :
         {Case{Place::Lobby, 0.5f, true, State::FlyingAround, false},
          Case{Place::Level, 0.5f, false, State::None, true}, Case{Place::Shop, -0.5f, true, State::None, false},
          Case{Place::PowerMeter, 0.5f, true, State::None, false}}) {
        SCOPED_TRACE(Vexo::Services::EnumName(c.place));
        SceneObject& owner = SceneObject::Create("Owner");
        PetController controller(owner.GetTransform(), c.place);
        Pet* pet = controller.GetPet();
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->GetTransform().Parent(), &owner.GetTransform());
        EXPECT_EQ(pet->GetTransform().LocalPosition(), (Vector3{2.f, 1.f, 0.f}));
        EXPECT_FLOAT_EQ(pet->GetTransform().LocalScale().x, c.scaleX);
        EXPECT_EQ(pet->State(), c.state);
        auto renderers = pet->GetSceneObject().GetComponentsInChildren<engine::render::MeshRenderer>();
        ASSERT_EQ(renderers.size(), 2u);
        EXPECT_EQ(Outline(*renderers[0]), c.shadowRemoved ? 0.f : 1.f);
        EXPECT_EQ(renderers[0]->SharedMaterial(), renderers[1]->SharedMaterial());  // one copy for the whole pet
        EXPECT_EQ(renderers[0]->GetComponent<Vexo::Services::ThemeInfluencedObject>() != nullptr, c.themed);
        controller.Dispose();
        // The pet leaves its owner with the next step, so the children are counted after it.
        Step();
        EXPECT_EQ(owner.GetTransform().ChildCount(), 0u);
    }
    // The template's own material keeps its outline.
    auto templateRenderer = pets->_pets.Get(PetType::Dove)->GetComponentInChildren<engine::render::MeshRenderer>(true);
    // If a place had changed the template's material instead of a copy, this would read 0, and
    // pets created later would lose their outline too.
    EXPECT_EQ(Outline(*templateRenderer), 1.f);
}

TEST_F(PetControllerTest, UpdateSkinReCreatesThePetOnlyForANewSelection) {
    Select(PetType::Dove);
    SceneObject& owner = SceneObject::Create("Owner");
    PetController controller(owner.GetTransform(), Place::Lobby);
    Pet* first = controller.GetPet();
    ASSERT_NE(first, nullptr);
    // False means that the selection is unchanged and the existing pet was left alone, which the
    // pointer comparison confirms.
    EXPECT_FALSE(controller.UpdateSkin(false));
    EXPECT_EQ(controller.GetPet(), first);

    Select(PetType::Parrot);
    EXPECT_TRUE(controller.UpdateSkin(false));
    ASSERT_NE(controller.GetPet(), nullptr);
    EXPECT_EQ(controller.GetPet()->GetSceneObject().Name(), "Parrot(Clone)");

    // A removed pet comes back when the same pet is asked for again.
    controller.Dispose();
    EXPECT_EQ(controller.GetPet(), nullptr);
    // The selection is still Parrot, but Dispose removed the pet, so the update must not stop at
    // the unchanged type.
    EXPECT_TRUE(controller.UpdateSkin(false));
    EXPECT_NE(controller.GetPet(), nullptr);

    Select(PetType::None);
    // Switching to no pet counts as a change: the call returns true although nothing new is
    // created.
    EXPECT_TRUE(controller.UpdateSkin(false));
    EXPECT_EQ(controller.GetPet(), nullptr);
    controller.PlayInitAnimation();  // nothing to do without a pet
    controller.SetUILayer();
}

TEST_F(PetControllerTest, ACharacterPlaceMirrorsOrMovesThePetBySide) {
    Select(PetType::Dove);
    SceneObject& spawn = SceneObject::Create("Spawn");
    CharacterPlace place;
    place.spawnPoint = &spawn.GetTransform();
    // Each side flips one sign. Right mirrors the pet (scale -0.5) and keeps the offset at 2; Left
    // keeps the scale at 0.5 and moves the pet to -2.
    place.lookSide = SpawnSide::Right;
    PetController right(place, Place::Level);
    ASSERT_NE(right.GetPet(), nullptr);
    EXPECT_FLOAT_EQ(right.GetPet()->GetTransform().LocalScale().x, -0.5f);
    EXPECT_FLOAT_EQ(right.GetPet()->GetTransform().LocalPosition().x, 2.f);
    place.lookSide = SpawnSide::Left;
    PetController left(place, Place::Level);
    ASSERT_NE(left.GetPet(), nullptr);
    EXPECT_FLOAT_EQ(left.GetPet()->GetTransform().LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(left.GetPet()->GetTransform().LocalPosition().x, -2.f);

    CharacterPlace empty;
    // The capture starts before the controller is built, because the error is logged during
    // construction.
    engine::CaptureLog log;
    // A place without a spawn point gives a controller without a pet and a logged error, not an
    // exception.
    PetController none(empty, Place::Level);
    EXPECT_EQ(none.GetPet(), nullptr);
    EXPECT_GE(log->Count(engine::LogLevel::Error), 1u);
}

TEST_F(PetControllerTest, APetMissingFromTheDataShowsNothing) {
    // The fixture has templates for Dove and Parrot only, so this selection has nothing to create
    // from.
    Select(PetType::Fish);
    engine::CaptureLog log;
    SceneObject& owner = SceneObject::Create("Owner");
    PetController controller(owner.GetTransform(), Place::Lobby);
    EXPECT_EQ(controller.GetPet(), nullptr);
    EXPECT_GE(log->Count(engine::LogLevel::Error), 1u);
    // The failed creation leaves no half-built object under the owner.
    EXPECT_EQ(owner.GetTransform().ChildCount(), 0u);
}

}  // namespace
}  // namespace LevelTest
