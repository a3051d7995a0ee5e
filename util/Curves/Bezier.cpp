/*
 * Evaluates Bezier curves and samples them into point lists. The curve builders wrap a point
 * formula in a lambda and hand it to one shared sampler. Degenerate input drops to a simpler
 * curve: zero curviness to a line, coinciding pivots from cubic to quadratic.
 */
#include "util/Curves/Bezier.h"

#include <cmath>
#include <limits>

namespace Modules::General::HelperClasses {

namespace {

template <class PointAt>
std::vector<engine::Vector3> Sample(int count, const PointAt& pointAt) {
    std::vector<engine::Vector3> points;
    // Must precede the cast below, where a negative count would become a huge size.
    if (count <= 0) return points;
    points.reserve(static_cast<size_t>(count));
    // A count of 4 gives t = 0.25, 0.5, 0.75 and 1. Dividing afresh each time makes the last t
    // exactly 1, with no accumulated rounding.
    for (int i = 0; i < count; ++i) points.push_back(pointAt(static_cast<float>(i + 1) / static_cast<float>(count)));
    return points;
}

}  // namespace

engine::Vector3 Bezier::GetLinearPoint(const Vector3& start, const Vector3& end, float t) {
    return start + (end - start) * t;
}

engine::Vector3 Bezier::GetQuadraticPoint(const Vector3& start, const Vector3& end, const Vector3& pivot, float t) {
    const float u = 1.f - t;
    return start * (u * u) + pivot * (2.f * u * t) + end * (t * t);
}

engine::Vector3 Bezier::GetCubicPoint(const Vector3& start, const Vector3& end, const Vector3& pivot1,
                                      const Vector3& pivot2, float t) {
    const float u = 1.f - t;
    return start * (u * u * u) + pivot1 * (3.f * u * u * t) + pivot2 * (3.f * u * t * t) + end * (t * t * t);
}

std::vector<engine::Vector3> Bezier::GetLinearCurve(const Vector3& start, const Vector3& end, int pointsCount) {
    return Sample(pointsCount, [&](float t) { return GetLinearPoint(start, end, t); });
}

std::vector<engine::Vector3> Bezier::GetQuadraticCurve(const Vector3& start, const Vector3& end, float curviness,
                                                       int pointsCount) {
    // Only zero lies below the smallest positive float, so even a tiny curviness takes the pivot
    // path.
    if (std::fabs(curviness) < std::numeric_limits<float>::denorm_min()) return GetLinearCurve(start, end, pointsCount);
    const float mx = (start.x + end.x) * 0.5f;
    const float my = (start.y + end.y) * 0.5f;
    const float ex = mx - end.x;
    const float ey = my - end.y;
    const float h = Vector3::Distance(start, end) * 0.5f * curviness;
    const float l = std::sqrt(ex * ex + ey * ey);
    // From (0,0) to (4,0) with curviness 1, h and l are both 2 and the pivot is (2,-2). A negative
    // curviness puts it on the other side, at (2,2).
    const Vector3 pivot{mx - ey * h / l, my + ex * h / l, 0.f};
    return GetQuadraticCurve(start, end, pivot, pointsCount);
}

std::vector<engine::Vector3> Bezier::GetQuadraticCurve(const Vector3& start, const Vector3& end, const Vector3& pivot,
                                                       int pointsCount) {
    return Sample(pointsCount, [&](float t) { return GetQuadraticPoint(start, end, pivot, t); });
}

std::vector<engine::Vector3> Bezier::GetCubicCurve(const Vector3& start, const Vector3& end, const Vector3& pivot1,
                                                   const Vector3& pivot2, int points) {
    // The limit is on the squared distance, so pivots closer than about 1e-5 count as one. At t =
    // 0.5 that pivot then weighs 0.5, where the cubic would give the pair 0.75.
    if ((pivot1 - pivot2).SqrMagnitude() < 1e-10f) return GetQuadraticCurve(start, end, pivot1, points);
    return Sample(points, [&](float t) { return GetCubicPoint(start, end, pivot1, pivot2, t); });
}

}  // namespace Modules::General::HelperClasses
