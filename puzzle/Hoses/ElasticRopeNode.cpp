/*
 * Moves one rope node like a damped spring: the gap to its target feeds a velocity that carries
 * over between steps.
 */
#include "puzzle/Hoses/ElasticRopeNode.h"

#include <cmath>

namespace Sprocklet::Pipes {

ElasticRopeNode::ElasticRopeNode(const Vector3& initialPosition, float ownInertiaCoeff, const Vector3& basePosition)
    : Position(initialPosition),
      basePosition(basePosition),
      precalculatedPosition(initialPosition),
      ownInertiaCoeff(ownInertiaCoeff) {}

void ElasticRopeNode::ApplyPrecalculations(float inertiaCoeff, float deltaTime) {
    if (!PrevNode || !NextNode) return;
    // From rest, a gap of 1 moves the node 0.15 in the first step; damping follows the move, so it
    // affects the next step.
    inertiaVec += (precalculatedPosition - Position) * 0.15f;
    Position += inertiaVec;
    inertiaVec *= inertiaCoeff;
    if (shouldTween) {
        const float c = std::cos(currentAnimationTime * 8.f * 3.14f) * 0.02f;
        Position.x -= HoseVector.y * c;
        Position.y += HoseVector.x * c;
        currentAnimationTime += deltaTime;
    } else {
        currentAnimationTime = 0.f;
    }
}

}  // namespace Sprocklet::Pipes
