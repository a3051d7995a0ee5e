/*
 * Simulates a hose as a chain of nodes and turns that chain into the curve it is drawn and touched
 * by. Physics steps aim the nodes at targets derived from the end transforms and apply inertia;
 * frames read the node positions, even out their spacing, sample the Bezier curve and pass the
 * points to the material and both edge colliders. The two loops feed each other, since the length
 * of the last spline sets how far the direction handles reach in the next step. OnWake must build
 * the chain, sampler and mesh first, and without all four end transforms the rope stays still.
 */
#include "puzzle/Hoses/ElasticRopeController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "puzzle/Hoses/HoseConnector.h"
#include "puzzle/Hoses/TubeMesh.h"
#include "util/Curves/Bezier.h"

namespace Sprocklet::Pipes {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// With w at 0, distances between these points depend on x, y and z alone.
Vector4 ToVector4(const Vector3& v) {
    return {v.x, v.y, v.z, 0.f};
}

float PolylineLength(const ElasticRopeController::Line& line) {
    float length = 0.f;
    for (size_t i = 1; i < line.size(); ++i) length += Vector4::Distance(line[i - 1], line[i]);
    return length;
}

Vector3 WithZ(Vector3 v, float z) {
    v.z = z;
    return v;
}

}  // namespace

ElasticRopeController::ElasticRopeController()
    : HoseShadowZOffsetID(engine::render::ShaderProperty::PropertyToID("_ShadowRangeZ")),
      ConnectorShadowZOffsetID(engine::render::ShaderProperty::PropertyToID("_OutlineRange_Z")) {}

// A copy starts as authored: the chain, the mesh and the colliders are made when it wakes.
ElasticRopeController::ElasticRopeController(const ElasticRopeController& other)
    : SerializedComponent(other),
      meshSegmentsCount(other.meshSegmentsCount),
      FirstPoint(other.FirstPoint),
      FirstDirection(other.FirstDirection),
      LastPoint(other.LastPoint),
      LastDirection(other.LastDirection),
      NodesCount(other.NodesCount),
      Mass(other.Mass),
      StepLength(other.StepLength),
      InertiaCoeff(other.InertiaCoeff),
      largeRadius(other.largeRadius),
      smallRadius(other.smallRadius),
      realToAverageLerpCoeff(other.realToAverageLerpCoeff),
      blowLerpCoeff(other.blowLerpCoeff),
      isGasHose(other.isGasHose),
      maxStartDirectionOffset(other.maxStartDirectionOffset),
      SplinePrecission(other.SplinePrecission),
      HoseShadowZOffsetID(other.HoseShadowZOffsetID),
      ConnectorShadowZOffsetID(other.ConnectorShadowZOffsetID),
      material(other.material),
      DrawGizmos(other.DrawGizmos),
      currentZPos(other.currentZPos) {}

void ElasticRopeController::OnWake() {
    // ArrangeNodesBySpline addresses nodes 1, 2, n - 3 and n - 2, which takes at least four nodes.
    if (NodesCount < 4) {
        engine::Log::Error("ElasticRopeController '" + GetSceneObject().Name() + "': " + std::to_string(NodesCount) +
                           " nodes; a rope needs at least 4");
        NodesCount = 4;
    }
    if (SplinePrecission < 2) SplinePrecission = 2;
    // Decided once, at waking. UpdateSelf tests the four refs again, which covers an end that goes
    // away later.
    hasEnds = FirstPoint && FirstDirection && LastPoint && LastDirection;
    if (!hasEnds)
        engine::Log::Error("ElasticRopeController '" + GetSceneObject().Name() +
                           "': its end points or direction handles are missing; the rope stays still");
    BuildNodes();
    // The sampler must be made for exactly as many points as BuildNodes created, otherwise
    // GetSpline throws. A later change of NodesCount has no effect on either.
    bezier.emplace(NodesCount, SplinePrecission);
    CheckMesh();
    hoseColliderUpperBound = &GetSceneObject().AddComponent<engine::physics2d::EdgeCollider2D>();
    hoseColliderLowBound = &GetSceneObject().AddComponent<engine::physics2d::EdgeCollider2D>();
    // The authored distance of the first handle becomes the shortest reach of both handles in
    // UpdateSelf.
    minStartDirection = FirstDirection ? FirstDirection->LocalPosition().Magnitude() : 0.f;
}

