// The builder camera: its root, the shakes of the camera under it, and the glides, snaps and zooms of the
// camera-move events.
#include "WorldFixture.h"
#include "builder/Camera/BuilderCameraController.h"
#include "builder/Camera/CameraShakesContainer.h"
#include "builder/World/BuilderController.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/math/Random.h"
#include "engine/render/Camera.h"
#include "ui/Gradient/GradientBackground.h"

namespace buildertest {
namespace {

using engine::Quaternion;
using engine::Vector3;
using Modules::UiKit::Builder::BuilderCameraController;
using Modules::UiKit::Builder::CameraExtension;
using Modules::UiKit::Builder::CameraShakesContainer;
using Modules::UiKit::Builder::CustomBuilderCameraController;

// Tolerance for distances and sizes; angles are compared with a looser 0.01.
constexpr float kEps = 1e-4f;

class CameraTest : public BuilderScene {
protected:
    void SetUp() override {
        BuilderScene::SetUp();
        // Some tests call TearDown and SetUp again in their own body, so times left from the
        // previous round have to be dropped here.
        finishedAt.clear();
        worldRoot = &SceneObject::Create("World");
        // Kept inactive while it is built, so that controllers added later are not enabled before
        // their fields are set; each test activates it when it is ready.
        worldRoot->SetActive(false);
        auto& cameraObject = worldRoot->CreateChild("Camera");
        cameraObject.GetTransform().SetPosition(kHome);
        cameraObject.GetTransform().SetRotation(kHomeRotation);
        camera = &cameraObject.AddComponent<engine::render::Camera>();
        camera->SetOrthographic(true);
        // This is the size the tests expect at the overview, where a glide or snap has to bring
        // the view back to 1.6.
        camera->SetOrthographicSize(1.6f);
        worldRoot->AddComponent<BuilderController>().fairCamera = camera;
        overview = &worldRoot->CreateChild("Overview").GetTransform();
        overview->SetPosition({0.f, 20.f, -20.f});
        closeUp = &worldRoot->CreateChild("CloseUp").GetTransform();
        closeUp->SetPosition({3.f, 4.f, -5.f});
        closeUp->SetRotation(Quaternion::Euler(30.f, 10.f, 0.f));
        // Subscribed in each SetUp because the events hub belongs to the service, which is made
        // anew each time. The time is stored as well as the count, so a test can check when a
        // glide ended.
        Events().CameraMoveFinished.Add(engine::Owner::Global(),
                                        [this] { finishedAt.push_back(engine::Time::Elapsed()); });
    }
    // Adds the controller while the world is still inactive, lists the overview as a base anchor
    // and only then activates the world, so the controller is enabled with its anchors in place.
    // Call it once per SetUp and set up the camera before it.
    CustomBuilderCameraController& GameController() {
        auto& controller = worldRoot->CreateChild("CameraController").AddComponent<CustomBuilderCameraController>();
        controller.listAnchorsBase = {overview};
        worldRoot->SetActive(true);
        return controller;
    }
    // Creates the container on first use, so even reading the root may put the camera under a new
    // parent.
    Transform& Root() { return CameraExtension::GetOrAddShakesContainer(*camera).ShakesRoot(); }
    void Glide(const Transform& to) {
        Events().StartCameraMove(BuilderEvents::CameraMoveStartInfo::CreateWithTransform(to));
    }
    void Snap(const Transform& to) {
        Events().ImmediateCameraMove(BuilderEvents::CameraAnchorInfo::CreateWithTransform(to));
    }
    // Glides and snaps move the root while shakes move the camera, so outside a shake the camera
    // must rest at zero below its root.
    void ExpectCameraAtZeroUnderRoot() {
        EXPECT_NEAR(camera->GetTransform().LocalPosition().Magnitude(), 0.f, kEps);
        EXPECT_NEAR(Quaternion::Angle(camera->GetTransform().LocalRotation(), Quaternion::Identity()), 0.f, 0.01f);
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

    const Vector3 kHome{1.f, 10.f, -10.f};
    const Quaternion kHomeRotation = Quaternion::Euler(45.f, 0.f, 0.f);
    SceneObject* worldRoot = nullptr;
    engine::render::Camera* camera = nullptr;
    Transform* overview = nullptr;
    Transform* closeUp = nullptr;
    std::vector<double> finishedAt;
};

TEST_F(CameraTest, RootTakesTheCameraPoseAndHoldsTheCameraAtZero) {
    worldRoot->SetActive(true);
    Transform& root = Root();
    EXPECT_EQ(root.GetSceneObject().Name(), "Shakes_root");
    EXPECT_EQ(camera->GetTransform().Parent(), &root);
    // The root is inserted between the camera and its former parent, so the camera keeps its world
    // pose and still belongs to the world object.
    EXPECT_EQ(root.Parent(), &worldRoot->GetTransform());
    EXPECT_LT(Distance(camera->GetTransform().Position(), kHome), kEps);
    EXPECT_NEAR(Quaternion::Angle(camera->GetTransform().Rotation(), kHomeRotation), 0.f, 0.01f);
    ExpectCameraAtZeroUnderRoot();
    EXPECT_EQ(&CameraExtension::GetOrAddShakesContainer(*camera).ShakesRoot(), &root) << "one root per camera";
}

TEST_F(CameraTest, RootReadWhileAbsentIsAnInvalidOperation) {
    // This object has no camera and nothing has built a root for it, so reading the root throws
    // instead of returning a reference to nothing.
    auto& loose = SceneObject::Create("Loose").AddComponent<CameraShakesContainer>();
    EXPECT_THROW(loose.ShakesRoot(), engine::InvalidOperationException);
}

TEST_F(CameraTest, ShakesMoveOnlyTheCameraAndPrepareShakeRestoresIt) {
    worldRoot->SetActive(true);
    // A fixed seed makes the random shake repeatable, so the check for a visible offset does not
    // depend on luck.
    engine::Random::InitState(7);
    auto& container = CameraExtension::GetOrAddShakesContainer(*camera);
    const Vector3 rootAt = Root().Position();

    container.Shake(1.f, {1.f, 1.f, 0.f}, 10, 90.f);
    Run(0.3);
    EXPECT_GT(camera->GetTransform().LocalPosition().Magnitude(), 0.01f) << "the camera shakes under its root";
    EXPECT_LT(Distance(Root().Position(), rootAt), kEps);
    container.PrepareShake();
    ExpectCameraAtZeroUnderRoot();
    // The shake lasts 1 s and only 0.3 s had passed, so it would still be running now. Staying at
    // zero shows that PrepareShake ended it and did not merely reset the camera for one frame.
    Run(0.3);
    ExpectCameraAtZeroUnderRoot();

    container.BeginInfiniteShake(0.5f, {1.f, 1.f, 0.f}, 10, 90.f);
    // Four times the given 0.5 s, so a shake that ended after its duration would be over before
    // the punch is tried.
    Run(2.0);
    container.Punch(0.5f, {0.f, 5.f, 0.f}, 10, 1.f);  // ignored while the endless shake runs
    Run(0.1);
    // The shake's strength is 1 and the punch's is 5, so an offset below 2 tells the ignored punch
    // from one that was played.
    EXPECT_LT(camera->GetTransform().LocalPosition().y, 2.f);
    container.EndInfiniteShake();
    ExpectCameraAtZeroUnderRoot();
    Run(0.5);
    ExpectCameraAtZeroUnderRoot();
}

TEST_F(CameraTest, GlideSizeFollowsTheAnchorKind) {
    struct Case {
        const char* name;
        bool toOverview;
        float zoomSize;
        float size;
    };
    // At the overview the authored 0.7 is ignored and the size returns to 1.6; at the close-up the
    // authored 0.7 is used. A negative value means the test leaves zoomSize alone, and the
    // controller's default then gives 1.
    for (const Case& c : {Case{"overview", true, 0.7f, 1.6f}, Case{"close-up", false, 0.7f, 0.7f},
                          Case{"close-up, size unauthored", false, -1.f, 1.f}}) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so each one takes down the previous world and builds its
        // own; otherwise the root, the finish times and the controller would carry over.
        TearDown();
        SetUp();
        // Differs from all three expected sizes, so a glide that never zooms cannot pass by
        // chance.
        camera->SetOrthographicSize(1.3f);
        auto& controller = GameController();
        if (c.zoomSize > 0.f) controller.zoomSize = c.zoomSize;
        const Transform& target = c.toOverview ? *overview : *closeUp;
        Glide(target);
        // A glide takes one second: after 0.5 s the root must still be on its way, which rules out
        // a jump, and after 1.1 s in all it must have arrived.
        Run(0.5);
        EXPECT_GT(Distance(Root().Position(), target.Position()), 0.01f);
        Run(0.6);
        EXPECT_NEAR(camera->OrthographicSize(), c.size, kEps);
        EXPECT_LT(Distance(Root().Position(), target.Position()), kEps);
        EXPECT_NEAR(Quaternion::Angle(Root().Rotation(), target.Rotation()), 0.f, 0.01f);
        ExpectCameraAtZeroUnderRoot();
        EXPECT_EQ(finishedAt.size(), 1u);
    }
}

TEST_F(CameraTest, OnlyTheLastOfTwoGlidesFinishesOneSecondAfterItStarted) {
    GameController();
    Glide(*closeUp);
    Run(0.5);
    // Taken just before the second glide starts, because the finish is measured from that moment
    // and not from the first glide.
    const double second = engine::Time::Elapsed();
    Glide(*overview);
    // The first glide would have ended 0.5 s from here and the second ends after 1 s, so 2 s
    // covers both and a finish from the replaced glide would show up as a second entry.
    Run(2.0);
    ASSERT_EQ(finishedAt.size(), 1u);
    EXPECT_NEAR(finishedAt[0] - second, 1.0, 0.02);
    EXPECT_LT(Distance(Root().Position(), overview->Position()), kEps);
    EXPECT_NEAR(camera->OrthographicSize(), 1.6f, kEps);
}

TEST_F(CameraTest, SnapMidGlideLandsAtOnceAtOverviewSizeWithoutFinish) {
    // Far from the overview's 1.6, so a zoom that outlived the snap would clearly change the size.
    GameController().zoomSize = 0.5f;
    Glide(*closeUp);
    Run(0.4);
    Snap(*overview);
    EXPECT_LT(Distance(Root().Position(), overview->Position()), kEps);
    EXPECT_NEAR(camera->OrthographicSize(), 1.6f, kEps);
    // About 0.6 s of the glide was left, so this runs well past the point where it would have
    // landed and raised its finish.
    Run(1.5);
    EXPECT_NEAR(camera->OrthographicSize(), 1.6f, kEps) << "the glide's zoom died with the snap";
    EXPECT_LT(Distance(Root().Position(), overview->Position()), kEps);
    EXPECT_TRUE(finishedAt.empty());
}

TEST_F(CameraTest, DisabledOrDestroyedControllerNoLongerMovesTheView) {
    auto& controller = GameController();
    // Disabling must stop the controller from reacting to move events, so the glide below is never
    // started, not just hidden.
    controller.SetEnabled(false);
    Glide(*closeUp);
    Run(1.5);
    EXPECT_LT(Distance(Root().Position(), kHome), kEps);
    EXPECT_TRUE(finishedAt.empty());

    controller.SetEnabled(true);
    Glide(*closeUp);
    Run(0.5);
    // Destroyed halfway: the remaining 0.5 s falls within the next second, so a glide that
    // outlived its controller would have raised its finish by then.
    engine::scene::Destroy(&controller);
    Run(1.0);
    EXPECT_TRUE(finishedAt.empty()) << "the glide died with its controller";
}

TEST_F(CameraTest, KitControllerMovesTheRootWithoutZooming) {
    worldRoot->CreateChild("KitController").AddComponent<BuilderCameraController>();
    worldRoot->SetActive(true);
    // This controller has no zoom, so the odd size of 1.3 must survive both the glide and the
    // snap; the game's controller would have changed it to its own size.
    camera->SetOrthographicSize(1.3f);
    Glide(*closeUp);
    Run(1.1);
    EXPECT_LT(Distance(Root().Position(), closeUp->Position()), kEps);
    EXPECT_EQ(finishedAt.size(), 1u);
    Snap(*overview);
    EXPECT_LT(Distance(Root().Position(), overview->Position()), kEps);
    EXPECT_NEAR(camera->OrthographicSize(), 1.3f, kEps);
}

TEST_F(CameraTest, EnablingPaintsTheCameraBackgroundWithTheBuildersVerticalGradient) {
    WriteBuilderData(R"("builderBackgroundGradient": {"colorKeys": [{"color": [0.2, 0.4, 0.8, 1], "time": 0},
                                                                   {"color": [0.9, 0.95, 1, 1], "time": 1}]})");
    // The gradient component is added before the world is activated, because the controller paints
    // the background when it is enabled and has to find the component on the camera by then.
    auto& sky = camera->GetSceneObject().AddComponent<Tevik::GradientBackground>();
    auto& game = GameController();
    Run(0.05);  // the gradient's own first enable must not bring back its radial grey defaults
    EXPECT_EQ(game.gradientBackground.Get(), &sky);
    EXPECT_EQ(sky.GradientType, Tevik::GradientType::Vertical);
    ASSERT_EQ(sky.Gradient.ColorKeys().size(), 2u);
    EXPECT_NEAR(sky.Gradient.ColorKeys()[0].color.b, 0.8f, kEps);
    // Checks the colours handed on for drawing as well as the gradient's keys, since changing the
    // keys alone would not show on screen.
    EXPECT_NEAR(sky.Colors()[0].b, 0.8f, kEps) << "the shader got the builder's colours";

    // The kit's form paints the same way; a camera without a gradient is reported and left alone.
    TearDown();
    // The rebuilt camera has no gradient component this time, so enabling the controller must log
    // the problem and carry on without throwing.
    SetUp();
    worldRoot->CreateChild("Kit").AddComponent<BuilderCameraController>();
    worldRoot->SetActive(true);
    EXPECT_NE(LogText().find("carries no GradientBackground"), std::string::npos) << LogText();
}

}  // namespace
}  // namespace buildertest
