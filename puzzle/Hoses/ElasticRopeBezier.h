#pragma once
// The rope's spline sampler: the Bezier curve of degree pointsCount - 1 over a whole control line,
// sampled at `precission` parameters from Bernstein weights computed once.
#include <vector>

#include "engine/core/math/Vector4.h"

namespace Sprocklet::Pipes {

class Bezier {
public:
    Bezier(int pointsCount, int precission);

    // `precission` points; throws InvalidOperationException "Wrong points count!" for a line that does
    // not have pointsCount points.
    std::vector<engine::Vector4> GetSpline(const std::vector<engine::Vector4>& nodes) const;
    // The same into a caller's buffer (resized to `precission`).
    void GetSpline(const std::vector<engine::Vector4>& nodes, std::vector<engine::Vector4>& out) const;

    int PointsCount() const { return pointsCount; }
    int Precission() const { return precission; }
    // The weight of control point k at sample i.
    float Muller(int k, int i) const { return mullers[static_cast<size_t>(k) * precission + i]; }

    static float Factorial(int n);

private:
    void PrepareMullers();

    int pointsCount;
    int precission;
    std::vector<float> mullers;  // [pointsCount][precission]
};

}  // namespace Sprocklet::Pipes