void ElasticRopeController::BuildNodes() {
    const Vector3 origin = GetTransform().Position();
    const Vector3 first = FirstPoint ? FirstPoint->Position() : origin;
    const Vector3 last = LastPoint ? LastPoint->Position() : origin;
    nodes.clear();
    nodes.reserve(static_cast<size_t>(NodesCount));
    for (int i = 0; i < NodesCount; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(NodesCount - 1);
        // Positions are stored relative to the rope's origin. The second argument rises from 0 at
        // the ends towards 1 in the middle: with 8 nodes it is 0, 0.53, 0.76, 0.93 and then the
        // same values mirrored.
        nodes.emplace_back(first + (last - first) * t - origin, std::sqrt(2.f * std::min(t, 1.f - t)), origin);
    }
    // The links are pointers into the vector, so they are set only after the last node is in.
    // Adding or removing nodes later could leave them dangling; rebuild the chain instead.
    for (size_t i = 0; i < nodes.size(); ++i)
        nodes[i].SetLinks(i > 0 ? &nodes[i - 1] : nullptr, i + 1 < nodes.size() ? &nodes[i + 1] : nullptr);
}

void ElasticRopeController::CheckMesh() {
    auto mesh = TubeMesh::CreateMesh(meshSegmentsCount, largeRadius, smallRadius);
    // The shader moves the vertices: a box this large keeps the bent tube from being culled.
    mesh->SetBounds(engine::Bounds(mesh->Bounds().center, Vector3(10.f, 10.f, 10.f)));
    GetSceneObject().AddComponent<engine::render::MeshFilter>().SetMesh(std::move(mesh));
    GetSceneObject().AddComponent<engine::render::MeshRenderer>().SetMaterial(RopeMaterial());
}

const std::shared_ptr<engine::render::Material>& ElasticRopeController::RopeMaterial() {
    if (currentMaterial) return currentMaterial;
    if (material) {
        // A copy of the template, because UpdateSpline writes this rope's own points into it; with
        // a shared material, hoses would overwrite one another's shape.
        currentMaterial = std::make_shared<engine::render::Material>(*material);
    } else {
        engine::Log::Error("ElasticRopeController '" + GetSceneObject().Name() +
                           "' has no material; it draws with an empty one");
        currentMaterial = std::make_shared<engine::render::Material>("Hose");
    }
    return currentMaterial;
}

void ElasticRopeController::OnPhysicsStep() {
    UpdateSelf();
}

void ElasticRopeController::OnUpdate() {
    UpdateSpline();
}

void ElasticRopeController::UpdateSelf() {
    if (!hasEnds || !FirstPoint || !FirstDirection || !LastPoint || !LastDirection) return;
    // The chain keeps the depth of its first node: end targets take x and y from the transforms
    // but z from here, so moving a hose forward for dragging does not pull the chain along in z.
    // front() is valid because hasEnds is only set in OnWake, which goes on to build the nodes.
    const float z0 = nodes.front().Position.z;
    // No spline exists before the first frame, so until then the handles stay as authored.
    if (!splinePoints.empty()) {
        const float half = PolylineLength(splinePoints) * 0.5f;
        // Half the spline length, held between the two limits. With a minimum of 1 and a maximum
        // of 2.5, a length of 3 gives 1.5, a length of 10 gives 2.5 and a length of 1 gives 1. If
        // the minimum is above the maximum, the minimum wins.
        const float handle =
            std::max(minStartDirection, std::min(maxStartDirectionOffset, std::max(half, minStartDirection)));
        for (engine::scene::Transform* direction : {FirstDirection.Get(), LastDirection.Get()})
            direction->SetLocalPosition(WithZ(direction->LocalPosition(), z0).Normalized() * handle);
    }
    const Vector3 origin = GetTransform().Position();
    // The end targets come before ArrangeNodesBySpline, which builds the neighbouring targets from
    // the positions of the end nodes.
    nodes.front().SetTargetPosition(WithZ(FirstPoint->Position() - origin, z0), true);
    nodes.back().SetTargetPosition(WithZ(LastPoint->Position() - origin, z0), true);
    ArrangeNodesBySpline();
    const Vector3 hoseVector = LastPoint->Position() - FirstPoint->Position();
    const float deltaTime = engine::Time::DeltaTime();
    // A separate pass after the targets are set, so no node is advanced while others still wait
    // for this step's target.
    for (ElasticRopeNode& node : nodes) {
        node.ApplyPrecalculations(InertiaCoeff, deltaTime);
        node.HoseVector = hoseVector;
    }
}

