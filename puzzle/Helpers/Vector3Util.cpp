/*
 * Compares squared lengths, so a vector already in range is returned untouched without a square
 * root.
 */
#include "puzzle/Helpers/Vector3Util.h"

#include <cmath>

namespace Utils {

engine::Vector3 Vector3Util::ClampMagnitude(const engine::Vector3& v, float min, float max) {
    // Doubles hold squares that would overflow a float, such as 1e20 squared.
    const double sqr = static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y + static_cast<double>(v.z) * v.z;
    if (sqr == 0.0) return v;
    const auto scaled = [&](double length) {
        const double k = length / std::sqrt(sqr);
        return engine::Vector3(static_cast<float>(v.x * k), static_cast<float>(v.y * k), static_cast<float>(v.z * k));
    };
    // For (3, 4, 0) and max 2.5 the factor is 0.5, giving (1.5, 2, 0).
    if (sqr > static_cast<double>(max) * max) return scaled(max);
    if (sqr < static_cast<double>(min) * min) return scaled(min);
    return v;
}

}  // namespace Utils
