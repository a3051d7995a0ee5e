// The sand level of the pack on the game's own content: droplets lying on the sand fall through the
// stroke the finger digs into the funnel below, which fills with the liquid most of them carry and
// sends it along the pipe. The first sand segment shows the dig hint until the first cut.
#include <gtest/gtest.h>

#include "LevelPackWorld.h"
#include "level/Sand/LevelSandHandler.h"
#include "level/Segments/LevelSegment.h"
#include "level/Tutorials/SandTutorial.h"
#include "puzzle/Liquids/Funnel.h"
#include "puzzle/Liquids/LiquidContainer.h"

namespace LevelPack {
namespace {

using Sprocklet::Pipes::LiquidType;

class LevelPackSand : public LevelPackWorld {
protected:
    Sprocklet::Pipes::FunnelParticlesHandler* Funnel() {
        LevelSegment* segment = PipeSegment();
        auto* funnel = segment ? segment->GetComponentInChildren<Sprocklet::Pipes::Funnel>() : nullptr;
        return funnel ? funnel->funnelParticlesHandler.Get() : nullptr;
    }
};

TEST_F(LevelPackSand, TheHintWaitsForTheFirstCutAndTheStrokeUnderTheWaterFillsTheFunnelWithWater) {
    auto player = Vexo::Services::ServicesHub::Instance().PlayerDataService();
    player->SetWasFirstSegmentCompleted(true);
    ASSERT_FALSE(player->WasSandTutorialCompleted());
    StartPackLevel("Sand_01");
    ASSERT_TRUE(Run({{"wait", {"1"}}}));
    ASSERT_NE(PipeSegment(), nullptr);
    EXPECT_NE(PipeSegment()->SandTutorialHint(), nullptr) << "the dig hint shows on the first sand segment";
    // Both pools' droplets lie in the segment's own container, which tracks them for the liquid loop.
    auto* container = PipeSegment()->LiquidContainer()->GetComponent<Sprocklet::Pipes::LiquidContainer>();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->particles.size(), 60u);
    ASSERT_NE(Funnel(), nullptr);
    EXPECT_FALSE(Funnel()->isFull) << "nothing falls before the sand is dug";

    ASSERT_TRUE(Run({{"drag", {"DigWaterTop", "DigWaterBottom"}}}));
    EXPECT_TRUE(player->WasSandTutorialCompleted());
    EXPECT_EQ(PipeSegment()->SandTutorialHint(), nullptr);
    ASSERT_TRUE(Run({{"wait", {"4"}}}));
    ASSERT_NE(Funnel(), nullptr);
    EXPECT_TRUE(Funnel()->isFull);
    EXPECT_EQ(Funnel()->DominantLiquid(), LiquidType::Water);
    EXPECT_EQ(Funnel()->countsByType[LiquidType::Acid], 0) << "the acid stays in its bowl";

    ASSERT_TRUE(Run({{"wait", {"6"}}, {"continue", {}}}));
    EXPECT_EQ(Outcomes(), std::vector<bool>{true});
    EXPECT_EQ(Running(), nullptr);
}

}  // namespace
}  // namespace LevelPack
