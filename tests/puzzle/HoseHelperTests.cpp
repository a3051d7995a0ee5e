/*
 * Checks how a hose answers the player's finger and how two hose ends knock each other. The first
 * fixture feeds finger calls and hose lengths to the sound handler and the tension controller,
 * which share the limit flag kept in the handler; stepping the world then turns that state into
 * pauses and haptic pulses. The second moves one end onto another and lets the trigger contact
 * raise the hit event. Results are read from the recorded sounds, sound controls and vibrations,
 * so a test has to step after a change before it looks at per-frame effects.
 */
#include <gtest/gtest.h>

#include "HoseWorld.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "puzzle/Hoses/ElasticRopeNode.h"
#include "puzzle/Hoses/HoseSoundHandler.h"
#include "puzzle/Hoses/HoseTensionController.h"
#include "puzzle/Hoses/HoseToHoseCollisionHandler.h"

namespace PuzzleTest {

using engine::Vector2;

class HoseFeedbackTest : public HoseWorld {
protected:
    void SetUp() override {
        HoseWorld::SetUp();
        // The handle the fake returns for the "hose" sound, registered before any touch so that
        // the tests can recognise the drag loop and mark it as gone.
        sounds->handles["hose"] = audio;
        rope = &AddRope(10.f);
        sound = &Segment().CreateChild("handler").AddComponent<HoseSoundHandler>();
        Activate();
    }
    size_t Haptics() const { return vibration->played.size(); }
    // The pauses, unpauses and stops of the drag sound, in order.
    std::vector<std::string> Controls() const {
        std::vector<std::string> out;
        // A call on another handle gets a suffix, so controlling the wrong sound breaks the
        // comparisons instead of passing unnoticed.
        for (const auto& [what, handle] : sounds->controls) out.push_back(handle == audio ? what : what + "(other)");
        return out;
    }

