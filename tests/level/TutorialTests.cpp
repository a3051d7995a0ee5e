// The hand hints: where the hose hint starts and ends (the hose search and the nearest open joint),
// the hand's loop, hiding while a finger touches and coming back 4 s after the lift, the sand
// hint's caption, and that a hint leaves nothing behind.
#include <gtest/gtest.h>

#include <fstream>

#include "LevelWorld.h"
#include "engine/core/base/Log.h"
#include "engine/ui/Image.h"
#include "foundation/General/Services.h"
#include "level/Tutorials/SandTutorial.h"
#include "level/Tutorials/TutorialCalculator.h"
#include "level/Tutorials/TutorialController.h"
#include "puzzle/Host/ITutorialAnnouncer.h"
#include "puzzle/Host/PuzzleHost.h"
#include "tests/puzzle/HoseSegment.h"

namespace LevelTest {

// The caption template's component: records what the hint asks of it.
class TestCaption : public engine::content::SerializedComponent<TestCaption>,
                    public Sprocklet::Pipes::ITutorialAnnouncer {
public:
    void Initialize(const std::string& text, float delay, float maxTextSize, float bounceTime) override {
        key = text;
        args = {delay, maxTextSize, bounceTime};
    }
    void Stop() override { ++stops; }
    void SetPauseState(bool isPaused) override { pauses.push_back(isPaused); }
    std::string key;
    std::vector<float> args;
    int stops = 0;
    std::vector<bool> pauses;
};
ENGINE_REGISTER_TYPE(TestCaption) {
    r.Name("LevelTest.TestCaption").Base<engine::scene::Component>().Interface<Sprocklet::Pipes::ITutorialAnnouncer>();
    r.Constructor<>();
}

namespace {

using Sprocklet::Pipes::BaseConnector;
using Sprocklet::Pipes::CorrugatedHose;
using Sprocklet::Pipes::Pipe;
using PipeList = TutorialCalculator::PipeList;

// The UI the hints go under: a UI camera and the active screen's parent.
struct TutorialUi : FakeUi {
    engine::render::Camera* UiCamera() const override { return uiCamera.Get(); }
    engine::scene::Transform* ActiveScreenParent() const override { return screens.Get(); }
    float CanvasScaleFactor() const override { return 2.f; }
    engine::scene::Ref<engine::render::Camera> uiCamera;
    engine::scene::Ref<engine::scene::Transform> screens;
};
ENGINE_REGISTER_TYPE_INLINE(TutorialUi) {
    r.Interface<Sprocklet::Game::ILevelUi>();
}

class TutorialTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        std::filesystem::create_directories(root / "Blueprints" / "Gui" / "Tutorial");
        std::ofstream(root / "Blueprints" / "Gui" / "Tutorial" / "TutorFinger.json")
            << R"({"name": "TutorFinger", "components": [{"type": "engine.ui.Image"}]})";
        std::ofstream(root / "Blueprints" / "Gui" / "Tutorial" / "TutorAnnouncer.json")
            << R"({"name": "TutorAnnouncer", "components": [{"type": "LevelTest.TestCaption"}]})";
        tutorialUi->uiCamera = &SceneObject::Create("UiCamera").AddComponent<engine::render::Camera>();
        tutorialUi->screens = &SceneObject::Create("Screens").GetTransform();
        // Registered after the world's own UI fake: the last registration answers.
        Modules::General::Services::CreateServiceSingleton<Sprocklet::Game::ILevelUi, TutorialUi>(tutorialUi);
        ASSERT_EQ(Sprocklet::Pipes::PuzzleHost::Get()->ActiveScreenParent(), tutorialUi->screens.Get());
        segment = &SceneObject::Create("Segment");
    }

