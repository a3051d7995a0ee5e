#pragma once
// One inertial node of a hose rope: pulled towards its target each physics step, with the tension
// wobble across the hose when it is on. Positions are relative to the rope object.
#include "engine/core/math/Vector3.h"

namespace Sprocklet::Pipes {

class ElasticRopeNode {
public:
    using Vector3 = engine::Vector3;

    ElasticRopeNode(const Vector3& initialPosition, float ownInertiaCoeff, const Vector3& basePosition);

    Vector3 Position;
    ElasticRopeNode* PrevNode = nullptr;
    ElasticRopeNode* NextNode = nullptr;
    // LastPoint minus FirstPoint (world), stored after every physics step.
    Vector3 HoseVector;

    bool shouldTween = false;
    Vector3 basePosition;
    Vector3 precalculatedPosition;
    float ownInertiaCoeff = 0.f;
    float currentAnimationTime = 0.f;
    Vector3 inertiaVec;

    void SetLinks(ElasticRopeNode* prev, ElasticRopeNode* next) {
        PrevNode = prev;
        NextNode = next;
    }
    void SetTargetPosition(const Vector3& target, bool shoudSetNow) {
        precalculatedPosition = target;
        if (shoudSetNow) Position = target;
    }
    // One physics step of `deltaTime` (the end nodes stay where they are pinned).
    void ApplyPrecalculations(float inertiaCoeff, float deltaTime);
};

}  // namespace Sprocklet::Pipes
