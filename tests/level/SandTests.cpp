// Diggable sand: the grid and its cuts, digging by finger and by hose end, what shields or bounds a
// dig, the effect's time gap and the dig sounds, and the obstacles' rounded outlines.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LevelWorld.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/Abstraction/SoundContracts.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "level/Sand/LevelSandHandler.h"
#include "level/Sand/LevelSandHole.h"
#include "level/Sand/LevelSandObstacle.h"
#include "services/Hub/ServicesHub.h"
#include "services/Interfaces/IInputService.h"
#include "tests/level/CollectFakes.h"

namespace LevelTest {
namespace {

using engine::Vector2;
using Sprocklet::Input::PointerEventData;

struct LoopHandle : Modules::General::Abstraction::IAudioSourceWrapper {
    bool IsValid() const override { return true; }
    bool IsDone() const override { return false; }
    const FinishCallback& FinishPlayCallback() const override { return finish; }
    engine::audio::AudioSource* Source() const override { return nullptr; }
    float Time() const override { return 0.f; }
    bool IsMuted() const override { return false; }
    void SetIsMuted(bool) override {}
    float Volume() const override { return 1.f; }
    void SetVolume(float) override {}
    bool Loop() const override { return true; }
    void SetLoop(bool) override {}
    // FinishPlayCallback returns a reference, so the callback has to be a member that lives as
    // long as the handle.
    FinishCallback finish;
};

// Records plays and, for the dig loop, every pause and unpause of its handle.
struct LoopSounds : RecordingSounds {
    AudioHandle Play(const std::string& key, std::function<void()> finish) override {
        RecordingSounds::Play(key, std::move(finish));
        // The base class records the key in any case. A handle comes back for the dig loop alone,
        // and other sounds give null, so code that plays them must not rely on getting one.
        return key == "Diging_loop" ? loop : nullptr;
    }
    // A "?" in the list means that a control was called with something other than the loop's
    // handle. Comparing the whole list, or its last entry, therefore also checks which sound was
    // meant.
    void Pause(const AudioHandle& h) override { controls.push_back(h == loop ? "pause" : "?"); }
    void Unpause(const AudioHandle& h) override { controls.push_back(h == loop ? "unpause" : "?"); }
    void Stop(const AudioHandle& h) override { controls.push_back(h == loop ? "stop" : "?"); }
    AudioHandle loop = std::make_shared<LoopHandle>();
    std::vector<std::string> controls;
};
ENGINE_REGISTER_TYPE_INLINE(LoopSounds) {
    // Declares the interface under which SetUp puts this type into the container.
    r.Interface<Vexo::Services::ISoundsService>();
}

// The tests build a block with Block, raise pointer events straight on the input service and then
// read the results: the grid through Map, the raised cuts in cuts, and the recorded sounds and
// haptics. The camera has to stay as it is between a Press and the dig, because events carry
// screen positions.
class SandTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        auto& container = Hub().Container();
        // The recorders must be in the container before a block wakes, since the block starts its
        // loop sound while waking.
        Modules::Trellon::Ioc::AddSingletonService<LoopSounds, Vexo::Services::ISoundsService>(container, sounds);
        Modules::Trellon::Ioc::AddSingletonService<RecordingHaptics, Vexo::Services::IVibrationService>(container,
                                                                                                        haptics);
        input = Vexo::Services::ServicesHub::Instance().Find<Sprocklet::Input::IInputService>();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // input without checking it.
        ASSERT_NE(input, nullptr);
        effect = SceneObject::CreateDetached("DigEffect");
        effect->AddComponent<engine::render::ParticleSystem>();
        Advance(0.5);  // the effect's first play needs more than its time gap since 0
    }