    engine::scene::Transform& Screens() { return *tutorialUi->screens; }
    engine::ui::Image* Finger() { return Screens().GetComponentInChildren<engine::ui::Image>(true); }
    Vector3 Canvas(Vector3 world) {
        Vector3 local;
        EXPECT_TRUE(TutorialCalculator::ToCanvas(world, local));
        return local;
    }
    // A mud hint between two points: the hand loop without a hose network.
    TutorialController& MudHint(Vector3 from, Vector3 to) {
        auto& hint = segment->AddComponent<TutorialController>();
        hint.fromPos = &segment->CreateChild("From").GetTransform();
        hint.fromPos->SetPosition(from);
        hint.toPos = &segment->CreateChild("To").GetTransform();
        hint.toPos->SetPosition(to);
        return hint;
    }
    void Press() { Hub().Input()->OnPointerDown().Raise(Sprocklet::Input::PointerEventData{}); }
    void Lift() { Hub().Input()->OnPointerUp().Raise(Sprocklet::Input::PointerEventData{}); }
    static void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
    }

    std::shared_ptr<TutorialUi> tutorialUi = std::make_shared<TutorialUi>();
    SceneObject* segment = nullptr;
};

// ---- the hose search and the path ----

// Pipes that never wake: the search reads only their neighbour lists.
class HoseSearchTest : public TutorialTest {
protected:
    template <class T>
    T& Node(const std::string& name) {
        SceneObject& object = parked->CreateChild(name);
        return object.AddComponent<T>();
    }
    void SetUp() override {
        TutorialTest::SetUp();
        parked = &SceneObject::Create("Parked");
        parked->SetActive(false);
    }
    SceneObject* parked = nullptr;
};

TEST_F(HoseSearchTest, BreadthFirstFromTheLastNeighbourOfEachFrontier) {
    TutorialCalculator calculator;
    auto& start = Node<Pipe>("Start");
    auto& left = Node<Pipe>("Left");
    auto& right = Node<Pipe>("Right");
    auto& nearHose = Node<CorrugatedHose>("NearHose");
    auto& laterHose = Node<CorrugatedHose>("LaterHose");
    auto& deepHose = Node<CorrugatedHose>("DeepHose");

    // Two hoses one step away: the one listed later wins.
    start.NearPipes = {&nearHose, &laterHose};
    EXPECT_EQ(calculator.GetFirstHose(&start, 10), &laterHose);
    // A hose one step away beats a deeper one, wherever the deeper one's branch is listed.
    start.NearPipes = {&left, &nearHose, &right};
    right.NearPipes = {&start, &deepHose};
    EXPECT_EQ(calculator.GetFirstHose(&start, 10), &nearHose);
    // Two steps away: the next frontier (right's neighbours, then left's) is walked from its end too.
    start.NearPipes = {&left, &right};
    left.NearPipes = {&start, &laterHose};
    EXPECT_EQ(calculator.GetFirstHose(&start, 10), &laterHose);
    // The pipe itself; no hose at all; the pipe count ends the search.
    EXPECT_EQ(calculator.GetFirstHose(&nearHose, 1), &nearHose);
    right.NearPipes = {&start};
    left.NearPipes = {&start};
    EXPECT_EQ(calculator.GetFirstHose(&start, 10), nullptr);
    left.NearPipes = {&start, &nearHose};
    EXPECT_EQ(calculator.GetFirstHose(&start, 1), nullptr);
    EXPECT_EQ(calculator.GetFirstHose(nullptr, 10), nullptr);
}

// A real hose between a source pipe and a target pipe with two open joints.
class HosePathTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        using namespace PuzzleTest::hose_segment;
        segment->SetActive(false);
        source = &segment->CreateChild("Source").AddComponent<Pipe>();
        initial = &AddOpenJoint(*source, "Start", {-3.f, 3.f, 0.f});
        hose = BuildHose(*segment, "Hose", {0.f, 0.f, 0.f});
        target = &segment->CreateChild("Target").AddComponent<Pipe>();
        near = &AddOpenJoint(*target, "Near", {2.f, -6.f, 0.f});
        far = &AddOpenJoint(*target, "Far", {-5.f, -9.f, 0.f});
        hose.handler->GetTransform().SetPosition({0.f, -6.f, 0.f});  // the free end at rest
        segment->SetActive(true);
        source->NearPipes = {hose.hose};
        hose.hose->NearPipes = {source, target};
        pipes = {source, hose.hose, target};
        ASSERT_EQ(hose.hose->FreeConnector(), hose.free);
    }
    Vector3 FreeEnd() const { return hose.free->GetTransform().Position(); }

    Pipe* source = nullptr;
    BaseConnector* initial = nullptr;
    PuzzleTest::HoseParts hose;
    Pipe* target = nullptr;
    BaseConnector* near = nullptr;
    BaseConnector* far = nullptr;
    PipeList pipes;
};

