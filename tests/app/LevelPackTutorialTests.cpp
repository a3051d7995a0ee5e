// The first bathroom level teaches the valve: its tap hand shows until the player's first tap, and
// the levels after it no longer show theirs.
#include <gtest/gtest.h>

#include "LevelPackWorld.h"

namespace LevelPack {
namespace {

class LevelPackTutorial : public LevelPackWorld {
protected:
    bool HandShown() {
        engine::scene::SceneObject* hand = FindInSegment("Valve_hand");
        EXPECT_NE(hand, nullptr);
        return hand && hand->ActiveInHierarchy();
    }
};

TEST_F(LevelPackTutorial, TheFirstValveLevelShowsItsTapHandUntilTheFirstTap) {
    auto player = Vexo::Services::ServicesHub::Instance().PlayerDataService();
    ASSERT_FALSE(player->WasValveTutorialCompleted());
    StartPackLevel("Bathroom_01");
    ASSERT_TRUE(Run({{"wait", {"1"}}}));
    EXPECT_TRUE(HandShown());
    ASSERT_TRUE(Run({{"tap", {"Valve"}}}));
    EXPECT_TRUE(player->WasValveTutorialCompleted());
    ASSERT_TRUE(Run({{"wait", {"4"}}, {"continue", {}}}));
    ASSERT_EQ(Outcomes(), std::vector<bool>{true});

    // The stored level is now the second one: its valve shows no hand.
    ASSERT_TRUE(Run({{"start", {}}, {"wait", {"1"}}}));
    EXPECT_EQ(Running()->Reference().Id(), "Bathroom_02");
    EXPECT_FALSE(HandShown());
}

}  // namespace
}  // namespace LevelPack
