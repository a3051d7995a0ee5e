/*
 * Tests the hose rope from node chain to drawn tube: nodes shape a spline, and the spline feeds
 * the material's shader values, two side colliders and the visible length. Rope tests add a rope
 * to the fixture's world, activate it, usually step the world, then read the results. What is
 * changed before Activate() decides how the rope starts, such as a missing direction handle.
 * Bezier weights, tube mesh building and even resampling are also tested directly, on small inputs
 * that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HoseWorld.h"
#include "engine/core/base/Exceptions.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "puzzle/Hoses/ElasticRopeBezier.h"
#include "puzzle/Hoses/ElasticRopeController.h"
#include "puzzle/Hoses/TubeMesh.h"

namespace PuzzleTest {

using engine::Vector4;
using Line = ElasticRopeController::Line;

class ElasticRopeTest : public HoseWorld {};

TEST_F(ElasticRopeTest, EightNodesGiveFortyPointsFromTheFirstNodeToTheLastWithShaderInputAndSideColliders) {
    ElasticRopeController& rope = AddRope(10.f);
    Activate();
    ASSERT_EQ(rope.nodes.size(), 8u);
    EXPECT_EQ(rope.nodes[0].PrevNode, nullptr);
    EXPECT_EQ(rope.nodes[7].NextNode, nullptr);
    // Links are addresses of elements in `nodes`, so anything that moves those elements breaks the
    // chain.
    EXPECT_EQ(rope.nodes[3].NextNode, &rope.nodes[4]);
    Step(10);
    const Line& spline = rope.SplinePoints();
    ASSERT_EQ(spline.size(), 40u);
    EXPECT_TRUE(Finite(spline));
    EXPECT_FLOAT_EQ(spline.front().x, rope.nodes.front().Position.x);
    EXPECT_FLOAT_EQ(spline.front().y, rope.nodes.front().Position.y);
    EXPECT_FLOAT_EQ(spline.back().x, rope.nodes.back().Position.x);
    EXPECT_FLOAT_EQ(spline.back().y, rope.nodes.back().Position.y);
    float length = 0.f;
    for (size_t i = 1; i < spline.size(); ++i) length += Vector4::Distance(spline[i - 1], spline[i]);
    EXPECT_NEAR(rope.SplineLength(), length, 1e-3f);
    EXPECT_GE(rope.SplineLength(), 10.f);

    const auto& material = *rope.currentMaterial;
    EXPECT_NE(&material, rope.material.get()) << "the rope draws with its own copy";
    EXPECT_EQ(material.GetInt("_StepsCount"), 40);
    EXPECT_EQ(material.GetVectorArray("_Positions"), spline);
    // The visible part is the spline's share of 50 units: a length of exactly 10 would give 0.2.
    EXPECT_NEAR(material.GetFloat("_VisiblePart"), rope.SplineLength() / 50.f, 1e-5f);

    auto* upper = rope.hoseColliderUpperBound.Get();
    auto* lower = rope.hoseColliderLowBound.Get();
    ASSERT_TRUE(upper && lower);
    ASSERT_EQ(upper->Points().size(), 40u);
    // Point 0 of both colliders is the origin, not an offset spline point, so the loop below
    // starts at 1.
    EXPECT_EQ(upper->Points()[0], engine::Vector2::Zero());
    EXPECT_EQ(lower->Points()[0], engine::Vector2::Zero());
    for (size_t i : {1u, 20u, 39u}) {
        // Each side lies 0.6 from its spline point, and the two sides average back to it.
        const engine::Vector2 p(spline[i].x, spline[i].y);
        EXPECT_NEAR((upper->Points()[i] - p).Magnitude(), 0.6f, 1e-4f) << i;
        EXPECT_NEAR(((upper->Points()[i] + lower->Points()[i]) * 0.5f - p).Magnitude(), 0.f, 1e-4f)
            << "the sides mirror each other about the spline";
    }
}

TEST_F(ElasticRopeTest, OnlyRopesOfSevenNodesOrMoreGiveTheInnerNodesCurveTargets) {
    struct Case {
        int nodes;
        std::vector<size_t> chasing;  // inner nodes left with a target they have not reached
    };
    // With 7 nodes the inner ones are 1 to 5 and only 3 is left chasing; with 8 they are 1 to 6,
    // and 3 and 4 are. Shorter ropes have none.
    for (const Case& c : {Case{5, {}}, Case{6, {}}, Case{7, {3}}, Case{8, {3, 4}}}) {
        SCOPED_TRACE(c.nodes);
        ElasticRopeController& rope = AddRope(10.f, c.nodes);
        Activate();
        // Called once with no world step after it, so nodes given a new target have not had time
        // to move there.
        rope.ArrangeNodesBySpline();
        for (size_t i = 1; i + 1 < rope.nodes.size(); ++i) {
            const bool chasing = std::find(c.chasing.begin(), c.chasing.end(), i) != c.chasing.end();
            EXPECT_EQ(rope.nodes[i].Position != rope.nodes[i].precalculatedPosition, chasing) << "node " << i;
        }
        engine::scene::DestroyImmediate(&rope.GetSceneObject());
    }
}

TEST_F(ElasticRopeTest, TheSplineSamplerKnowsItsPointCount) {
    const Bezier bezier(8, 40);
    try {
        bezier.GetSpline(Line(7));
        FAIL() << "no throw";
    } catch (const engine::Exception& e) {
        EXPECT_EQ(e.Message(), "Wrong points count!");
    }
    for (int i : {0, 17, 39}) {
        float sum = 0.f;
        // Muller(k, i) is the weight of point k in sample i. A sum below 1 would pull the curve
        // toward the origin, and one above 1 would push it away.
        for (int k = 0; k < 8; ++k) sum += bezier.Muller(k, i);
        EXPECT_NEAR(sum, 1.f, 1e-5f) << "the weights of a sample add up to one";
    }
    // Only the outer point counts at the first and last sample, so the curve starts and ends
    // exactly on the outer points.
    EXPECT_EQ(bezier.Muller(0, 0), 1.f);
    EXPECT_EQ(bezier.Muller(7, 39), 1.f);
}

TEST_F(ElasticRopeTest, TheVisiblePartIsFullFromFiftyUnits) {
    for (float length : {20.f, 60.f, 120.f}) {
        ElasticRopeController& rope = AddRope(length);
        Activate();
        Step(3);
        const float visible = rope.currentMaterial->GetFloat("_VisiblePart");
        // Judged by the measured length, not the requested one, as the two can differ. A length of
        // 60 would give 1.2, so the value is capped at 1.
        if (rope.SplineLength() >= 50.f)
            EXPECT_EQ(visible, 1.f) << length;
        else
            EXPECT_NEAR(visible, rope.SplineLength() / 50.f, 1e-5f) << length;
        engine::scene::DestroyImmediate(&rope.GetSceneObject());
    }
}

TEST_F(ElasticRopeTest, TheDepthOfAHoseSetsItsZAndBothShadowValues) {
    ElasticRopeController& rope = AddRope(10.f);
    Activate();
    std::vector<float> placements;
    rope.SetFreeConnectorPlacement([&](float z) { placements.push_back(z); });
    rope.SetFreeConnectorPlacement([](float) { FAIL() << "a second placement is ignored"; });
    // Both rows fit z = 2 * (index + 1) and shadow = 30 + index: index 3 gives 8 and 33.
    for (auto [index, z, shadow] : {std::tuple{0, 2.f, 30.f}, std::tuple{3, 8.f, 33.f}}) {
        rope.UpdateZPos(index);
        EXPECT_EQ(rope.CurrentZPos(), z);
        EXPECT_EQ(rope.currentMaterial->GetFloat("_ShadowRangeZ"), shadow);
        EXPECT_EQ(connectorRenderer->GetMaterial()->GetFloat("_OutlineRange_Z"), shadow);
        // Cleared so that the check below sees only placements made by the step, not those from
        // before it.
        placements.clear();
        Step();
        for (const Vector4& p : rope.SplinePoints()) ASSERT_EQ(p.z, z) << "flattened onto the hose's depth";
        ASSERT_FALSE(placements.empty());
        EXPECT_EQ(placements.back(), z);
    }
}

TEST_F(ElasticRopeTest, AGasHoseKeepsItsOwnZAndLeavesItsFreeEndAlone) {
    ElasticRopeController& rope = AddRope(10.f, 8, true, 5.f);
    Activate();
    bool placed = false;
    rope.SetFreeConnectorPlacement([&](float) { placed = true; });
    // Index 0 would put an ordinary hose at 2; this one must stay near its own 5.
    rope.UpdateZPos(0);
    Step(5);
    ASSERT_EQ(rope.SplinePoints().size(), 40u);
    EXPECT_NEAR(rope.SplinePoints().front().z, 5.f, 1e-4f);
    for (const Vector4& p : rope.SplinePoints()) EXPECT_GT(p.z, 4.f) << "not flattened onto 2";
    EXPECT_FALSE(placed);
}

TEST_F(ElasticRopeTest, TheTubeHasTwoRingsOfSeventeenPerStepAndBoundsThatNeverCull) {
    ElasticRopeController& rope = AddRope(10.f);
    Activate();
    auto* filter = rope.GetComponent<engine::render::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    const auto& mesh = *filter->SharedMesh();
    // 150 steps have 151 edges, each with two rings of 17 vertices. The 9600 triangles are 64 per
    // step, enough for two bands of 16 quads.
    EXPECT_EQ(mesh.VertexCount(), 151 * 34);
    EXPECT_EQ(mesh.Triangles().size(), 9600u * 3);
    EXPECT_EQ(mesh.Bounds().size, Vector3(10.f, 10.f, 10.f));
    EXPECT_EQ(rope.GetComponent<engine::render::MeshRenderer>()->SharedMaterial(), rope.currentMaterial);

    const auto tube = TubeMesh::CreateMesh(2, 0.7f, 0.5f);
    ASSERT_EQ(tube->VertexCount(), 3 * 34);
    EXPECT_NEAR((tube->Vertices()[16] - tube->Vertices()[0]).Magnitude(), 0.f, 1e-6f) << "the seam repeats";
    EXPECT_EQ(tube->Uv()[16], engine::Vector2(1.f, 0.f));
    EXPECT_NEAR(tube->Vertices()[0].z, -0.7f, 1e-6f) << "even steps take the large radius";
    EXPECT_NEAR(tube->Vertices()[34].z, -0.5f, 1e-6f);
    // Two steps over a length of 1 make each step 0.5 long, and 0.33 of that is 0.165.
    EXPECT_NEAR(tube->Vertices()[17].x, 0.33f / 2.f, 1e-6f) << "the second ring sits a third of a step on";
    EXPECT_EQ(tube->Normals()[0].x, 0.25f);
    EXPECT_EQ(tube->Normals()[17].x, -0.25f);
    // Vertex 18 belongs to the second ring (17 to 33), so the first triangle joins the two rings.
    EXPECT_EQ(tube->Triangles()[2], 18);
}

TEST_F(ElasticRopeTest, ResamplingSpacesPointsEvenlyAndNeverMakesNaN) {
    struct Case {
        const char* name;
        Line line;
    };
    const std::vector<Case> cases{
        {"uneven", {{0, 0, 0, 0}, {1, 0, 0, 0}, {5, 0, 0, 0}, {6, 0, 0, 0}}},
        {"zero-length segment", {{0, 0, 0, 0}, {2, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {9, 0, 0, 0}}},
        {"zero-length at the start", {{0, 0, 0, 0}, {0, 0, 0, 0}, {4, 0, 0, 0}, {8, 0, 0, 0}}},
        {"all coincide", Line(8, Vector4(1, 2, 3, 0))},
        {"many short ones",
         [] {
             Line l;
             for (int i = 0; i < 41; ++i) l.emplace_back(0.1f * i + (i % 3 == 0 ? 0.f : 0.001f * i), 0.f, 0.f, 0.f);
             return l;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float segment = -1.f;
        const Line even = ElasticRopeController::Uniform(c.line, segment);
        ASSERT_EQ(even.size(), c.line.size());
        EXPECT_TRUE(Finite(even));
        EXPECT_EQ(even.front(), c.line.front());
        EXPECT_EQ(even.back(), c.line.back());
        // The x difference is the length only because the test lines run along x without turning
        // back. For "uneven" it is 6 over 3 segments, so points land on 0, 2, 4 and 6; coinciding
        // points give a segment of 0.
        const float total = c.line.back().x - c.line.front().x;
        EXPECT_NEAR(segment, total / static_cast<float>(c.line.size() - 1), 1e-5f);
        for (size_t i = 1; i < even.size(); ++i) EXPECT_NEAR(even[i].x - even[i - 1].x, segment, 1e-3f) << i;
    }
}

TEST_F(ElasticRopeTest, ARopeWhoseEndsCoincideStaysFinite) {
    // With no span between the ends, normalizing their direction would divide by zero, and one NaN
    // could spread through the nodes over the steps.
    ElasticRopeController& rope = AddRope(0.f);
    Activate();
    rope.SetTensionTweenState(true);
    Step(20);
    EXPECT_TRUE(Finite(rope.SplinePoints()));
    EXPECT_EQ(rope.SplinePoints().size(), 40u);
}

TEST_F(ElasticRopeTest, ARopeWithoutItsEndsLogsAndStaysStill) {
    engine::CaptureLog log;
    ElasticRopeController& rope = AddRope(10.f);
    // Cleared before Activate(), so the rope starts without one of its ends.
    rope.LastDirection = nullptr;
    Activate();
    Step(3);
    EXPECT_TRUE(rope.SplinePoints().empty());
    rope.UpdateZPos(1);
    EXPECT_EQ(rope.CurrentZPos(), 4.f) << "the depth still works";
    EXPECT_TRUE(log->Contains("direction handles are missing"));
}

}  // namespace PuzzleTest
