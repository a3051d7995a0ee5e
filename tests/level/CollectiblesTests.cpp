// Coins and keys of a segment: collection rules, the flight to the HUD, the level's counts and their
// payment; and the game's coin burst.
#include <gtest/gtest.h>

#include "engine/content/ContentManager.h"
#include "engine/core/math/Random.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "level/Collectibles/CoinsFlightController.h"
#include "level/Collectibles/LevelCollectible.h"
#include "level/Collectibles/LevelCollectiblesHandler.h"
#include "level/Collectibles/LevelDesignRotationObject.h"
#include "puzzle/Helpers/LayerManager.h"
#include "puzzle/Hoses/FollowingNode.h"
#include "puzzle/Hoses/HoseConnector.h"
#include "puzzle/Hoses/HoseMovementHandler.h"
#include "puzzle/Hoses/HoseTweener.h"
#include "services/Events/IGameEventService.h"
#include "tests/level/CollectFakes.h"
#include "tests/level/LevelWorld.h"

namespace LevelTest {
namespace {

using Sprocklet::Level::LevelCoin;
using Sprocklet::Level::LevelCollectible;
using Sprocklet::Level::LevelCollectiblesHandler;
using Sprocklet::Level::LevelKey;
using Type = LevelCollectible::CollectibleType;
using Result = Modules::Analytics::LevelResult;

// The fixture puts recorders in the place of sound, haptics and both HUD counters, and gives items
// a common root. A handler built on that root counts the items below it, so tests add their items
// first and create the handler afterwards.
class CollectiblesTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        Modules::Trellon::Ioc::AddSingletonService<RecordingSounds, Vexo::Services::ISoundsService>(Hub().Container(),
                                                                                                    sounds);
        Modules::Trellon::Ioc::AddSingletonService<RecordingHaptics, Vexo::Services::IVibrationService>(
            Hub().Container(), haptics);
        // The screen gets pointers to members of the fixture, so a landing shows up directly in
        // the counts a test reads.
        Screen().coinsCounter = &coinsCounter;
        Screen().keysCounter = &keysCounter;
        // One coin is worth 5, which the payment tests use: one coin collected means 5 more money.
        levels->moneySettings.coinMoneyReward = 5;
        // The level's counts and the last coin total are static and outlive a test, so without
        // these two calls one test could be paid for what another collected.
        LevelCollectiblesHandler::ClearLevelCounts();
        LevelCollectiblesHandler::SetCollectedCoins(0);
        engine::Random::InitState(11);
        root = &SceneObject::Create("SegmentRoot");
    }

    template <class T>
    T& Add(const std::string& name, bool hidden = false) {
        SceneObject& object = root->CreateChild(name);
        // The item is inactive while its hidden flag is set and wakes up with the final value. Set
        // after waking, the flag would come too late for the item's start.
        object.SetActive(false);
        auto& item = object.AddComponent<T>();
        item.hidden = hidden;
        object.SetActive(true);
        return item;
    }
    // Past the one-second wait after a reset.
    void Ready() { Step(70); }
    // Raises the finish event directly, so payment can be tested without a running level.
    void Finish(Result result) { Hub().GameEventService()->LevelEvents().FinishLevel(result); }
    int Money() { return Hub().CurrencyService()->GetMoney(); }

    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    RecordingCounter coinsCounter;
    RecordingCounter keysCounter;
    SceneObject* root = nullptr;
};

TEST_F(CollectiblesTest, ItemIsNotCollectableUntilItsResetWaitEnds) {
    auto& coin = Add<LevelCoin>("Coin");
    // A hit within the wait is ignored and not remembered: the coin stays, the counter isn't
    // shown, and after the wait a new hit is needed.
    coin.Collect();
    EXPECT_TRUE(coin.GetSceneObject().ActiveSelf());
    EXPECT_EQ(coinsCounter.shows, 0);
    Ready();
    LevelCollectiblesHandler handler(root->GetTransform());
    coin.Collect();
    coin.Collect();  // a second hit in the same frame
    EXPECT_EQ(handler.CollectedOnSegment(Type::Coin), 1);
    // No frame has passed since the hit, so the coin is moved to z -3 by the collection itself and
    // not by the flight.
    EXPECT_EQ(coin.GetTransform().Position().z, -3.f);
}

