#pragma once
// The visible body of a draggable hose: a short chain of inertial nodes between two end points, turned
// every frame into a smooth 40-point spline that the hose shader bends a unit tube along, with two 2D
// edge colliders along its sides. The pipes controller orders hoses in depth through UpdateZPos.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Vector4.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "puzzle/Hoses/ElasticRopeBezier.h"
#include "puzzle/Hoses/ElasticRopeNode.h"

namespace Sprocklet::Pipes {

class ElasticRopeController : public engine::content::SerializedComponent<ElasticRopeController> {
public:
    template <class T>
    using Ref = engine::scene::Ref<T>;
    using Vector4 = engine::Vector4;
    using Line = std::vector<Vector4>;

    int meshSegmentsCount = 150;
    Ref<engine::scene::Transform> FirstPoint;
    Ref<engine::scene::Transform> FirstDirection;
    Ref<engine::scene::Transform> LastPoint;
    Ref<engine::scene::Transform> LastDirection;
    int NodesCount = 8;
    float Mass = 1.f;
    float StepLength = 1.f;
    float InertiaCoeff = 0.8f;
    float largeRadius = 0.7f;
    float smallRadius = 0.5f;
    float realToAverageLerpCoeff = 0.8f;
    float blowLerpCoeff = 0.95f;
    bool isGasHose = false;
    float maxStartDirectionOffset = 2.5f;
    Ref<engine::physics2d::EdgeCollider2D> hoseColliderUpperBound;
    Ref<engine::physics2d::EdgeCollider2D> hoseColliderLowBound;
    float minStartDirection = 0.f;
    std::vector<ElasticRopeNode> nodes;
    int SplinePrecission = 40;
    Line preSplinePoints;
    Line orderedPreSplinePoints;
    std::optional<Bezier> bezier;
    std::shared_ptr<engine::render::Material> currentMaterial;
    int HoseShadowZOffsetID;
    int ConnectorShadowZOffsetID;
    static constexpr int HoseShadowZBaseOffset = 30;
    // The hose material of the template; the rope draws with its own copy.
    std::shared_ptr<engine::render::Material> material;
    bool DrawGizmos = true;

    const Line& SplinePoints() const { return splinePoints; }
    float SplineLength() const { return splineLength; }
    // The rope's own material instance, made on first use so views woken before the rope share it.
    const std::shared_ptr<engine::render::Material>& RopeMaterial();
    float CurrentZPos() const { return currentZPos; }
    void SetCurrentZPos(float value) { currentZPos = value; }
    // Called with CurrentZPos after each frame's flattening; only the first callback set is kept.
    void SetFreeConnectorPlacement(std::function<void(float)> placement) {
        if (!ConnectorPlacement) ConnectorPlacement = std::move(placement);
    }
    // The middle node (index count / 2) wobbles across the hose while enabled.
    void SetTensionTweenState(bool isEnabled);
    // The rope's depth: the hose at list index i is drawn at (i + 1) * 2 with shadow value i + 30.
    void UpdateZPos(int hoseIndex);

    // One physics step: end handles, pinned ends, node targets, inertia.
    void UpdateSelf();
    void ArrangeNodesBySpline();
    // One frame: the spline, the shader input and the side colliders.
    void UpdateSpline();

    // Equal-arc resampling with the same number of points; zero-length segments are skipped.
    static Line Uniform(const Line& line, float& oneSegLength);
    static Line LerpLines(const Line& raw, const Line& even, float t);

    ElasticRopeController();
    // Also copies the spline precision, shader ids and current depth, none of them registered.
    ElasticRopeController(const ElasticRopeController& other);

protected:
    void OnWake() override;
    void OnPhysicsStep() override;
    void OnUpdate() override;

private:
    void BuildNodes();
    void CheckMesh();
    void UpdateColliders();

    bool hasEnds = false;
    Line splinePoints;
    float currentZPos = 0.f;
    float splineLength = 0.f;
    std::function<void(float)> ConnectorPlacement;
    std::vector<engine::Vector2> upperPoints, lowerPoints;
};
ENGINE_DECLARE_TYPE(ElasticRopeController);

}  // namespace Sprocklet::Pipes
