// Whole levels on real segment templates, with the route solver judging the liquid: one segment of
// each level kind from its start to its finish scene and the result hand-over, a dungeon level whose
// carts fill one by one, and a level of two segments.
#include <memory>
#include <string>
#include <vector>

#include "SegmentWorld.h"
#include "engine/particlephysics/PhysicsParticleQueries.h"
#include "engine/render/ParticleSystem.h"
#include "level/Carts/CartCoreCollisionHandler.h"
#include "level/Carts/CartsController.h"
#include "level/Carts/CoinsCart.h"
#include "level/Controllers/LevelKindControllers.h"
#include "level/Segments/CoinTriggerController.h"
#include "services/Data/Dungeon/DungeonData.h"

namespace LevelTest {
namespace {

using Sprocklet::Characters::CharactersState;

class LevelEndToEndTest : public SegmentWorld {
protected:
    void SetUp() override {
        SegmentWorld::SetUp();
        WriteRouteSegment("Room", "LevelSegment");
        WriteRouteSegment("Roomless", "LevelSegment", R"("isRoomless": true)");
    }
    // The segment outcome on the screen, then the player's continue.
    void ContinueAfterOutcome() {
        ASSERT_FALSE(Screen().turns.empty());
        Screen().turns.back().callback(true);
    }
};

TEST_F(LevelEndToEndTest, EveryLevelKindRunsFromStartToItsFinishSceneAndTheResult) {
    struct Case {
        LevelContentType kind;
        const char* segment;
        LiquidType liquid;
    };
    const std::vector<Case> cases{{LevelContentType::Bathroom, "Room", LiquidType::Water},
                                  {LevelContentType::Fire, "Room", LiquidType::Foam},
                                  {LevelContentType::BBQ, "Room", LiquidType::Fire},
                                  {LevelContentType::Thief, "Room", LiquidType::Money},
                                  {LevelContentType::Gas, "Room", LiquidType::Petrol},
                                  {LevelContentType::Pig, "Room", LiquidType::Waste},
                                  {LevelContentType::Lab, "Room", LiquidType::Acid},
                                  {LevelContentType::Bathroom, "Roomless", LiquidType::Water}};
    std::vector<ReferenceLevel> list;
    for (const Case& c : cases) list.push_back(MakeLevel("Level_" + std::to_string(list.size()), {c.segment}, c.kind));
    SetLevels(list);
    Service().Initialize();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.segment) + " of kind " + std::to_string(static_cast<int>(c.kind)));
        RouteBuilder::recipe.source = c.liquid;
        RouteBuilder::recipe.accepted = {c.liquid};
        Screen().turns.clear();
        flow->transitions.clear();
        Service().StartLevel(static_cast<int>(i));
        ASSERT_EQ(Running()->Reference().levelSpecialType, c.kind);
        LevelSegment* segment = PipeSegment();
        ASSERT_NE(segment, nullptr);
        ASSERT_NE(segment->LevelResultsController(), nullptr);
        EXPECT_FALSE(segment->WasSegmentCompletedSuccessfully());
        Advance(2.0);  // the route's first update, the fill and the final check
        EXPECT_TRUE(segment->WasSegmentCompletedSuccessfully());
        EXPECT_EQ(segment->FinalLiquid(), c.liquid);
        Advance(2.0);  // the finish scene's own steps and the completion delay
        // The thief kind's own character is the robber; every other kind has the plumber.
        using Sprocklet::Characters::RoleInLevel;
        EXPECT_EQ(StateOf(c.kind == LevelContentType::Thief ? RoleInLevel::Thief : RoleInLevel::Plumber),
                  CharactersState::SuccessfulFinish);
        ASSERT_EQ(Screen().turns.size(), 1u);
        EXPECT_TRUE(Screen().turns[0].isWin);
        ContinueAfterOutcome();
        EXPECT_EQ(Running(), nullptr);
        // The result goes to the bonus state when the level that follows is a bonus level.
        const bool nextIsBonus = list[(i + 1) % list.size()].IsBonus();
        EXPECT_EQ(flow->transitions, std::vector<std::string>{nextIsBonus ? "ResultBonus" : "to_result"});
        Step();
    }
}

