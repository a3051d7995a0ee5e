// The free-look hint: a finger over the asked item group, shown at once in free look or after the next
// camera move, pulsing until the camera zooms in, gone when the builder starts to hide.
#include "WorldFixture.h"
#include "builder/Decor/BuilderFreeLookTarget.h"
#include "builder/Screen/BuilderFreeLookTutorial.h"

namespace buildertest {
namespace {

// Drives the tutorial purely through builder events and looks at the finger it creates: a request
// makes it, free look or a finished camera move shows it, and a zoom-in, a hide or disabling the
// component removes it.
class FreeLookTutorialTest : public BuilderScene {
protected:
    void SetUp() override {
        BuilderScene::SetUp();
        auto& object = SceneObject::Create("Tutorial");
        // Kept inactive until the blueprint is set, so the component is complete when it is
        // enabled.
        object.SetActive(false);
        tutorial = &object.AddComponent<BuilderFreeLookTutorial>();
        tutorial->tutorialFingerBlueprint = SceneObject::CreateDetached("Finger");
        object.SetActive(true);
        auto& group = SceneObject::Create("House");
        // The target sits on a child away from the group's origin, so the position check can tell
        // the tap target from the group that the finger is parented to.
        group.CreateChild("Target").AddComponent<BuilderFreeLookTarget>().GetTransform().SetPosition({3.f, 1.f, 0.f});
        target = &group.GetTransform();
    }
    Transform* Finger() { return tutorial->Finger(); }

    BuilderFreeLookTutorial* tutorial = nullptr;
    Transform* target = nullptr;
};

TEST_F(FreeLookTutorialTest, InFreeLookTheFingerShowsAtOnceAndPulsesUntilTheCameraZoomsIn) {
    Events().SetCameraFreeLookActive(true);
    Events().RequestFreeLookTutorial(target);
    ASSERT_NE(Finger(), nullptr);
    EXPECT_TRUE(Finger()->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Finger()->Parent(), target);
    EXPECT_EQ(Finger()->Position(), engine::Vector3(3.f, 1.f, 0.f)) << "on the tap target";
    float low = 1.f, high = 0.f;
    // 1.2 s of frames cover two pulses of 0.6 s, enough to meet both ends of the range from 0.8 to
    // 1.
    for (int frame = 0; frame < 120; ++frame) {
        world->Step(1, 0.01f);
        low = std::min(low, Finger()->LocalScale().x);
        high = std::max(high, Finger()->LocalScale().x);
    }
    EXPECT_NEAR(low, 0.8f, 0.01f);
    EXPECT_NEAR(high, 1.f, 0.01f);
    // Adds 1.8 - 1.2 = 0.6 s, so the pulse has run exactly three periods.
    Run(0.6 * 3 - 1.2);  // whole periods since the start: back at full size
    EXPECT_NEAR(Finger()->LocalScale().x, 1.f, 0.02f);

    // The reference turns false once the object is destroyed, which a plain pointer couldn't show.
    engine::Ref<SceneObject> finger = &Finger()->GetSceneObject();
    Events().ZoomCameraIn();
    world->Step(1, 0.01f);
    EXPECT_FALSE(finger);
    EXPECT_EQ(Finger(), nullptr);
}

TEST_F(FreeLookTutorialTest, OutsideFreeLookTheFingerWaitsForTheNextMoveAndHidingRemovesIt) {
    Events().RequestFreeLookTutorial(target);
    ASSERT_NE(Finger(), nullptr);
    EXPECT_FALSE(Finger()->GetSceneObject().ActiveSelf());
    Events().FinishCameraMove();
    EXPECT_TRUE(Finger()->GetSceneObject().ActiveSelf());

    Events().RequestFreeLookTutorial(target);  // one request per enable: ignored
    // Turning the component off and on removes the waiting finger and lets it take a request
    // again.
    tutorial->GetSceneObject().SetActive(false);
    tutorial->GetSceneObject().SetActive(true);
    EXPECT_EQ(Finger(), nullptr) << "disabling removes it";

    Events().RequestFreeLookTutorial(target);
    ASSERT_NE(Finger(), nullptr);
    Events().PrepareHide();
    EXPECT_EQ(Finger(), nullptr) << "gone before it was shown";
    // A move that ends after the hide must not bring the finger back.
    Events().FinishCameraMove();
    EXPECT_EQ(Finger(), nullptr);
}

}  // namespace
}  // namespace buildertest
