#pragma once
// Points of linear, quadratic and cubic Bezier curves in 3D, and arrays of points along them.
// The end point is always the second argument, pivots follow it, t comes last. The arrays sample
// t = (i + 1) / count: the start itself is left out and the last entry is the end.
#include <vector>

#include "engine/core/math/Vector3.h"

namespace Modules::General::HelperClasses {

class Bezier {
public:
    using Vector3 = engine::Vector3;

    static Vector3 GetLinearPoint(const Vector3& start, const Vector3& end, float t);
    static Vector3 GetQuadraticPoint(const Vector3& start, const Vector3& end, const Vector3& pivot, float t);
    static Vector3 GetCubicPoint(const Vector3& start, const Vector3& end, const Vector3& pivot1, const Vector3& pivot2,
                                 float t);

    static std::vector<Vector3> GetLinearCurve(const Vector3& start, const Vector3& end, int pointsCount);
    // The pivot sits off the chord's midpoint, perpendicular to it in the xy plane (z 0), at
    // curviness times half the chord; a zero curviness gives the straight line. Start and end
    // must differ in x or y.
    static std::vector<Vector3> GetQuadraticCurve(const Vector3& start, const Vector3& end, float curviness,
                                                  int pointsCount);
    static std::vector<Vector3> GetQuadraticCurve(const Vector3& start, const Vector3& end, const Vector3& pivot,
                                                  int pointsCount);
    // Falls back to the quadratic curve when the two pivots coincide.
    static std::vector<Vector3> GetCubicCurve(const Vector3& start, const Vector3& end, const Vector3& pivot1,
                                              const Vector3& pivot2, int points);
};

}  // namespace Modules::General::HelperClasses