void ElasticRopeController::ArrangeNodesBySpline() {
    const int n = static_cast<int>(nodes.size());
    if (n < 4 || !FirstPoint || !FirstDirection || !LastPoint || !LastDirection) return;
    auto P = [this](int k) -> Vector3 { return nodes[static_cast<size_t>(k)].Position; };
    auto node = [this](int k) -> ElasticRopeNode& { return nodes[static_cast<size_t>(k)]; };
    const Vector3 first = FirstPoint->Position(), last = LastPoint->Position();
    // A quarter of the distance between the ends: 4 apart gives 1, 10 apart is capped at 1.2. The
    // lower limit keeps the handles from shrinking to nothing when the ends meet.
    const float d = std::clamp(Vector3::Distance(first, last) * 0.25f, 0.001f, 1.2f);
    const Vector3 handleF = (FirstDirection->Position() - first).Normalized() * d;
    const Vector3 handleL = (LastDirection->Position() - last).Normalized() * d;

    node(1).SetTargetPosition(P(0) + handleF, true);
    node(n - 2).SetTargetPosition(P(n - 1) + handleL, true);
    // Read after nodes 1 and n - 2 have been given their targets; the two angles below are
    // measured against this chord.
    const Vector3 v = P(n - 2) - P(1);
    // Angles are taken about the z axis, from each handle to the chord; the last end looks back
    // along it, hence -v. The next nodes turn by only part of the angle, which rounds the bend: at
    // 60 degrees node 2 turns by 30 and node n - 3 by 18.
    const float aF = Vector3::SignedAngle(handleF, v, Vector3::Forward());
    const float aL = Vector3::SignedAngle(handleL, -v, Vector3::Forward());
    node(2).SetTargetPosition(P(1) + engine::Quaternion::AngleAxis(aF * 0.5f, Vector3::Forward()) * handleF, true);
    node(n - 3).SetTargetPosition(P(n - 2) + engine::Quaternion::AngleAxis(aL * 0.3f, Vector3::Forward()) * handleL,
                                  true);
    // Below seven nodes nothing lies between node 2 and node n - 3, so the whole chain already has
    // its targets.
    if (n < 7) return;

    const float D = Vector3::Distance(P(2), P(n - 3));
    const Vector3 c1 = P(2) + (P(2) - P(1)) * D * 0.5f;
    const Vector3 c2 = P(n - 4) + (P(n - 3) - P(n - 2)) * D * 0.25f;
    const int count = n - 4;
    // Curve point i at t = i / (count - 1); the inner nodes take points 1 .. count - 2 as targets.
    for (int i = 1; i <= count - 2; ++i) {
        // With 8 nodes count is 4, so nodes 3 and 4 aim at t = 1/3 and 2/3. Nodes 2 and 5 are the
        // ends of this curve and keep the targets set above.
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        node(2 + i).SetTargetPosition(Modules::General::HelperClasses::Bezier::GetCubicPoint(P(2), P(n - 3), c1, c2, t),
                                      false);
    }
}

// Walks along the line in steps of the average segment length, with j the current segment and f
// the fraction of it already used. Points at 0, 1 and 4 have an average of 2: the first step uses
// up the segment of length 1, then goes a third into the one of length 3, giving 0, 2 and 4.
ElasticRopeController::Line ElasticRopeController::Uniform(const Line& line, float& oneSegLength) {
    oneSegLength = 0.f;
    const size_t count = line.size();
    // With fewer than three points there is no inner point to move; the line comes back unchanged
    // and oneSegLength stays 0.
    if (count < 3) return line;
    std::vector<float> s(count - 1);
    for (size_t k = 0; k + 1 < count; ++k) {
        s[k] = Vector4::Distance(line[k], line[k + 1]);
        oneSegLength += s[k];
    }
    oneSegLength /= static_cast<float>(count - 1);

    Line out;
    out.reserve(count);
    out.push_back(line.front());
    size_t j = 0;
    float f = 0.f;
    for (size_t point = 1; point + 1 < count; ++point) {
        float a = oneSegLength;
        for (;;) {
            // Skipping these also keeps the division by s[j] below from dividing by zero. If all
            // points coincide, the inner ones are taken from the end of the line.
            while (j < s.size() && s[j] <= 0.f) {  // a zero-length segment holds no arc
                ++j;
                f = 0.f;
            }
            if (j >= s.size()) {  // rounding ran past the line: the rest sits at its end
                out.push_back(line.back());
                break;
            }
            const float rest = (1.f - f) * s[j];
            if (a > rest) {
                a -= rest;
                ++j;
                f = 0.f;
                continue;
            }
            f += a / s[j];
            out.push_back(Vector4::LerpUnclamped(line[j], line[j + 1], f));
            break;
        }
    }
    out.push_back(line.back());
    return out;
}

// t = 0 keeps the raw points and t = 1 the even ones; at 0.8 a raw 1 and an even 2 give 1.8.
// `even` needs at least as many points as `raw`, which Uniform ensures by keeping the count.
ElasticRopeController::Line ElasticRopeController::LerpLines(const Line& raw, const Line& even, float t) {
    Line out(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) out[i] = raw[i] + (even[i] - raw[i]) * t;
    return out;
}

