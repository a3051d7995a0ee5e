// Builder sequences: steps strictly one after another, disposal, and the steps that wait on events.
#include "WorldFixture.h"
#include "builder/Sequences/BuilderSequence.h"
#include "builder/Sequences/Steps/MoveCameraSequenceStep.h"
#include "builder/Sequences/Steps/ShowNewLocationSequenceStep.h"
#include "builder/Sequences/Steps/WaitForItemUnlockSequenceStep.h"
#include "builder/Sequences/Steps/WaitForTimeSequenceStep.h"
#include "builder/World/LocationController.h"
#include "engine/core/base/Exceptions.h"

namespace buildertest {
namespace {

using Lines = std::vector<std::string>;

// The steps write into one list, so a test reads both the order of the steps and how far the
// sequence has come.
class SequenceTest : public BuilderScene {
protected:
    // The text is copied into the action because the step may run long after Note returns. The
    // fixture itself is captured by pointer and has to outlive the sequence.
    std::function<void()> Note(const std::string& text) {
        return [this, text] { lines.push_back(text); };
    }
    Lines lines;
};

TEST_F(SequenceTest, ActionsRunInOrderInsideRunAndTheStartedSequenceRefusesChanges) {
    BuilderSequence sequence;
    // The refused Run must not count as a start, since steps are added to the same sequence and
    // run right after it.
    EXPECT_THROW(sequence.Run(), engine::InvalidOperationException) << "no steps";
    sequence.AddStep(Note("a"));
    sequence.AddStep(Note("b"));
    sequence.AddStep(Note("c"));
    sequence.Run();
    EXPECT_EQ(lines, (Lines{"a", "b", "c"}));
    // The index ends one past the last step, so for three steps a finished sequence reads 3. The
    // refused fourth step leaves the size at 3.
    EXPECT_EQ(sequence.StepIndex(), 3);
    EXPECT_THROW(sequence.AddStep(Note("d")), engine::InvalidOperationException);
    EXPECT_THROW(sequence.Run(), engine::InvalidOperationException);
    EXPECT_EQ(sequence.Steps().size(), 3u);
}

TEST_F(SequenceTest, AddingAfterRunLeavesTheRunningSequenceAsItWas) {
    BuilderSequence sequence;
    sequence.AddStep(std::make_shared<WaitForTimeSequenceStep>(0.5f));
    sequence.AddStep(Note("after the wait"));
    sequence.Run();
    // The sequence is still inside its 0.5 s wait here, so the refusal depends on having started
    // and not on having finished.
    EXPECT_THROW(sequence.AddStep(Note("late")), engine::InvalidOperationException);
    Run(0.6);
    EXPECT_EQ(lines, (Lines{"after the wait"}));
}

TEST_F(SequenceTest, DisposingAPendingWaitCompletesNothing) {
    BuilderSequence sequence;
    auto wait = std::make_shared<WaitForTimeSequenceStep>(1.f);
    int completed = 0;
    wait->Completed.Add(engine::Owner::Global(), [&](BuilderSequenceStepBase&) { ++completed; });
    sequence.AddStep(wait);
    sequence.AddStep(Note("next"));
    sequence.Run();
    Run(0.5);
    // Disposed halfway through the 1 s wait. The clock then runs on to 1.5 s, well past the moment
    // the wait would have ended, so neither its Completed event nor the next step can just be
    // late.
    sequence.Dispose();
    Run(1.0);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(lines.empty());
}

// A continue answered inside the continue request: the running last step makes the owner drop the
// sequence and start another; the old one must not advance or touch what it has freed.
TEST_F(SequenceTest, SequenceDroppedByItsOwnStepNeverAdvances) {
    // The test holds the only lasting reference. The step captures it by reference, as a copy
    // inside the sequence's own step would be a cycle that keeps the sequence alive for good.
    auto sequence = std::make_shared<BuilderSequence>();
    std::weak_ptr<BuilderSequence> watch = sequence;
    sequence->AddStep([&] {
        lines.push_back("continue");
        sequence->Dispose();
        sequence.reset();  // the owner lets go while this step still runs
    });
    sequence->AddStep(Note("old sequence's next step"));
    sequence->Run();
    EXPECT_EQ(lines, (Lines{"continue"}));
    // Once Run has returned, nothing may hold the sequence any longer, not even a reference kept
    // for the duration of the call.
    EXPECT_TRUE(watch.expired());
}

TEST_F(SequenceTest, CameraMoveUsesThePoseOfWhenItWasBuiltAndWaitsForAFinish) {
    auto& anchor = SceneObject::Create("Anchor").GetTransform();
    anchor.SetPosition({1.f, 2.f, 3.f});
    BuilderSequence sequence;
    sequence.AddStep(std::make_shared<MoveCameraSequenceStep>(anchor));
    sequence.AddStep(Note("moved"));
    // The anchor moves after the step was built and before it runs. The request must still carry
    // (1, 2, 3), so the step keeps a pose and does not read the anchor again.
    anchor.SetPosition({9.f, 9.f, 9.f});
    std::vector<engine::Vector3> requested;
    Events().CameraMoveStarted.Add(engine::Owner::Global(), [&](const BuilderEvents::CameraMoveStartInfo& info) {
        requested.push_back(info.Target().position);
    });
    sequence.Run();
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0], engine::Vector3(1.f, 2.f, 3.f));
    EXPECT_TRUE(lines.empty());
    Events().FinishCameraMove();
    EXPECT_EQ(lines, (Lines{"moved"}));
    // Counted after the first finish, when the step is done. The second finish must neither
    // advance anything nor change the listeners, so a finished step no longer takes part in the
    // event.
    const size_t listeners = Events().CameraMoveFinished.Count();
    Events().FinishCameraMove();
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(Events().CameraMoveFinished.Count(), listeners);
}

