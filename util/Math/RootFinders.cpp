/*
 * Finds roots in closed form, without iteration or stored state. The quartic solver builds a
 * resolvent cubic, takes the first root the cubic solver returns and uses it to split the quartic
 * into two quadratics.
 */
#include "util/Math/RootFinders.h"

#include <cmath>

#include "engine/core/math/Mathf.h"

std::vector<float> CubicFunction::Solutions(float a, float b, float c, float d) {
    const float B = b / a, C = c / a, D = d / a;
    const float Q = (B * B - 3.f * C) / 9.f;
    const float R = (2.f * B * B * B - 9.f * B * C + 27.f * D) / 54.f;
    const float Q3 = Q * Q * Q;
    const float thirdB = B / 3.f;
    if (Q3 > R * R) {
        // Q3 > R * R keeps Q positive and the acos argument inside -1 to 1. For x^3 - 6x^2 + 11x -
        // 6, R is 0 and Q is 1/3, so t is pi/6 and the roots come out as 1, 3, 2: smallest,
        // largest, middle.
        const float t = std::acos(R / std::sqrt(Q3)) / 3.f;
        const float m = -2.f * std::sqrt(Q);
        constexpr float third = 2.0943952f;  // 2 pi / 3
        return {m * std::cos(t) - thirdB, m * std::cos(t + third) - thirdB, m * std::cos(t - third) - thirdB};
    }
    const float s = engine::Mathf::Sign(R) * std::pow(std::fabs(R) + std::sqrt(R * R - Q3), 0.33333334f);
    // s is 0 when Q and R both are, a triple root, and the division would then be 0 / 0.
    const float u = s == 0.f ? 0.f : Q / -s;
    std::vector<float> roots{u - s - thirdB};
    if (s < 0.f && -s == u) roots.push_back(s - thirdB);
    return roots;
}

std::vector<float> QuadraticFunction::Solutions(float /*a*/, float b, float c, float d, float e) {
    const float P = b * b * b / 8.f - b * c / 2.f + d;
    if (P == 0.f) {
        const float w = std::sqrt(c * c - 4.f * e);
        const float outer = std::sqrt((w - c) / 2.f);
        const float inner = std::sqrt((-c - w) / 2.f);
        return {outer, -outer, inner, -inner};
    }
    const float y = CubicFunction::Solutions(1.f, -c, b * d - 4.f * e, -(d * d + (b * b - 4.f * c) * e)).front();
    const float g = -b / 2.f;
    const float h = b * b / 4.f - c;
    const float k = b * b / 2.f - c;
    // Roots 0, 1, 2, 4 give b = -7, c = 14, d = -8, e = 0: y is 2, r is 0.5, plus is 4 and minus
    // is 1, so the results are 4, 0, 2, 1.
    const float r = std::sqrt(h + y);
    const float plus = std::sqrt(k - y - 2.f * P / r);
    const float minus = std::sqrt(k - y + 2.f * P / r);
    return {(g + r + plus) / 2.f, (g + r - plus) / 2.f, (g - r + minus) / 2.f, (g - r - minus) / 2.f};
}
