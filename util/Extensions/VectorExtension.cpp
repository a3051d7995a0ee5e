/*
 * Component-wise comparison and clamping, where the 2D and 3D overloads share the same per-number
 * helpers.
 */
#include "util/Extensions/VectorExtension.h"

#include <cmath>

#include "util/Extensions/NumericExtension.h"

namespace {
// The comparison is strict: with an epsilon of 0 even equal values do not count as near, and a NaN
// on either side gives false.
bool Near(float a, float b, float epsilon) {
    return std::fabs(a - b) < epsilon;
}
float ClampPart(float v, float a, float b) {
    return NumericExtension::Clamp(v, a, b);
}
}  // namespace

bool VectorExtension::CompareTo(const Vector3& a, const Vector3& b, float epsilon) {
    return Near(a.x, b.x, epsilon) && Near(a.y, b.y, epsilon) && Near(a.z, b.z, epsilon);
}

bool VectorExtension::CompareTo(const Vector2& a, const Vector2& b, float epsilon) {
    return Near(a.x, b.x, epsilon) && Near(a.y, b.y, epsilon);
}

VectorExtension::Vector2 VectorExtension::Clamp(const Vector2& v, float a, float b) {
    return {ClampPart(v.x, a, b), ClampPart(v.y, a, b)};
}

VectorExtension::Vector3 VectorExtension::Clamp(const Vector3& v, float a, float b) {
    return {ClampPart(v.x, a, b), ClampPart(v.y, a, b), ClampPart(v.z, a, b)};
}