TEST_F(HosePathTest, HandRunsFromTheFreeEndToTheNearestOpenJoint) {
    TutorialCalculator calculator;
    Vector3 start, end;
    ASSERT_TRUE(calculator.TryCalculatePathPoints(pipes, initial, start, end));
    ExpectNear(start, Canvas(FreeEnd()));
    ExpectNear(end, Canvas(near->GetTransform().Position()));

    // With every other joint taken the hand stays on the free end.
    for (BaseConnector* joint : {initial, near, far, static_cast<BaseConnector*>(hose.fixed)})
        joint->SetIsConnected(true);
    ASSERT_TRUE(calculator.TryCalculatePathPoints(pipes, initial, start, end));
    ExpectNear(end, start);

    // A connector no pipe holds finds no hose.
    EXPECT_FALSE(calculator.TryCalculatePathPoints(pipes, nullptr, start, end));
}

TEST_F(HosePathTest, HoseHintRunsTheHandWithoutTextWhenTheSegmentHasNoTextRoot) {
    auto& hint = segment->AddComponent<TutorialController>();
    ASSERT_TRUE(hint.TryPlayTutorial(pipes, initial));
    ASSERT_NE(Finger(), nullptr);
    EXPECT_EQ(hint.Announcer(), nullptr);
    Advance(1.7);  // past the grow and the move
    ExpectNear(Finger()->GetTransform().LocalPosition(), Canvas(near->GetTransform().Position()), 0.05f);
    // The hose hint ends with its component: the hand goes too.
    engine::scene::DestroyImmediate(&hint);
    Step();
    EXPECT_EQ(Screens().ChildCount(), 0u);
}

TEST_F(HosePathTest, NoReachableHoseShowsNothingAndLeavesNothing) {
    source->NearPipes.clear();
    hose.hose->NearPipes.clear();
    pipes = {source, target};
    auto& hint = segment->AddComponent<TutorialController>();
    EXPECT_FALSE(hint.TryPlayTutorial(pipes, initial));
    engine::scene::DestroyImmediate(&hint);  // the segment removes a hint that did not start
    Step();
    EXPECT_EQ(Screens().ChildCount(), 0u);
}

// ---- the hand's loop and the inactivity rule ----

TEST_F(TutorialTest, HandLoopGrowsFadesMovesFadesAndTheSandHintWaits) {
    const Vector3 from{-2.f, 0.f, 0.f};
    const Vector3 to{2.f, -3.f, 0.f};
    struct Case {
        const char* name;
        bool sand;
    };
    for (const Case& c : {Case{"hose or mud", false}, Case{"sand", true}}) {
        SCOPED_TRACE(c.name);
        TutorialHint* hint = nullptr;
        if (c.sand) {
            auto& sand = segment->AddComponent<SandTutorial>();
            EXPECT_TRUE(sand.TryPlayTutorial(from, to));
            hint = &sand;
        } else {
            auto& mud = MudHint(from, to);
            mud.PlayMudTutorial();
            hint = &mud;
        }
        engine::ui::Image* finger = Finger();
        ASSERT_NE(finger, nullptr);
        engine::scene::Transform& hand = finger->GetTransform();
        EXPECT_EQ(hand.LocalScale().x, 1.5f);
        EXPECT_EQ(finger->Alpha(), 0.f);
        ExpectNear(hand.LocalPosition(), Canvas(from));
        // The move starts once the longer of the grow (0.4 s) and the fade in has ended.
        const double fadeIn = c.sand ? 0.4 : 0.5;
        Advance(0.4);
        EXPECT_NEAR(hand.LocalScale().x, 1.f, 0.02f);
        EXPECT_NEAR(finger->Alpha(), 1.f, c.sand ? 0.02f : 0.1f);  // the sand hint is fully in by now
        Advance(fadeIn - 0.4 + 1.25);
        ExpectNear(hand.LocalPosition(), Canvas(to), 0.01f);
        Advance(0.2);  // most of the 0.3 s fade out
        EXPECT_NEAR(finger->Alpha(), 0.f, 0.05f);
        Advance(0.1);
        if (c.sand) {
            ExpectNear(hand.LocalPosition(), Canvas(to), 0.01f);  // still waiting at the end
            Advance(0.5);
        }
        ExpectNear(hand.LocalPosition(), Canvas(from), 0.01f);  // a new loop from the start
        EXPECT_GT(hand.LocalScale().x, 1.3f);
        engine::scene::DestroyImmediate(hint);
        Step();
        EXPECT_EQ(Screens().ChildCount(), 0u);
    }
}

