// The mud level of the pack on the game's own content: a clod over the target's socket keeps the
// hose out (and the water from the tub) until the finger rubs it off. Any press or drag over the clod
// rubs it, so the blocking shows in the clod's first second, when it cannot break; the freed socket
// takes the hose and the level wins.
#include <gtest/gtest.h>

#include "LevelPackWorld.h"
#include "level/Destructibles/LevelObjectDestructionHandler.h"
#include "level/Mud/LevelMudHandler.h"
#include "level/Segments/LevelSegment.h"
#include "puzzle/Pipes/BaseConnector.h"

namespace LevelPack {
namespace {

using Sprocklet::Level::LevelObjectDestructionHandler;
using Sprocklet::Pipes::BaseConnector;

class LevelPackMud : public LevelPackWorld {
protected:
    LevelObjectDestructionHandler* Clod() {
        auto* object = FindInSegment("Mud_clod");
        return object ? object->GetComponent<LevelObjectDestructionHandler>() : nullptr;
    }
    BaseConnector* Socket() {
        auto* object = FindInSegment("Target_socket");
        return object ? object->GetComponent<BaseConnector>() : nullptr;
    }
};

TEST_F(LevelPackMud, TheClodKeepsTheHoseOutOfItsSocketUntilRubbedOff) {
    StartPackLevel("Mud_01");
    ASSERT_TRUE(Run({{"wait", {"0.5"}}}));
    ASSERT_NE(PipeSegment(), nullptr);
    ASSERT_NE(PipeSegment()->MudHandler(), nullptr);
    ASSERT_EQ(PipeSegment()->MudHandler()->Controllers().size(), 1u) << "the game's switch keeps the mud";
    ASSERT_NE(Clod(), nullptr);
    ASSERT_NE(Socket(), nullptr);
    EXPECT_TRUE(Socket()->IsBlockedByObject());

    // In its first second the clod does not break, even under the hose's drag onto its socket: the
    // covered socket does not take the hose, so no water reaches the tub.
    ASSERT_TRUE(Run({{"tap", {"Mud_clod"}}, {"drag", {"Hose_grab", "Target_socket"}}}));
    EXPECT_FALSE(Clod()->IsBroken());
    EXPECT_FALSE(Socket()->IsConnected());
    ASSERT_TRUE(Run({{"wait", {"4"}}}));
    EXPECT_FALSE(Socket()->IsConnected());
    EXPECT_TRUE(Outcomes().empty());

    ASSERT_TRUE(Run({{"tap", {"Mud_clod"}}}));
    EXPECT_TRUE(Clod()->IsBroken());
    EXPECT_FALSE(Socket()->IsBlockedByObject());
    ASSERT_TRUE(Run({{"drag", {"Hose_grab", "Target_socket"}}, {"wait", {"4"}}}));
    EXPECT_TRUE(Socket()->IsConnected());
    ASSERT_TRUE(Run({{"continue", {}}}));
    EXPECT_EQ(Outcomes(), std::vector<bool>{true});
    EXPECT_EQ(Running(), nullptr);
}

}  // namespace
}  // namespace LevelPack