TEST_F(SequenceTest, NewLocationStepGlidesThenStartsTheUnlockVisualAndWaitsForItsEnd) {
    auto& yard = SceneObject::Create("Yard");
    // The location stays inactive until its id and camera anchor are set, so that it does not wake
    // up without them.
    yard.SetActive(false);
    auto& location = yard.AddComponent<LocationController>();
    location.locationId = "yard";
    auto& anchor = yard.CreateChild("Anchor").GetTransform();
    location.cameraAnchor = &anchor;
    yard.SetActive(true);
    BuilderSequence sequence;
    sequence.AddStep(std::make_shared<ShowNewLocationSequenceStep>(location));
    sequence.AddStep(std::make_shared<WaitForItemUnlockSequenceStep>());
    sequence.AddStep(Note("done"));
    anchor.SetPosition({4.f, 0.f, 0.f});  // the location's pose is read when the step runs
    Events().CameraMoveStarted.Add(engine::Owner::Global(), [&](const BuilderEvents::CameraMoveStartInfo& info) {
        // The cast drops the decimals, so an x of 4.0 is written as "4".
        lines.push_back("glide " + std::to_string(static_cast<int>(info.Target().position.x)));
    });
    Events().LocationVisualUnlockStarted.Add(engine::Owner::Global(),
                                             [&](const std::string& id) { lines.push_back("unlock " + id); });
    sequence.Run();
    // Each of the next events releases one wait. The finished move starts the unlock visual, the
    // finished visual for "yard" ends the first step, and the item unlock ends the second. "done"
    // must not appear before that last event.
    Events().FinishCameraMove();
    Events().FinishUnlockLocationVisual("yard");
    EXPECT_EQ(lines, (Lines{"glide 4", "unlock yard"}));
    Events().UnlockItem({"tree", "oak", "unlock", 5});
    EXPECT_EQ(lines.back(), "done");
}

}  // namespace
}  // namespace buildertest