TEST_F(TutorialTest, TouchHidesTheHandAndItReturnsFromTheLoopStartFourSecondsAfterTheLift) {
    const Vector3 from{-2.f, 0.f, 0.f};
    auto& hint = MudHint(from, {2.f, -3.f, 0.f});
    hint.PlayMudTutorial();
    Advance(1.0);
    Press();
    ASSERT_NE(Finger(), nullptr);
    EXPECT_FALSE(Finger()->GetSceneObject().ActiveSelf());
    Advance(10.0);  // held down: no count
    EXPECT_FALSE(Finger()->GetSceneObject().ActiveSelf());
    Lift();
    Advance(3.9);
    EXPECT_FALSE(Finger()->GetSceneObject().ActiveSelf());
    Advance(0.15);
    ASSERT_TRUE(Finger()->GetSceneObject().ActiveSelf());
    ExpectNear(Finger()->GetTransform().LocalPosition(), Canvas(from), 0.05f);
    EXPECT_GT(Finger()->GetTransform().LocalScale().x, 1.2f);
}

TEST_F(TutorialTest, SandHintPlacesItsCaptionFarAlongTheStrokeAndPausesIt) {
    const Vector3 from{0.f, 1.f, 0.f};
    const Vector3 to{0.f, -0.5f, 0.f};
    auto& sand = segment->AddComponent<SandTutorial>();
    ASSERT_TRUE(sand.TryPlayTutorial(from, to));
    auto* caption = dynamic_cast<TestCaption*>(sand.Announcer());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->key, "label_tutorial_drag_to_dig");
    EXPECT_EQ(caption->args, (std::vector<float>{0.f, 90.f, 0.8f}));
    const Vector3 a = Canvas(from);
    const Vector3 b = Canvas(to);
    const Vector3 expected = a + (b - a) * 9.3f;
    ExpectNear(caption->GetTransform().LocalPosition(), expected, 1e-3f * (1.f + expected.Magnitude()));
    Press();
    Lift();
    Advance(4.1);
    EXPECT_EQ(caption->pauses, (std::vector<bool>{true, false}));
    engine::scene::DestroyImmediate(&sand);
    EXPECT_EQ(caption->stops, 1);
    Step();
    EXPECT_EQ(Screens().ChildCount(), 0u);
}

TEST_F(TutorialTest, PointerEventsBeforeTheHintStartedChangeNothing) {
    auto& hint = MudHint({0.f, 0.f, 0.f}, {1.f, 1.f, 0.f});
    Press();
    Lift();
    Advance(5.0);
    EXPECT_FALSE(hint.CanCountTime());
    EXPECT_EQ(Finger(), nullptr);
    hint.SetTutorialPausedState(false);
    EXPECT_EQ(Screens().ChildCount(), 0u);
    // A mud hint without its points logs and shows nothing.
    hint.toPos = nullptr;
    engine::CaptureLog log;
    hint.PlayMudTutorial();
    EXPECT_EQ(Finger(), nullptr);
    EXPECT_GE(log->Count(engine::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace LevelTest