    std::shared_ptr<FakeAudio> audio = std::make_shared<FakeAudio>();
    ElasticRopeController* rope = nullptr;
    HoseSoundHandler* sound = nullptr;
};

TEST_F(HoseFeedbackTest, TheLimitPlaysOnceWobblesTheMiddleNodeAndPulsesTheHapticUntilLeft) {
    HoseTensionController tension(sound, rope, 12.f);
    // The limit sits 0.2 below the length given: 12 - 0.2 = 11.8.
    EXPECT_FLOAT_EQ(tension.MaxHoseLength(), 11.8f);
    // A drag is started first because the haptic pulses are expected during one.
    sound->OnFingerTouch({0.f, 0.f});
    sound->OnFingerDrag({3.f, 0.f});
    tension.UpdateHoseLength(11.79f);
    Step();
    EXPECT_FALSE(tension.IsHoseMaxTensionReached());
    EXPECT_EQ(Haptics(), 0u);

    // Drops the "hose" entry made by the touch, leaving only what crossing the limit plays.
    sounds->played.clear();
    // Exactly 11.8 already counts as reached. The second call stays above the limit and must not
    // play the sound again.
    tension.UpdateHoseLength(11.8f);
    tension.UpdateHoseLength(12.f);
    EXPECT_TRUE(tension.IsHoseMaxTensionReached());
    EXPECT_EQ(sounds->played, std::vector<std::string>{"gofra_collision"}) << "once on crossing";
    EXPECT_TRUE(rope->nodes[4].shouldTween);
    EXPECT_EQ(std::count_if(rope->nodes.begin(), rope->nodes.end(), [](auto& n) { return n.shouldTween; }), 1);
    EXPECT_TRUE(sound->ShouldSignalHoseMaxLengthReached());

    Step();
    EXPECT_EQ(Haptics(), 1u) << "the first at once";
    EXPECT_EQ(vibration->played[0], HapticType::MediumImpact);
    // Counted from the first pulse, the second comes after step 25 and by step 35, and the third
    // by step 65. The windows test the half-second interval without tying it to an exact frame.
    Step(25);
    EXPECT_EQ(Haptics(), 1u);
    Step(10);
    EXPECT_EQ(Haptics(), 2u) << "then every half second";
    Step(30);
    EXPECT_EQ(Haptics(), 3u);

    // Falling below the limit undoes all three effects: the tension state, the wobble of the node
    // and the handler's flag. The 60 steps that follow would hold further pulses if the flag had
    // stayed set.
    tension.UpdateHoseLength(5.f);
    EXPECT_FALSE(tension.IsHoseMaxTensionReached());
    EXPECT_FALSE(rope->nodes[4].shouldTween);
    EXPECT_FALSE(sound->ShouldSignalHoseMaxLengthReached());
    Step(60);
    EXPECT_EQ(Haptics(), 3u);
    EXPECT_EQ(sounds->played, std::vector<std::string>{"gofra_collision"}) << "no sound on leaving";
}

TEST_F(HoseFeedbackTest, TheWobblePushesANodeAcrossTheHose) {
    // The node lies midway on a straight line between its neighbours, so any sideways shift comes
    // from the wobble alone.
    ElasticRopeNode prev({0.f, 0.f, 0.f}, 0.f, {}), node({5.f, 0.f, 0.f}, 1.f, {}), next({10.f, 0.f, 0.f}, 0.f, {});
    node.SetLinks(&prev, &next);
    node.HoseVector = {10.f, 0.f, 0.f};
    node.shouldTween = true;
    node.ApplyPrecalculations(0.8f, 0.02f);
    // 10 * 0.02 = 0.2, moved from the x axis to y. The animation clock still reads 0 when the
    // offset is taken and advances by 0.02 in the same call.
    EXPECT_FLOAT_EQ(node.Position.y, 0.2f) << "cos(0) * 0.02 of the hose vector, turned a quarter";
    EXPECT_FLOAT_EQ(node.currentAnimationTime, 0.02f);
    // Switching the wobble off sets the clock back to 0, so the next one starts from the same
    // phase.
    node.shouldTween = false;
    node.ApplyPrecalculations(0.8f, 0.02f);
    EXPECT_EQ(node.currentAnimationTime, 0.f);
    prev.shouldTween = true;
    prev.ApplyPrecalculations(0.8f, 0.02f);
    EXPECT_EQ(prev.Position, Vector3::Zero()) << "an end node stays pinned";
}

TEST_F(HoseFeedbackTest, TheDragLoopPlaysOnlyInFramesWithAStepAwayFromThePickUpPoint) {
    sound->OnFingerTouch({1.f, 1.f});
    EXPECT_EQ(sounds->played, std::vector<std::string>{"hose"});
    Step();
    EXPECT_EQ(Controls(), std::vector<std::string>{"pause"}) << "a frame without a drag step";
    Step();
    EXPECT_EQ(Controls().size(), 2u) << "paused again every such frame";
    // 0.04 from the touch at (1, 1), which is under the 0.05 threshold; the next drag to (3, 1) is
    // 2 away and starts the loop.
    sound->OnFingerDrag({1.04f, 1.f});
    Step();
    EXPECT_EQ(Controls().back(), "pause") << "within 0.05 of the pick-up point";
    sound->OnFingerDrag({3.f, 1.f});
    Step();
    EXPECT_EQ(Controls().back(), "unpause");
    // Pausing is repeated every idle frame, but unpausing is only sent when the loop was paused,
    // so a second moving frame adds no entry.
    const size_t before = Controls().size();
    sound->OnFingerDrag({4.f, 1.f});
    Step();
    EXPECT_EQ(Controls().size(), before) << "playing on: nothing to do";

    Step();  // paused again
    // No drag step is made here, so only the limit flag can be what keeps the loop from being
    // paused.
    sound->SetShouldSignalHoseMaxLengthReached(true);
    Step();
    EXPECT_EQ(Controls().back(), "unpause") << "at the limit the loop plays on";
    sound->OnFingerTouchEnd();
    EXPECT_EQ(Controls().back(), "stop");
    EXPECT_FALSE(sound->ShouldSignalHoseMaxLengthReached());
    const size_t ended = Controls().size();
    // Once the touch has ended, idle frames no longer send pauses.
    Step(3);
    EXPECT_EQ(Controls().size(), ended);
    engine::scene::DestroyImmediate(&sound->GetSceneObject());
    EXPECT_EQ(Controls().size(), ended) << "an ended drag is not stopped twice";
}

TEST_F(HoseFeedbackTest, AHandlerDestroyedMidDragStopsItsLoopAndAGoneSoundIsLeftAlone) {
    sound->OnFingerTouch({0.f, 0.f});
    // From here the handle reports a sound that has ended. The per-frame pause is skipped, yet
    // destroying the handler in mid-drag still sends its one stop.
    audio->valid = false;
    Step(3);
    EXPECT_TRUE(Controls().empty()) << "a sound that no longer exists is not paused";
    engine::scene::DestroyImmediate(&sound->GetSceneObject());
    EXPECT_EQ(Controls(), std::vector<std::string>{"stop"});
}

class HoseCollisionTest : public HoseWorld {
protected:
    // A hose end with its collision handler (a 2D trigger circle of radius 0.5) below it.
    HoseToHoseCollisionHandler& AddEnd(const std::string& name, Vector3 position, bool movable = true) {
        HoseConnector& connector = AddConnector(name, position, movable);
        SceneObject& handler = connector.GetSceneObject().CreateChild(name + "_handler");
        auto& circle = handler.AddComponent<engine::physics2d::CircleCollider2D>();
        circle.SetIsTrigger(true);
        // Two such circles overlap when their centres are less than 1 apart.
        circle.SetRadius(0.5f);
        return handler.AddComponent<HoseToHoseCollisionHandler>();
    }
    // Both pointers must be set before this call. The connectors are initialised after activation,
    // and the listener keeps the start callback instead of running it, so a test decides when the
    // knock begins.
    void Start() {
        Activate();
        for (auto* h : {dragged, other})
            if (h) h->connector->Initialize();
        other->OnCollisionWithAnotherHose.Add(engine::Owner::Global(),
                                              [this](Vector3 direction, std::function<void()> start) {
                                                  hits.push_back(direction);
                                                  this->start = std::move(start);
                                              });
        // The ends begin more than 5 apart, so these steps settle the physics without a contact.
        Step(3);
    }
    // Jumps straight to the target; the steps after it give the physics time to report the new
    // overlap.
    void DragInto(Vector3 at) {
        dragged->connector->GetTransform().SetPosition(at);
        Step(3);
    }

