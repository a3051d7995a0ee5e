// The first bathroom level teaches the valve: its tap hand shows until the player's first tap, which
// fades it out, and the levels after it no longer show theirs.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"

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
    float HandAlpha() {
        engine::scene::SceneObject* hand = FindInSegment("Valve_hand");
        auto* sprite = hand ? hand->GetComponentInChildren<engine::render::SpriteRenderer>(true) : nullptr;
        EXPECT_NE(sprite, nullptr) << "the tap hand is drawn by a sprite, which the valve fades";
        return sprite ? sprite->GetColor().a : -1.f;
    }
};

TEST_F(LevelPackTutorial, TheFirstValveLevelShowsItsTapHandUntilTheFirstTap) {
    auto player = Vexo::Services::ServicesHub::Instance().PlayerDataService();
    ASSERT_FALSE(player->WasValveTutorialCompleted());
    StartPackLevel("Bathroom_01");
    ASSERT_TRUE(Run({{"wait", {"1"}}}));
    EXPECT_TRUE(HandShown());
    EXPECT_FLOAT_EQ(HandAlpha(), 1.f);
    ASSERT_TRUE(Run({{"tap", {"Valve"}}}));
    EXPECT_TRUE(player->WasValveTutorialCompleted());
    ASSERT_TRUE(Run({{"wait", {"0.5"}}}));
    EXPECT_FLOAT_EQ(HandAlpha(), 0.f);
    ASSERT_TRUE(Run({{"wait", {"3.5"}}, {"continue", {}}}));
    ASSERT_EQ(Outcomes(), std::vector<bool>{true});

    // The stored level is now the second one: its valve shows no hand.
    ASSERT_TRUE(Run({{"start", {}}, {"wait", {"1"}}}));
    EXPECT_EQ(Running()->Reference().Id(), "Bathroom_02");
    EXPECT_FALSE(HandShown());
}

}  // namespace
}  // namespace LevelPack