TEST_F(LevelEndToEndTest, ATwoSegmentLevelRunsFromStartLevelToTheResultHandOver) {
    SetLevels({MakeLevel("Level_1", {"Room", "Roomless"}), MakeLevel("Level_2", {"Room"})});
    Service().Initialize();
    Service().StartLevel(0);
    ASSERT_NE(PipeSegment(), nullptr);
    EXPECT_EQ(PipeSegment()->Id(), "Room");
    Advance(3.2);
    ASSERT_EQ(Screen().turns.size(), 1u);
    ContinueAfterOutcome();
    ASSERT_NE(PipeSegment(), nullptr);
    EXPECT_EQ(PipeSegment()->Id(), "Roomless");
    Advance(3.0);
    ASSERT_EQ(Screen().turns.size(), 2u);
    EXPECT_TRUE(Screen().turns[1].isWin);
    ContinueAfterOutcome();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(Hub().PlayerDataService()->CurrentLevel(), 2);
    EXPECT_EQ(Service().LastLevelResult(), Modules::Analytics::LevelResult::Complete);
    EXPECT_EQ(flow->transitions, std::vector<std::string>{"to_result"});
    ASSERT_EQ(flow->settings.size(), 1u);
    EXPECT_EQ(flow->settings[0].first, "win");
}

class DungeonEndToEndTest : public SegmentWorld {
protected:
    void SetUp() override {
        SegmentWorld::SetUp();
        auto dungeon = Sprocklet::Data::DataHub::Instance()->DungeonData();
        *dungeon = Sprocklet::Data::DungeonData{};
        dungeon->defaultMovementSpeed = 20.f;
        std::shared_ptr<SceneObject> cart = SceneObject::CreateDetached("Cart");
        SceneObject& core = cart->CreateChild("Core");
        auto& box = core.AddComponent<engine::physics3d::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({2.f, 2.f, 2.f});
        auto& handler = core.AddComponent<CartCoreCollisionHandler>();
        handler.coreCollider = &box;
        cart->AddComponent<CoinsCart>().collisionHandler = &handler;
        dungeon->cartBlueprint = cart;
        RouteBuilder::recipe.source = LiquidType::Money;
        RouteBuilder::recipe.extra = [](LevelSegmentBase& segment, SceneObject& root) {
            auto& dungeonSegment = dynamic_cast<LevelSegmentDungeon&>(segment);
            dungeonSegment.cartsSpawnRoot = &root.CreateChild("CartsStart").GetTransform();
            dungeonSegment.cartsEndRoot = &root.CreateChild("CartsEnd").GetTransform();
            dungeonSegment.cartsSpawnRoot->SetPosition({-10.f, -5.f, 0.f});
            dungeonSegment.cartsEndRoot->SetPosition({10.f, -5.f, 0.f});
            for (int i = 0; i < 2; ++i) {
                auto& point = root.CreateChild("CartPoint").GetTransform();
                point.SetPosition({0.f, -5.f, 0.f});
                dungeonSegment.cartsTargetPoints.emplace_back(&point);
            }
        };
        WriteRouteSegment("Mine", "LevelSegmentDungeon");
    }
    // The coin emitter under the outlet: a trigger of one slot whose entering particles call back.
    engine::render::ParticleSystem& Emitter() {
        engine::particlephysics::PhysicsParticleQueries::Install();
        SceneObject& fx = SceneObject::Create("Coins");
        auto& ps = fx.AddComponent<engine::render::ParticleSystem>();
        ps.Main().playOnAwake = false;
        ps.Main().simulationSpace = engine::render::ParticleSystemSimulationSpace::World;
        ps.Emission().enabled = false;
        ps.Trigger().enabled = true;
        ps.Trigger().enter = engine::render::ParticleSystemOverlapAction::Callback;
        ps.Trigger().SetColliderSlotCount(1);
        fx.AddComponent<CoinTriggerController>();
        return ps;
    }
    // Coins dropped at the point, still.
    static void Drop(engine::render::ParticleSystem& ps, int count, engine::Vector3 at) {
        std::vector<engine::render::Particle> coins(static_cast<size_t>(count));
        for (auto& coin : coins) {
            coin.position = at;
            coin.startLifetime = coin.remainingLifetime = 10.f;
            coin.startSize = 0.2f;
        }
        ps.SetParticles(coins, -1, ps.ParticleCount());
    }
    static void Fill(CoinsCart& cart) {
        for (int i = 0; i < 100; ++i) cart.collisionHandler->PerformCollision();
    }
};

