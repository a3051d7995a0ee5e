/*
 * Samples a Bezier curve as weighted sums of its control points. The constructor fills a table of
 * Bernstein weights, one row per control point and one column per sample, and GetSpline then only
 * multiplies and adds, which keeps sampling cheap when it is repeated each frame.
 */
#include "puzzle/Hoses/ElasticRopeBezier.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/Exceptions.h"

namespace Sprocklet::Pipes {

using engine::Vector4;

Bezier::Bezier(int pointsCount, int precission)
    : pointsCount(std::max(pointsCount, 1)), precission(std::max(precission, 1)) {
    // Needs the clamped counts: they size the table.
    PrepareMullers();
}

// A float holds factorials up to 34!, which limits the curve to 35 control points.
float Bezier::Factorial(int n) {
    float result = 1.f;
    for (int i = 2; i <= n; ++i) result *= static_cast<float>(i);
    return result;
}

void Bezier::PrepareMullers() {
    const int degree = pointsCount - 1;
    mullers.assign(static_cast<size_t>(pointsCount) * precission, 0.f);
    for (int i = 0; i < precission; ++i) {
        const float t = precission > 1 ? static_cast<float>(i) / static_cast<float>(precission - 1) : 0.f;
        for (int k = 0; k < pointsCount; ++k) {
            const float binomial = Factorial(degree) / (Factorial(k) * Factorial(degree - k));
            // pow(0, 0) is 1, so the first and last samples fall exactly on the end nodes. With
            // three points, t = 0.5 gives weights 0.25, 0.5 and 0.25.
            mullers[static_cast<size_t>(k) * precission + i] =
                binomial * std::pow(t, static_cast<float>(k)) * std::pow(1.f - t, static_cast<float>(degree - k));
        }
    }
}

std::vector<Vector4> Bezier::GetSpline(const std::vector<Vector4>& nodes) const {
    std::vector<Vector4> out;
    GetSpline(nodes, out);
    return out;
}

void Bezier::GetSpline(const std::vector<Vector4>& nodes, std::vector<Vector4>& out) const {
    if (static_cast<int>(nodes.size()) != pointsCount) throw engine::Exception("Wrong points count!");
    // The buffer is zeroed before the nodes are read, so `out` must not be the same vector as
    // `nodes`.
    out.assign(static_cast<size_t>(precission), Vector4::Zero());
    for (int k = 0; k < pointsCount; ++k) {
        const Vector4& node = nodes[static_cast<size_t>(k)];
        const float* weights = &mullers[static_cast<size_t>(k) * precission];
        for (int i = 0; i < precission; ++i) out[static_cast<size_t>(i)] += node * weights[i];
    }
}

}  // namespace Sprocklet::Pipes