    HoseToHoseCollisionHandler* dragged = nullptr;
    HoseToHoseCollisionHandler* other = nullptr;
    std::vector<Vector3> hits;
    std::function<void()> start;
};

TEST_F(HoseCollisionTest, ADraggedEndKnocksALooseEndOnceAndBlocksItForAFrame) {
    dragged = &AddEnd("dragged", {0.f, 0.f, 0.f});
    other = &AddEnd("other", {5.f, 2.f, 0.f});
    Start();
    EXPECT_TRUE(dragged->IsMovable());
    dragged->connector->SetIsMoving(true);
    DragInto({4.5f, 2.f, 0.f});
    ASSERT_EQ(hits.size(), 1u);
    // The centres are 0.5 apart, so the circles overlap: (5, 2) - (4.5, 2) = (0.5, 0), pointing
    // away from the dragged end.
    EXPECT_EQ(hits[0], Vector3(0.5f, 0.f, 0.f)) << "the hit end's position minus the dragging end's";
    EXPECT_EQ(sounds->played, std::vector<std::string>{"gofra_collision"});

    // Running the stored callback is what blocks the end. The direct call after it shows that the
    // block holds without relying on a new contact, and one step lifts it.
    start();
    EXPECT_TRUE(other->isBlockedForCollision);
    other->CollideWithAnotherHose({});
    EXPECT_EQ(hits.size(), 1u) << "a blocked end ignores hits";
    Step();
    EXPECT_FALSE(other->isBlockedForCollision) << "for one frame only";
}

TEST_F(HoseCollisionTest, NoHitFromAResterIntoAConnectedEndOrWithASocket) {
    struct Case {
        const char* name;
        bool moving, otherConnected, otherMovable;
    };
    // Each case differs in one flag from the setup that does hit: a moving end against a loose,
    // movable one. A failure therefore points at a single condition.
    for (const Case& c : {Case{"resting end", false, false, true}, Case{"connected end", true, true, true},
                          Case{"socket", true, false, false}}) {
        SCOPED_TRACE(c.name);
        dragged = &AddEnd("dragged", {0.f, 0.f, 0.f});
        other = &AddEnd("other", {5.f, 2.f, 0.f}, c.otherMovable);
        Start();
        other->connector->SetIsConnected(c.otherConnected);
        dragged->connector->SetIsMoving(c.moving);
        DragInto({4.5f, 2.f, 0.f});
        EXPECT_TRUE(hits.empty());
        EXPECT_TRUE(sounds->played.empty());
        // Two levels up from the handler is the object holding the connector. Removing it clears
        // the whole end, so the next case can place its own at the same positions without touching
        // these.
        engine::scene::DestroyImmediate(dragged->GetSceneObject().Parent()->Parent());
        engine::scene::DestroyImmediate(other->GetSceneObject().Parent()->Parent());
    }
}

}  // namespace PuzzleTest