TEST_F(CollectiblesTest, HoseEndCollectsOnlyWhenCarriedOrWithoutHose) {
    struct Case {
        const char* name;
        bool hasHose;
        bool canCollect;
        bool collected;
    };
    for (const Case& c : {Case{"no hose", false, false, true}, Case{"resting hose end", true, false, false},
                          Case{"carried by the plug-in", true, true, true}}) {
        // Each case gets a new coin, because one that has been collected would no longer answer.
        SCOPED_TRACE(c.name);
        auto& coin = Add<LevelCoin>(c.name);
        Ready();
        SceneObject& toucher = SceneObject::Create("Toucher");
        // The handler sits on a child of the toucher, so the coin has to search below the object
        // that touched it. If it finds none, the toucher is no hose and may collect.
        if (c.hasHose)
            toucher.CreateChild("End").AddComponent<Sprocklet::Pipes::HoseMovementHandler>().SetCanCollectCoin(
                c.canCollect);
        coin.Touch(toucher);
        EXPECT_EQ(coin.IsCollected(), c.collected);
    }
}

// A real hose end, touched through its free connector's own object: resting it collects nothing;
// dragged by the finger or carried by the plug-in it collects.
TEST_F(CollectiblesTest, RealHoseEndCollectsWhileDraggedOrPluggingIn) {
    SceneObject& hose = SceneObject::Create("Hose");
    // The hose stays inactive until its node, connector and flags are in place, so its parts wake
    // up with the hierarchy complete.
    hose.SetActive(false);
    SceneObject& end = hose.CreateChild("End");
    auto& handler = end.AddComponent<Sprocklet::Pipes::HoseMovementHandler>();
    end.CreateChild("Node").AddComponent<FollowingNode>();
    SceneObject& free = end.CreateChild("Free");
    free.SetLayer(HelperClasses::LayerManager::HoseMovementLayer());
    free.AddComponent<engine::physics3d::BoxCollider>().SetSize({1.f, 1.f, 1.f});
    auto& connector = free.AddComponent<Sprocklet::Pipes::HoseConnector>();
    connector.isMovableConnector = true;
    hose.SetActive(true);
    auto tweener = std::make_shared<Sprocklet::Pipes::HoseTweener>();
    handler.Initialize(tweener, &connector, 1.2f, 3.f, 12.f, {0.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, {0.f, 1.f, 0.f});
    // Ends whatever the initialisation has started, so the hose end is truly at rest for the first
    // touch.
    tweener->StopAllTweens();

    auto& resting = Add<LevelCoin>("Resting");
    auto& dragged = Add<LevelCoin>("Dragged");
    auto& carried = Add<LevelCoin>("Carried");
    Ready();
    LevelCollectiblesHandler counts(root->GetTransform());

    resting.Touch(free);
    EXPECT_FALSE(resting.IsCollected());

    const Vector3 at = handler.GetTransform().Position();
    // The drag needs a touch at the hose end first. It then moves 2 to the right and 4 down, and
    // the assertion makes sure that this counts as dragging before the coin is touched.
    handler.OnFingerTouch({at.x, at.y});
    handler.OnFingerDrag({at.x + 2.f, at.y - 4.f});
    ASSERT_TRUE(handler.IsDragging());
    dragged.Touch(free);
    EXPECT_TRUE(dragged.IsCollected());
    // Lifts the finger and stops the tweens that may follow, so the last coin can't be collected
    // thanks to the drag.
    handler.OnFingerTouchEnd();
    tweener->StopAllTweens();

    // The connection tween has only been created and no frame has run, so the hose end may collect
    // from the very start of the plug-in.
    tweener->CreateConnectionTween({5.f, 4.f, 0.f}, {5.f, 2.f, 0.f}, {0.f, -1.f, 0.f}, [] {});
    ASSERT_FALSE(handler.IsDragging());
    carried.Touch(free);
    EXPECT_TRUE(carried.IsCollected());
    EXPECT_EQ(counts.CollectedOnSegment(Type::Coin), 2);
}

TEST_F(CollectiblesTest, SegmentTemplatesCarryTheDesignRotationMarker) {
    // The game links every module whole; this test binary links the marker's registration by naming it.
    (void)engine::TypeOf<Sprocklet::Level::LevelDesignRotationObject>();
    // The stream is a temporary and closes at the end of this statement, so the file is fully
    // written before the load below reads it.
    std::ofstream(LevelWorld::root / "Tests" / "Level" / "Marked.json")
        << R"({"name": "Marked", "components": [{"type": "Sprocklet.Level.LevelDesignRotationObject",)"
        << R"( "fields": {"isMirrorEnabled": true}}]})";
    auto blueprint = engine::content::ContentManager::Load<SceneObject>(SegmentPath("Marked"));
    ASSERT_NE(blueprint, nullptr);
    auto* marker = blueprint->GetComponent<Sprocklet::Level::LevelDesignRotationObject>();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->isMirrorEnabled);
    // Checks the flag on a copy as well, since a field that is loaded but not cloned would be lost
    // in the scene.
    EXPECT_TRUE(engine::scene::Instantiate(blueprint.get())
                    .GetComponent<Sprocklet::Level::LevelDesignRotationObject>()
                    ->isMirrorEnabled);
}