TEST_F(DungeonEndToEndTest, EachFullCartMovesTheStageAndTheLastOneWinsTheSegment) {
    int segmentStarts = 0;
    Service().OnSegmentStart().Add(engine::Owner::Global(), [&](auto) { ++segmentStarts; });
    StartOne("Mine", LevelContentType::Dungeon);
    LevelSegmentDungeon* segment = Dungeon();
    ASSERT_NE(segment, nullptr);
    ASSERT_NE(dynamic_cast<DungeonLevelController*>(segment->LevelResultsController()), nullptr);
    EXPECT_TRUE(segment->CanApplyPlumberZoom());
    EXPECT_EQ(Running()->GetStagesCount(), 2);
    EXPECT_EQ(Running()->GetCurrentStageIndex(), -1);
    EXPECT_EQ(segmentStarts, 1);
    Advance(1.0);  // the route runs; no final connector ever ends it
    EXPECT_FALSE(segment->WasSegmentCompletedSuccessfully());

    // The first cart fills with coin particles falling into it; each one counts once and goes.
    CartsController& carts = *segment->Carts();
    engine::render::ParticleSystem& coins = Emitter();
    Step();
    CoinsCart& first = *carts.Carts().at(0);
    ASSERT_EQ(coins.Trigger().GetCollider(0), first.Collider());
    Drop(coins, 60, {0.f, -5.f, 0.f});
    Step(2);
    EXPECT_EQ(first.collisionHandler->CollisionEventsCount(), 60);
    EXPECT_EQ(coins.ParticleCount(), 0);
    Drop(coins, 40, {0.f, -5.f, 0.f});
    Step(2);
    EXPECT_TRUE(first.IsFilled());
    EXPECT_EQ(segment->CartIndex(), 0);
    EXPECT_EQ(Running()->GetCurrentStageIndex(), 0);
    EXPECT_EQ(segmentStarts, 2);
    // The robber cheers while the cart fills (the hose state is the plumber's only).
    EXPECT_EQ(StateOf(Sprocklet::Characters::RoleInLevel::Thief), CharactersState::SuccessfulFinish);
    EXPECT_FALSE(segment->WasSegmentCompletedSuccessfully());
    Advance(0.4);
    ASSERT_EQ(carts.Carts().size(), 2u);
    Advance(1.0);
    Fill(*carts.Carts().back());
    EXPECT_EQ(segment->CartIndex(), 1);
    EXPECT_EQ(segmentStarts, 3);
    EXPECT_TRUE(segment->WasSegmentCompletedSuccessfully());
    // The carts' money is the level's result money; the result hand-over does not pay it.
    EXPECT_EQ(Service().CustomLevelResultMoneyAmount(), 100);
    Advance(1.1);
    ASSERT_EQ(Screen().turns.size(), 1u);
    EXPECT_TRUE(Screen().turns[0].isWin);
    Screen().turns[0].callback(true);
    // A dungeon level is a bonus level: its result goes to the bonus state, without the carts' money.
    EXPECT_EQ(flow->transitions, std::vector<std::string>{"ResultBonus"});
    ASSERT_EQ(flow->settings.size(), 1u);
    EXPECT_EQ(flow->settings[0].second->coinsReward, 3 * levels->SettingsMoney().bonusMoneyReward);
}

}  // namespace
}  // namespace LevelTest
