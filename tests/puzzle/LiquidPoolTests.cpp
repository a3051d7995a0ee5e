// A pool woken while its segment is still being made: the host answers no segment yet (the first
// segment of a level) or still the one before. Its droplets must go to its own segment's container,
// or they would outlive the segment at the scene root or vanish with the segment before.
#include "LiquidWorld.h"
#include "puzzle/Liquids/LiquidPool.h"

namespace PuzzleTest {
namespace {

class LiquidPoolTest : public LiquidWorld {
protected:
    void SetUp() override {
        LiquidWorld::SetUp();
        MakeCamera({0.f, 0.f, -10.f});
    }
    static size_t DropletsUnder(const SceneObject& object) {
        return object.GetComponentsInChildren<LiquidParticle>(true).size();
    }
};

TEST_F(LiquidPoolTest, APoolWokenBeforeItsSegmentIsAnsweredDropsIntoItsOwnContainerOnItsFirstFrame) {
    for (const bool previousSegmentAnswered : {false, true}) {
        SCOPED_TRACE(previousSegmentAnswered ? "the segment before is answered" : "no segment is answered");
        SceneObject& previous = SceneObject::Create("PreviousSegment");
        SceneObject& previousContainer = previous.CreateChild("LiquidContainer");
        liquidHost->container = previousSegmentAnswered ? &previousContainer.GetTransform() : nullptr;

        SceneObject& segment = SceneObject::Create("Segment");
        segment.SetActive(false);
        SceneObject& own = segment.CreateChild("LiquidContainer");
        auto& pool = segment.CreateChild("pool").AddComponent<LiquidPool>();
        pool.particleSystemInfo = Info(MakeDropletTemplate(), LiquidType::Water);
        pool.particlesCount = 7;
        segment.SetActive(true);
        EXPECT_FALSE(pool.HasDropped());
        EXPECT_EQ(DropletsUnder(previous), 0u);

        // The level makes the new segment the active one before the next frame.
        liquidHost->container = &own.GetTransform();
        Step();
        EXPECT_TRUE(pool.HasDropped());
        EXPECT_EQ(DropletsUnder(own), 7u);
        EXPECT_EQ(DropletsUnder(previous), 0u);
        Step(3);
        EXPECT_EQ(DropletsUnder(own), 7u) << "a pool drops once";
        engine::scene::Destroy(&segment);
        engine::scene::Destroy(&previous);
        Step();
    }
}

}  // namespace
}  // namespace PuzzleTest