TEST_F(CollectiblesTest, FlightRisesPausesThenLandsOnTheCounter) {
    auto& coin = Add<LevelCoin>("Coin");
    auto& collider = coin.GetSceneObject().CreateChild("Body").AddComponent<engine::physics2d::CircleCollider2D>();
    Ready();
    const Vector3 start = coin.GetTransform().Position();
    coin.Collect();
    // The collider is on a child and is switched off in the same call, so a flying coin can't be
    // hit again.
    EXPECT_FALSE(collider.IsEnabled());
    EXPECT_EQ(haptics->played.size(), 1u);
    Advance(0.5);
    Step();
    // Half a second in, the rise is over: 2 up and 10 towards negative z, both measured from where
    // the coin was before the hit.
    EXPECT_NEAR(coin.GetTransform().Position().y, start.y + 2.f, 0.05f);
    EXPECT_NEAR(coin.GetTransform().Position().z, start.z - 10.f, 0.05f);
    EXPECT_EQ(coinsCounter.shows, 1);
    EXPECT_EQ(coinsCounter.earns, 0);
    // About 1.1 s have passed now and about 1.3 s after the next advance; the landing must fall in
    // between.
    Advance(0.6);
    Step();
    EXPECT_EQ(coinsCounter.earns, 0);  // the 0.15 s pause holds the landing back
    Advance(0.2);
    Step();
    EXPECT_EQ(coinsCounter.earns, 1);
    // The coin is switched off and not destroyed, so a reset can bring it back.
    EXPECT_FALSE(coin.GetSceneObject().ActiveSelf());
}

TEST_F(CollectiblesTest, KeyFliesToTheKeysCounterAndHiddenItemsWaitForTheReveal) {
    auto& key = Add<LevelKey>("Key");
    auto& hidden = Add<LevelCoin>("Hidden", true);
    Ready();
    EXPECT_FALSE(hidden.GetSceneObject().ActiveSelf());
    LevelCollectiblesHandler handler(root->GetTransform());
    EXPECT_TRUE(handler.HasHiddenItems());
    // A hidden coin counts among the segment's items although its object is inactive.
    EXPECT_EQ(handler.GetCollectiblesByType(Type::Coin).size(), 1u);
    key.Fly();
    // The second call finds the key already on its way and adds nothing to the count.
    key.Fly();
    EXPECT_EQ(handler.CollectedOnSegment(Type::Key), 1);
    EXPECT_EQ(haptics->played.size(), 2u);  // the release and the collection
    Advance(1.5);
    Step();
    EXPECT_EQ(keysCounter.earns, 1);

    hidden.SetHidden(false);
    EXPECT_TRUE(hidden.GetSceneObject().ActiveSelf());
    // Two frames are enough after a reveal; the long wait that follows a reset does not apply
    // here.
    Step(2);
    hidden.Collect();
    EXPECT_EQ(handler.CollectedOnSegment(Type::Coin), 1);
}