void ElasticRopeController::UpdateSpline() {
    if (!hasEnds || !bezier) return;
    preSplinePoints.resize(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) preSplinePoints[i] = ToVector4(nodes[i].Position);
    float oneSegLength = 0.f;
    orderedPreSplinePoints = LerpLines(preSplinePoints, Uniform(preSplinePoints, oneSegLength), realToAverageLerpCoeff);
    bezier->GetSpline(orderedPreSplinePoints, splinePoints);
    // Measured before the points are flattened, so differences in depth between the nodes still
    // count towards the length.
    splineLength = PolylineLength(splinePoints);
    // A gas hose keeps the depth of its nodes and never calls the placement callback.
    if (!isGasHose) {
        for (Vector4& p : splinePoints) p.z = currentZPos;
        if (ConnectorPlacement) ConnectorPlacement(currentZPos);
    }
    if (currentMaterial) {
        currentMaterial->SetInt("_StepsCount", static_cast<int>(splinePoints.size()));
        // The share grows with length up to 50: a spline of 10 gives 0.2, and 50 or more gives 1.
        currentMaterial->SetFloat("_VisiblePart", std::clamp(splineLength / 50.f, 0.f, 1.f));
        currentMaterial->SetVectorArray("_Positions", splinePoints);
    }
    UpdateColliders();
}

void ElasticRopeController::UpdateColliders() {
    const size_t count = splinePoints.size();
    upperPoints.assign(count, Vector2::Zero());
    lowerPoints.assign(count, Vector2::Zero());
    for (size_t i = 1; i < count; ++i) {
        const Vector4& p = splinePoints[i];
        const Vector4 u = (p - splinePoints[i - 1]).Normalized();
        // The direction of travel turned by a quarter circle and scaled to 0.6 gives the side
        // offset. Heading along +x at (2, 0), the upper point is (2, 0.6) and the lower (2, -0.6).
        // The 0.6 is fixed and does not follow largeRadius.
        upperPoints[i] = Vector2(p.x - u.y * 0.6f, p.y + u.x * 0.6f);
        lowerPoints[i] = Vector2(p.x + u.y * 0.6f, p.y - u.x * 0.6f);
    }
    if (auto* upper = hoseColliderUpperBound.Get()) upper->SetPoints(upperPoints);
    if (auto* lower = hoseColliderLowBound.Get()) lower->SetPoints(lowerPoints);
}

void ElasticRopeController::SetTensionTweenState(bool isEnabled) {
    // Before waking there is no chain, so the request is dropped, not remembered.
    if (nodes.empty()) return;
    nodes[static_cast<size_t>(std::floor(static_cast<float>(nodes.size()) * 0.5f))].shouldTween = isEnabled;
}

void ElasticRopeController::UpdateZPos(int hoseIndex) {
    // The first hose gets depth 2 and shadow value 30, the fourth 8 and 33. The depth shows at the
    // next UpdateSpline and replaces the 0 that dragging sets.
    currentZPos = static_cast<float>((hoseIndex + 1) * 2);
    const float shadow = static_cast<float>(hoseIndex + HoseShadowZBaseOffset);
    if (currentMaterial) currentMaterial->SetFloat(HoseShadowZOffsetID, shadow);
    if (auto* connector = GetComponentInChildren<HoseConnector>(true))
        if (auto* renderer = connector->GetComponentInChildren<engine::render::Renderer>(true))
            if (auto connectorMaterial = renderer->GetMaterial())
                connectorMaterial->SetFloat(ConnectorShadowZOffsetID, shadow);
}

// The nodes, sampler, colliders and minStartDirection are public but not registered, because
// OnWake makes them afresh from the fields listed here.
ENGINE_REGISTER_TYPE(ElasticRopeController) {
    using C = ElasticRopeController;
    r.Name("Sprocklet.Pipes.ElasticRopeController").Base<engine::scene::Component>();
    r.Field("meshSegmentsCount", &C::meshSegmentsCount)
        .Field("FirstPoint", &C::FirstPoint)
        .Field("FirstDirection", &C::FirstDirection)
        .Field("LastPoint", &C::LastPoint)
        .Field("LastDirection", &C::LastDirection)
        .Field("NodesCount", &C::NodesCount)
        .Field("Mass", &C::Mass)
        .Field("StepLength", &C::StepLength)
        .Field("InertiaCoeff", &C::InertiaCoeff)
        .Field("largeRadius", &C::largeRadius)
        .Field("smallRadius", &C::smallRadius)
        .Field("realToAverageLerpCoeff", &C::realToAverageLerpCoeff)
        .Field("blowLerpCoeff", &C::blowLerpCoeff)
        .Field("isGasHose", &C::isGasHose)
        .Field("maxStartDirectionOffset", &C::maxStartDirectionOffset)
        .Field("DrawGizmos", &C::DrawGizmos)
        .Field("material", &C::material);
}

}  // namespace Sprocklet::Pipes
