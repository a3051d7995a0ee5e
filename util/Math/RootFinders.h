#pragma once
// Real roots of cubic equations and the four roots of monic quartics, in single precision.
// Scene component types kept only for their static operations.
#include <vector>

#include "engine/scene/Component.h"

class CubicFunction : public engine::scene::Component {
public:
    // The real roots of a x^3 + b x^2 + c x + d = 0: three (trigonometric form) or one, plus a
    // repeated root when it is exact.
    static std::vector<float> Solutions(float a, float b, float c, float d);
};

class QuadraticFunction : public engine::scene::Component {
public:
    // The four roots of x^4 + b x^3 + c x^2 + d x + e = 0 (a is not used); complex roots come
    // out as NaN.
    static std::vector<float> Solutions(float a, float b, float c, float d, float e);
};