TEST_F(CollectiblesTest, CompletedLevelPaysCoinsAndKeysUpToThree) {
    struct Case {
        int ownedKeys;
        int collectedKeys;
        int paidKeys;
    };
    // Keys are paid only up to three owned: the smaller of the collected ones and three minus the
    // owned ones. Owning 3 pays 0 of 2, owning 1 pays 2 of 3, and owning 0 pays the 1 collected.
    for (const Case& c : {Case{3, 2, 0}, Case{1, 3, 2}, Case{0, 1, 1}}) {
        SCOPED_TRACE(c.ownedKeys);
        auto currency = Hub().CurrencyService();
        // Starts each case from zero keys, as the currency keeps its state over the loop. With no
        // keys there is nothing to spend and the call is left out.
        if (currency->GetKeys() > 0) currency->SpendKeys(currency->GetKeys());
        currency->EarnKeys(c.ownedKeys);
        const int money = Money();
        std::vector<LevelKey*> keys;
        for (int i = 0; i < c.collectedKeys; ++i) keys.push_back(&Add<LevelKey>("Key" + std::to_string(i)));
        auto& coin = Add<LevelCoin>("Coin");
        Ready();
        LevelCollectiblesHandler handler(root->GetTransform());
        for (auto* key : keys) key->Fly();
        coin.Collect();
        // Nothing was stashed before, so the finish has to pay for the segment still being played
        // too.
        Finish(Result::Complete);
        EXPECT_EQ(currency->GetKeys(), c.ownedKeys + c.paidKeys);
        EXPECT_EQ(Money(), money + 5);
        // This total is money, not a number of coins: one coin gives 5. The level's count is back
        // at zero, so a second finish would have nothing to pay.
        EXPECT_EQ(LevelCollectiblesHandler::CollectedCoins(), 5);
        EXPECT_EQ(LevelCollectiblesHandler::CollectedOnLevel(Type::Coin), 0);
        // The next case gets a new root, so its handler doesn't find the items of this one.
        root->GetTransform().SetParent(nullptr);
        engine::scene::DestroyImmediate(root);
        root = &SceneObject::Create("SegmentRoot");
    }
}

TEST_F(CollectiblesTest, OnlyCompleteLevelsPayAndFailedSegmentsDropEarlierCounts) {
    auto& first = Add<LevelCoin>("First");
    auto& second = Add<LevelCoin>("Second");
    Ready();
    LevelCollectiblesHandler handler(root->GetTransform());
    first.Collect();
    // Moves the segment's count to the level, where it waits for the finish.
    handler.Stash();  // a successful segment
    EXPECT_EQ(LevelCollectiblesHandler::CollectedOnLevel(Type::Coin), 1);
    second.Collect();
    // Drops the second coin and also the first one stashed before, so the level has nothing left
    // to pay.
    handler.ResetCounts();  // a failed one
    // A value no payment here could give: the finish below must overwrite it with 0 even though
    // nothing is paid.
    LevelCollectiblesHandler::SetCollectedCoins(40);
    const int money = Money();
    Finish(Result::Complete);
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(LevelCollectiblesHandler::CollectedCoins(), 0);

    // Makes the collected coins available again, with the same wait as at the start.
    handler.ResetCollectibles();
    Ready();
    first.Collect();
    LevelCollectiblesHandler::SetCollectedCoins(40);
    for (Result result : {Result::Fail, Result::Exit, Result::Skip}) Finish(result);
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(LevelCollectiblesHandler::CollectedCoins(), 40);  // still the last completed level's
}

TEST_F(CollectiblesTest, DisposedHandlerNoLongerCounts) {
    auto& coin = Add<LevelCoin>("Coin");
    Ready();
    LevelCollectiblesHandler handler(root->GetTransform());
    // Disposed before the hit, the handler no longer hears of it, so the coin goes uncounted and
    // its sound unplayed.
    handler.Dispose();
    coin.Collect();
    EXPECT_EQ(handler.CollectedOnSegment(Type::Coin), 0);
    EXPECT_TRUE(sounds->played.empty());
}

// A replay of the level from its first segment, and leaving it, clear what earlier segments stashed.
TEST_F(CollectiblesTest, ReplayAndExitNeverPayTheLevelTwice) {
    // The service runs a level of two segments, while the coin hangs under the fixture's own root.
    // The handler is therefore driven by hand, and the service only has to clear the level's
    // count.
    SetLevels({MakeLevel("l0", {"Room", "Room"})});
    Service().Initialize();
    Service().LoadLevel(false);
    auto& coin = Add<LevelCoin>("Coin");
    Ready();
    LevelCollectiblesHandler handler(root->GetTransform());
    coin.Collect();
    handler.Stash();
    // The level is still in its first segment, so this restart replays it from the beginning. Had
    // the stashed coin been kept, collecting it again would make two out of one.
    Service().RestartSegment();
    EXPECT_EQ(LevelCollectiblesHandler::CollectedOnLevel(Type::Coin), 0);
    handler.ResetCollectibles();
    Ready();
    coin.Collect();
    handler.Stash();
    // The coin was stashed again and the count stood at 1, so the zero below comes from leaving
    // the level.
    Service().ExitLevel();
    EXPECT_EQ(LevelCollectiblesHandler::CollectedOnLevel(Type::Coin), 0);
}

