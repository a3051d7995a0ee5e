/*
 * Gives the 4D vector its checked indexing, lengths, motion and text, forwarding most of the work
 * to the shared templates in VectorDetail.h. All four components count alike, w included.
 */
#include "engine/core/math/Vector4.h"

#include <cmath>
#include <ostream>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/VectorDetail.h"

namespace engine {

float& Vector4::operator[](int index) {
    detail::CheckComponentIndex(index, 4, "Vector4");
    // Pointers rather than copies, so the returned reference writes into this vector and lives as
    // long as it does.
    float* components[] = {&x, &y, &z, &w};
    return *components[index];
}

float Vector4::operator[](int index) const {
    detail::CheckComponentIndex(index, 4, "Vector4");
    // Copies are enough here because the result is returned by value.
    const float components[] = {x, y, z, w};
    return components[index];
}

float Vector4::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector4 Vector4::Normalized() const {
    return detail::NormalizedVector(*this);
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    return detail::MoveTowardsVector(current, target, maxDistanceDelta);
}

Vector4 Vector4::Project(const Vector4& v, const Vector4& onNormal) {
    return detail::ProjectVector(v, onNormal);
}

std::string Vector4::ToString() const {
    return detail::FormatComponents({x, y, z, w});
}

std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    // Streams four decimals, while ToString() keeps the default two.
    return os << detail::FormatComponents({v.x, v.y, v.z, v.w}, 4);
}

}  // namespace engine
