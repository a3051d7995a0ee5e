// The dungeon level of the pack on the game's own content: the coins the outlet pours fall as
// particles into the carts rolling in beneath, each full cart is a stage, the last one wins the
// segment and the carts' money becomes the level's result money. The level before a dungeon level
// goes to the bonus result.
#include <gtest/gtest.h>

#include "LevelPackWorld.h"
#include "level/Carts/CartCoreCollisionHandler.h"
#include "level/Carts/CartsController.h"
#include "level/Carts/CoinsCart.h"
#include "level/Carts/DungeonTuning.h"
#include "level/Segments/LevelSegmentDungeon.h"

namespace LevelPack {
namespace {

class LevelPackDungeon : public LevelPackWorld {};

TEST_F(LevelPackDungeon, TheSpoutFillsBothCartsAndTheirMoneyIsTheResultMoney) {
    StartPackLevel("Dungeon_01");
    // The roomless choice segment first: its top valve leads the coins on.
    ASSERT_TRUE(Run({{"wait", {"1"}}, {"tap", {"ValveTop"}}, {"wait", {"4"}}, {"continue", {}}}));
    ASSERT_EQ(Outcomes(), std::vector<bool>{true});
    LevelSegmentDungeon* dungeon = Dungeon();
    ASSERT_NE(dungeon, nullptr);
    EXPECT_EQ(Running()->GetStagesCount(), 2);
    EXPECT_EQ(Running()->GetCurrentStageIndex(), -1);

    // Before the valve turns no coin flows: the first cart waits empty under the outlet.
    ASSERT_TRUE(Run({{"wait", {"2"}}}));
    CartsController& carts = *dungeon->Carts();
    ASSERT_EQ(carts.Carts().size(), 1u);
    CoinsCart* first = carts.Carts()[0].Get();
    EXPECT_EQ(first->collisionHandler->CollisionEventsCount(), 0);

    ASSERT_TRUE(Run({{"tap", {"Valve"}}, {"wait", {"4"}}}));
    EXPECT_GT(first->collisionHandler->CollisionEventsCount(), 0) << "the coins reach the cart";
    ASSERT_TRUE(Run({{"wait", {"6"}}}));
    EXPECT_EQ(dungeon->CartIndex(), 1) << "both carts filled";
    EXPECT_TRUE(dungeon->WasSegmentCompletedSuccessfully());
    EXPECT_EQ(Service().CustomLevelResultMoneyAmount(), 2 * DungeonTuning()->PerCartReward());

    ASSERT_TRUE(Run({{"continue", {}}}));
    EXPECT_EQ(Outcomes(), (std::vector<bool>{true, true}));
    EXPECT_EQ(Running(), nullptr);
}

// The bonus rule: the result after the level that comes before a dungeon level is the bonus one.
TEST_F(LevelPackDungeon, TheLevelBeforeTheDungeonLevelEndsInTheBonusResult) {
    const int dungeon = LevelNumber("Dungeon_01");
    ASSERT_GT(dungeon, 0);
    std::string before;
    int number = 0;
    for (const auto& group : levels->LevelsGroups())
        for (const auto& level : group.Levels())
            if (number++ == dungeon - 1) before = level.Id();
    StartPackLevel(before);
    ASSERT_TRUE(Play(before));
    ASSERT_EQ(flow->settings.size(), 1u);
    EXPECT_EQ(flow->settings[0].first, "ResultBonus");
    EXPECT_EQ(flow->settings[0].second->coinsReward, 3 * levels->SettingsMoney().bonusMoneyReward);
}

}  // namespace
}  // namespace LevelPack