// Adds a burst of three coins to the fixture of the collectibles, whose sound recorder it uses.
class CoinBurstTest : public CollectiblesTest {
protected:
    void SetUp() override {
        CollectiblesTest::SetUp();
        SceneObject& label = SceneObject::Create("Label");
        burst = &label.AddComponent<CoinsFlightController>();
        burst->targetRoot = &label.CreateChild("Target").GetTransform();
        burst->targetRoot->SetPosition({5.f, 5.f, 0.f});
        burst->coinBlueprint = SceneObject::CreateDetached("CoinImage");
        // Flight out and flight add up to 0.8 s, the length of a burst that the tests below count
        // on.
        burst->flightOutTime = 0.3f;
        burst->flightTime = 0.5f;
        burst->scaleTime = 0.2f;
        burst->flyingCoinsCount = 3;
        burst->movementRandomSide = 1.f;
        start = &SceneObject::Create("Start").GetTransform();
    }
    CoinsFlightController* burst = nullptr;
    engine::scene::Transform* start = nullptr;
};

TEST_F(CoinBurstTest, SecondBurstCompletesTheFirst) {
    int finished = 0;
    burst->ProcessCoinsAnimation(*start, [&] { ++finished; });
    // This is a copy of the list, since the next burst replaces the controller's own.
    auto first = burst->FlyingCoins();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]->Name(), "Coin0");
    EXPECT_EQ(first[2]->Name(), "Coin2");
    // A Ref turns null when its object is destroyed, while the plain list still holds the old
    // value. This shows below that the first burst's coins are really gone.
    engine::scene::Ref<SceneObject> old = first[0];
    Step(5);
    EXPECT_TRUE(burst->IsAnimating());
    // Adds 10 where the first burst adds 1, so the sum tells who has finished: 1 right after this
    // call, 11 at the end, each callback having run once.
    burst->ProcessCoinsAnimation(*start, [&] { finished += 10; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(old);
    EXPECT_EQ(burst->FlyingCoins().size(), 3u);
    // Just over the 0.8 s of the second burst, counted from its own start.
    Advance(0.85);
    Step();
    EXPECT_EQ(finished, 11);
    EXPECT_TRUE(burst->FlyingCoins().empty());
    EXPECT_FALSE(burst->IsAnimating());
}

TEST_F(CoinBurstTest, EmptyBurstStillPlaysItsSoundAndEnds) {
    burst->flyingCoinsCount = 0;
    burst->scaleTime = 4.f;
    EXPECT_FLOAT_EQ(burst->AnimationTime(), 0.8f);  // the scale time does not count
    int finished = 0;
    // The sound is checked before a frame has run: it belongs to the start of the burst and not to
    // a coin.
    burst->ProcessCoinsAnimation(*start, [&] { ++finished; });
    ASSERT_EQ(sounds->played.size(), 1u);
    const std::string& key = sounds->played[0];
    ASSERT_GE(key.size(), 2u);
    // The cast is needed because a plain char may be signed, and 0xD1 would then compare as a
    // negative number. The first letter takes two bytes, so the readable rest of the key begins at
    // index 2.
    EXPECT_EQ(static_cast<unsigned char>(key[0]), 0xD1);  // U+0441 in UTF-8, not a Latin c
    EXPECT_EQ(static_cast<unsigned char>(key[1]), 0x81);
    EXPECT_EQ(key.substr(2), "oins_&_key_flying_add_collect");
    EXPECT_TRUE(burst->FlyingCoins().empty());
    // Without coins the end comes within two frames instead of after 0.8 s, and the callback still
    // runs.
    Step(2);
    EXPECT_EQ(finished, 1);
}

TEST_F(CoinBurstTest, DestroyedControllerCompletesItsBurst) {
    int finished = 0;
    burst->ProcessCoinsAnimation(*start, [&] { ++finished; });
    engine::scene::Ref<SceneObject> coin = burst->FlyingCoins()[0];
    // The callback runs within this call, with no frame after it, so whoever waits for the burst
    // isn't left waiting. The coins in flight go with the controller.
    engine::scene::DestroyImmediate(&burst->GetSceneObject());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(coin);
}

}  // namespace
}  // namespace LevelTest