    // A sand block at the origin, built inactive and woken as a template instance is.
    LevelSandHandler& Block(std::vector<std::pair<engine::Vector3, float>> holes = {}) {
        SceneObject& object = SceneObject::Create("Sand");
        // Components wake when the object becomes active. Keeping it inactive lets the holes, the
        // walls and the effect be in place by then.
        object.SetActive(false);
        object.AddComponent<engine::render::MeshFilter>();
        object.AddComponent<engine::physics2d::PolygonCollider2D>();
        // Created first so that it is child 0, which is how the grid test finds the box.
        object.CreateChild("Bounds").AddComponent<engine::physics2d::BoxCollider2D>();
        auto& walls = object.CreateChild("Walls").AddComponent<engine::render::MeshFilter>();
        for (auto& [position, radius] : holes) {
            SceneObject& hole = object.CreateChild("Hole");
            hole.GetTransform().SetPosition(position);
            hole.AddComponent<LevelSandHole>().radius = radius;
        }
        auto& sand = object.AddComponent<LevelSandHandler>();
        sand.walls = &walls;
        sand.effectBlueprint = effect;
        object.SetActive(true);
        // Added after the block has woken, so cuts counts what later input causes and not what
        // happens during the waking.
        sand.OnCutOccured.Add(engine::Owner::Global(), [this] { ++cuts; });
        return sand;
    }
    Vector2 ScreenOf(engine::Vector3 world) const {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Press(engine::Vector3 world) {
        PointerEventData e;
        // A press starts where it is, so both positions are the same. Drag leaves pressPosition at
        // its default.
        e.position = e.pressPosition = ScreenOf(world);
        input->OnPointerDown().Raise(e);
    }
    void Drag(engine::Vector3 world) {
        PointerEventData e;
        e.position = ScreenOf(world);
        input->OnDrag().Raise(e);
    }
    // Digging lowers the values of the grid points. A smaller sum means that sand was removed, and
    // an equal one that the dig had no effect.
    static float Sum(const LevelSandHandler& sand) {
        float total = 0.f;
        for (const auto& column : sand.Map())
            for (float v : column) total += v;
        return total;
    }
    // Counts pauses, unpauses and stops of the loop. For the number of plays of a sound the tests
    // use sounds->Count instead.
    int Count(const std::string& control) const {
        return static_cast<int>(std::count(sounds->controls.begin(), sounds->controls.end(), control));
    }

    std::shared_ptr<LoopSounds> sounds = std::make_shared<LoopSounds>();
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    std::shared_ptr<Sprocklet::Input::IInputService> input;
    std::shared_ptr<SceneObject> effect;
    int cuts = 0;
};

TEST_F(SandTest, TheDefaultGridHasNineteenByThirteenPointsWithAThinBorder) {
    LevelSandHandler& sand = Block();
    EXPECT_EQ(sand.XSegments(), 19);
    EXPECT_EQ(sand.YSegments(), 13);
    // One cell of 0.8 per point: 19 * 0.8 = 15.2 and 13 * 0.8 = 10.4.
    EXPECT_FLOAT_EQ(sand.width, 15.2f);
    EXPECT_FLOAT_EQ(sand.height, 10.4f);
    // Points on the edge start at half the value of inner ones, which makes the border thin. Tests
    // that dig at the edge have to compare with 0.5, not 1.
    EXPECT_FLOAT_EQ(sand.Map()[0][5], 0.5f);
    EXPECT_FLOAT_EQ(sand.Map()[18][12], 0.5f);
    EXPECT_FLOAT_EQ(sand.Map()[9][6], 1.f);
    // Point (9, 6) lies on the origin, so the first column is at -9 * 0.8 = -7.2 and the last row
    // at 6 * 0.8 = 4.8. The outer points are half a cell inside the block's width and height.
    EXPECT_NEAR(sand.GridPoint(0, 0).x, -7.2f, 1e-5f);
    EXPECT_NEAR(sand.GridPoint(18, 12).y, 4.8f, 1e-5f);
    // The loop starts paused and the child box covers the block.
    EXPECT_EQ(sounds->Count("Diging_loop"), 1);
    EXPECT_EQ(sounds->controls, std::vector<std::string>{"pause"});
    auto* box = sand.GetTransform().Child(0).GetSceneObject().GetComponent<engine::physics2d::BoxCollider2D>();
    EXPECT_FLOAT_EQ(box->Size().x, 15.2f);
}

TEST_F(SandTest, PreDugHolesCutTheGridWithoutEffectOrSound) {
    LevelSandHandler& sand = Block({{{0.f, 0.f, 0.f}, 1.f}});
    // The hole sits on the origin, exactly at point (9, 6), whose value would otherwise be 1.
    EXPECT_LT(sand.Map()[9][6], 0.1f);
    EXPECT_EQ(cuts, 0);
    EXPECT_TRUE(haptics->played.empty());
    EXPECT_FALSE(sand.DigVfx()->IsPlaying());
}

TEST_F(SandTest, DiggingTheSameSpotTwiceIsNotEffectiveTheSecondTimeAndPausesTheLoop) {
    LevelSandHandler& sand = Block();
    Drag({0.f, 0.f, 0.f});
    EXPECT_EQ(cuts, 1);
    EXPECT_EQ(Count("unpause"), 1);
    EXPECT_TRUE(sand.DigVfx()->IsPlaying());
    EXPECT_LT(sand.Map()[9][6], 0.01f);
    // The reference for the second dig: the same spot has nothing left to remove, so the sum must
    // stay equal and no cut may be raised.
    const float dug = Sum(sand);
    Advance(0.2);
    Drag({0.f, 0.f, 0.f});
    EXPECT_EQ(cuts, 1);
    EXPECT_FLOAT_EQ(Sum(sand), dug);
    // A drag that removes nothing silences the loop even though the finger is still down.
    EXPECT_EQ(sounds->controls.back(), "pause");
    // A press plays one of the single dig sounds instead of the loop.
    Advance(0.2);
    Press({4.f, 0.f, 0.f});
    EXPECT_EQ(cuts, 2);
    // rfind with position 0 matches only at the start of the string, so this accepts any key that
    // begins with "digging_".
    EXPECT_EQ(sounds->played.back().rfind("digging_", 0), 0u);
    // Lifting the finger pauses the loop as well, whatever the last dig did.
    input->OnPointerUp().Raise(PointerEventData{});
    EXPECT_EQ(sounds->controls.back(), "pause");
}

TEST_F(SandTest, TwoCutsCloserThanTheGapRaiseTwiceButPlayTheEffectOnce) {
    LevelSandHandler& sand = Block();
    Press({-4.f, 0.f, 0.f});
    Advance(0.05);
    // Only 0.05 s after the first press and on untouched sand: the dig itself counts, so cuts
    // reaches 2, while the effect and the haptic are held back by the gap.
    Press({4.f, 0.f, 0.f});
    EXPECT_EQ(cuts, 2);
    EXPECT_EQ(haptics->played, std::vector<Vexo::Services::HapticType>{Vexo::Services::HapticType::Selection});
    // The effect is still at the first press, so the second one did not move it either.
    EXPECT_NEAR(sand.DigVfx()->GetTransform().Position().x, -4.f, 1e-5f);
}

TEST_F(SandTest, WhatBoundsOrShieldsADig) {
    struct Case {
        const char* name;
        engine::Vector3 press;
        bool digs;
    };
    // The block reaches 7.6 to the side and 5.2 upwards. The presses at 8.5 and 6.1 are 0.9
    // outside and still dig, while the one at 8.7 is 1.1 outside and does not.
    for (const Case& c : std::vector<Case>{{"inside", {0.f, 0.f, 0.f}, true},
                                           {"just outside within half a radius", {8.5f, 0.f, 0.f}, true},
                                           {"beyond half a radius", {8.7f, 0.f, 0.f}, false},
                                           {"above within half a radius", {0.f, 6.1f, 0.f}, true},
                                           {"on the obstacle", {-5.f, 0.f, 0.f}, false}}) {
        // A rock at x -5 in a holder, as templates place them; made first, it is the first hit there.
        SceneObject& holder = SceneObject::Create("Rocks");
        SceneObject& rock = holder.CreateChild("Rock");
        rock.SetActive(false);
        rock.GetTransform().SetPosition({-5.f, 0.f, 0.f});
        // The points are relative to the rock, so it covers x from -6 to -4 and the press at -5
        // lands in its middle.
        rock.AddComponent<engine::physics2d::PolygonCollider2D>().SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
        SceneObject& front = rock.CreateChild("Front");
        front.AddComponent<engine::physics2d::PolygonCollider2D>();
        front.AddComponent<engine::render::MeshFilter>();
        rock.AddComponent<LevelSandObstacle>().front = &front;
        // Woken only now, because front must be assigned before the obstacle starts.
        rock.SetActive(true);
        LevelSandHandler& sand = Block();
        const float before = Sum(sand);
        Press(c.press);
        EXPECT_EQ(Sum(sand) < before, c.digs) << c.name;
        // Both objects are removed at once, so the next case does not meet the rock or the sand of
        // this one.
        engine::scene::DestroyImmediate(&holder);
        engine::scene::DestroyImmediate(&sand.GetSceneObject());
    }
}

TEST_F(SandTest, ADraggedHoseEndDigsWhereItIsAndTheSwitchStopsEveryDig) {
    LevelSandHandler& sand = Block();
    input->SetIsDraggingHose(true);
    // This is the place of the grid's last point (18, 12), a border point that starts at 0.5,
    // hence the comparison below.
    input->SetCurrentHosePosition({7.2f, 4.8f, 0.f});
    Press({-100.f, 0.f, 0.f});  // the pointer does not matter
    EXPECT_LT(sand.Map()[18][12], 0.5f);
    const float dug = Sum(sand);
    sand.SetCanDig(false);
    // The hose end and the pointer are both moved to the untouched middle, where a dig would
    // certainly lower the sum. An equal sum therefore shows that the switch holds it back.
    input->SetCurrentHosePosition({0.f, 0.f, 0.f});
    Drag({0.f, 0.f, 0.f});
    EXPECT_FLOAT_EQ(Sum(sand), dug);
    input->SetIsDraggingHose(false);
}

TEST_F(SandTest, DestroyingTheBlockStopsTheLoopAndLeavesTheInput) {
    LevelSandHandler& sand = Block();
    engine::scene::DestroyImmediate(&sand.GetSceneObject());
    // The loop is stopped, not just paused, because no one is left to resume it.
    EXPECT_EQ(sounds->controls.back(), "stop");
    Press({0.f, 0.f, 0.f});  // nobody listens any more
    EXPECT_EQ(cuts, 0);
}

TEST(SandObstacleCorners, ACornerIsFilletedUnlessItsRadiusSegmentsOrShapeLeaveNone) {
    const std::vector<Vector2> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    struct Case {
        const char* name;
        std::vector<Vector2> path;
        float radius;
        int segments;
        size_t points;
    };
    // A filleted corner turns into segments + 1 points, so the square gives 4 * 5 = 20. With a
    // collinear middle point it is 4 * 3 + 1 = 13. With a repeated point both copies stay as they
    // are, which gives 3 * 3 + 2 = 11.
    for (const Case& c :
         std::vector<Case>{{"radius 0", square, 0.f, 4, 4},
                           {"0 segments", square, 1.f, 0, 4},
                           {"filleted", square, 1.f, 4, 20},
                           {"collinear middle point", {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, 1.f, 2, 13},
                           {"repeated point", {{0, 0}, {4, 0}, {4, 0}, {4, 4}, {0, 4}}, 1.f, 2, 11}}) {
        const auto rounded = LevelSandObstacle::RoundCorners(c.path, c.radius, c.segments);
        EXPECT_EQ(rounded.size(), c.points) << c.name;
        // Normalizing an edge of length zero would give NaN, which the repeated point would bring
        // out here.
        for (const Vector2& p : rounded) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.name;
    }
    // The fillet of the corner (4, 0) runs from (3, 0) to (4, 1) around (3, 1).
    const auto rounded = LevelSandObstacle::RoundCorners(square, 1.f, 4);
    // The corners come in the order of the path with 5 points each, so indices 0 to 4 belong to
    // (0, 0) and 5 to 9 to (4, 0).
    EXPECT_NEAR(rounded[5].x, 3.f, 1e-4f);
    EXPECT_NEAR(rounded[5].y, 0.f, 1e-4f);
    EXPECT_NEAR(rounded[9].x, 4.f, 1e-4f);
    EXPECT_NEAR(rounded[9].y, 1.f, 1e-4f);
    for (size_t k = 5; k <= 9; ++k) EXPECT_NEAR(Vector2::Distance(rounded[k], {3.f, 1.f}), 1.f, 1e-4f);
}

TEST(SandObstacleCorners, AnOutlineWallHasFourVerticesAndTwoTrianglesPerEdge) {
    const auto mesh = LevelSandObstacle::OutlineWall({{0, 0}, {1, 0}, {1, 1}}, {0.5f, 0.5f, 0.4f});
    // The outline is closed, so three points give three edges: 3 * 4 = 12 vertices and 3 * 2 * 3 =
    // 18 indices. This is an assertion because vertices 10 and 11 are read below.
    ASSERT_EQ(mesh->VertexCount(), 12);
    EXPECT_EQ(mesh->Triangles().size(), 18u);
    // The third edge owns vertices 8 to 11. The offset is added to each point: (1, 1) becomes
    // (1.5, 1.5) and takes the depth 0.4.
    EXPECT_EQ(mesh->Vertices()[10], (engine::Vector3{1.5f, 1.5f, 0.4f}));  // closing edge (1,1) -> (0,0)
    EXPECT_EQ(mesh->Vertices()[11], (engine::Vector3{0.5f, 0.5f, 0.4f}));
    // The order 0, 3, 2 fixes the winding of the first triangle, and with it the side from which
    // the wall is visible when back faces are culled.
    EXPECT_EQ(mesh->Triangles()[0], 0);
    EXPECT_EQ(mesh->Triangles()[1], 3);
    EXPECT_EQ(mesh->Triangles()[2], 2);
}

}  // namespace
}  // namespace LevelTest
