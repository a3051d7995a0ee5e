// The small helpers that stand alone: the progress tween, the developer screenshot and the editor box.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "PuzzleWorld.h"
#include "engine/input/Input.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "puzzle/Helpers/Draw_CubeGizmo.h"
#include "puzzle/Helpers/ProgressBarExtension.h"
#include "puzzle/Helpers/Screenshot.h"

namespace PuzzleTest {
namespace {

using Vexo::HelperClasses::Screenshot;

// The shape of the UI's progress bar: a progress clamped to 0..1.
class Bar : public engine::scene::Component {
public:
    float Progress() const { return progress; }
    void SetProgress(float value) {
        // Values outside the range are pulled to the nearest end, so a reader never gets a
        // progress below 0 or above 1 through this setter.
        progress = std::clamp(value, 0.f, 1.f);
        ++sets;
    }
    float progress = 0.f;
    int sets = 0;
};

TEST(ProgressBarExtension, TweensTheProgressFromItsValueAndDiesWithTheBar) {
    engine::testing::World world;
    auto& bar = SceneObject::Create("bar").AddComponent<Bar>();
    // A start other than 0 shows that the tween begins at the current value: from 0.2 to 0.8 the
    // halfway point is 0.5, while from 0 it would be 0.4.
    bar.progress = 0.2f;
    auto tween = Vexo::HelperClasses::ProgressBarExtension::DOProgress(bar, 0.8f, 1.f);
    // Linear easing makes the value at half time predictable.
    tween.SetEase(engine::tween::Ease::Linear);
    world.Advance(0.5);
    // At 0.6 progress per second the 0.03 tolerance stands for 0.05 s of frame rounding.
    EXPECT_NEAR(bar.progress, 0.5f, 0.03f);
    world.Advance(0.6);
    EXPECT_FLOAT_EQ(bar.progress, 0.8f);

    auto& other = SceneObject::Create("other").AddComponent<Bar>();
    Vexo::HelperClasses::ProgressBarExtension::DOProgress(other, 1.f, 1.f);
    // The bar goes while its tween still has the full second to run; the advance after it passes
    // if no step touches the destroyed component.
    engine::scene::DestroyImmediate(&other.GetSceneObject());
    world.Advance(1.f);  // nothing left to write to
}

// Replaces the screen capture with a function that records the file name and reports success, and
// drives the component through key events.
class ScreenshotTest : public PuzzleWorld {
protected:
    void SetUp() override {
        PuzzleWorld::SetUp();
        Screenshot::SetCapture([this](const std::string& name) {
            saved.push_back(name);
            return true;
        });
        shot = &SceneObject::Create("shot").AddComponent<Screenshot>();
    }
    void TearDown() override {
        // The capture function is set on the class, not on one component, and the lambda holds
        // this fixture's pointer, so it has to be removed before the fixture is destroyed.
        Screenshot::SetCapture(nullptr);
        // The tests end with S and C still held, so both are released here.
        engine::input::Input::Apply({Key(engine::input::KeyCode::S, false), Key(engine::input::KeyCode::C, false)});
        PuzzleWorld::TearDown();
    }
    static engine::input::InputEvent Key(engine::input::KeyCode key, bool down) {
        engine::input::InputEvent e;
        e.kind = down ? engine::input::InputEvent::Kind::KeyDown : engine::input::InputEvent::Kind::KeyUp;
        e.key = key;
        return e;
    }
    void Hold(engine::input::KeyCode key, bool down) {
        // The key state is applied before stepping. Several steps with the keys held would turn a
        // capture repeated on each update into extra names.
        engine::input::Input::Apply({Key(key, down)});
        Step(3);
    }
    std::vector<std::string> saved;
    Screenshot* shot = nullptr;
};

TEST_F(ScreenshotTest, HoldingSAndCSavesOneCaptureAndCountsItUntilAKeyIsReleased) {
    using engine::input::KeyCode;
    // Starting at 4 shows the order of work: the name uses the counter as it stands, and only then
    // does the counter go to 5, in the component and in the stored preference.
    shot->SetImageCounter(4);
    Hold(KeyCode::S, true);
    EXPECT_TRUE(saved.empty()) << "one key alone does nothing";
    Hold(KeyCode::C, true);
    const std::string first =
        Screenshot::FileName(engine::render::Screen::Width(), engine::render::Screen::Height(), 4);
    EXPECT_EQ(saved, std::vector<std::string>{first}) << "once while both stay held";
    EXPECT_EQ(shot->ImageCounter(), 5);
    EXPECT_EQ(engine::platform::Preferences::GetInt(Screenshot::CounterKey, 0), 5);
    // Releasing one of the two keys is enough to allow the next capture; S stays down throughout.
    Hold(KeyCode::C, false);
    Hold(KeyCode::C, true);
    ASSERT_EQ(saved.size(), 2u);
    // The last six characters are compared, which leaves the screen size out of this check.
    EXPECT_EQ(saved[1].substr(saved[1].size() - 6), "_5.png");
    EXPECT_EQ(Screenshot::FileName(1080, 1920, 7), "Screenshot_1080x1920_7.png");
}

TEST_F(ScreenshotTest, ACaptureThatFailsIsLoggedAndNotCounted) {
    using engine::input::KeyCode;
    // Takes away the recording function installed by SetUp, so the key press finds nothing to
    // capture with.
    Screenshot::SetCapture(nullptr);
    engine::CaptureLog log;
    Hold(KeyCode::S, true);
    Hold(KeyCode::C, true);
    // A failed capture uses up no number.
    EXPECT_EQ(shot->ImageCounter(), 0);
    EXPECT_TRUE(log->Contains("Screenshot: no screen capture"));
}

TEST(Draw_CubeGizmo, TheWireBoxHasTheTwelveEdgesOfTheRenderersBounds) {
    engine::testing::World world;
    SceneObject& o = SceneObject::Create("cube");
    o.GetTransform().SetPosition({1.f, 2.f, 3.f});
    std::array<Vexo::HelperClasses::Draw_CubeGizmo::Edge, 12> edges;
    auto& gizmo = o.AddComponent<Vexo::HelperClasses::Draw_CubeGizmo>();
    EXPECT_FALSE(gizmo.WireBox(edges)) << "no renderer, no box";
    auto mesh = std::make_shared<engine::render::Mesh>();
    // Three vertices are enough to reach -1 and 1 on each axis. Moved to (1, 2, 3), the box spans
    // 0 to 2, 1 to 3 and 2 to 4.
    mesh->SetVertices({{-1.f, -1.f, -1.f}, {1.f, 1.f, 1.f}, {1.f, -1.f, 1.f}});
    mesh->SetTriangles({0, 1, 2});
    mesh->RecalculateBounds();
    o.AddComponent<engine::render::MeshFilter>().SetSharedMesh(mesh);
    o.AddComponent<engine::render::MeshRenderer>();
    ASSERT_TRUE(gizmo.WireBox(edges));
    for (const auto& [a, b] : edges) {
        // Both ends are corners of the box, so a length of 2 rules out the diagonals, the shortest
        // of which is about 2.83.
        EXPECT_FLOAT_EQ((b - a).Magnitude(), 2.f) << "each edge runs along one axis of the 2-unit box";
        for (const Vector3& p : {a, b}) {
            // Each coordinate of a corner lies exactly 1 from the centre (1, 2, 3).
            EXPECT_FLOAT_EQ(std::fabs(p.x - 1.f), 1.f);
            EXPECT_FLOAT_EQ(std::fabs(p.y - 2.f), 1.f);
            EXPECT_FLOAT_EQ(std::fabs(p.z - 3.f), 1.f);
        }
    }
    EXPECT_EQ(Vexo::HelperClasses::Draw_CubeGizmo::Color(), engine::Color::Yellow());
}

}  // namespace
}  // namespace PuzzleTest
