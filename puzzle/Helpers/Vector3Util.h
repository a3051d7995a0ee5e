#pragma once
// A vector's length kept within [min, max], its direction unchanged.
#include "engine/core/math/Vector3.h"

namespace Utils {

class Vector3Util {
public:
    // The zero vector comes back as it is (it has no direction to scale).
    static engine::Vector3 ClampMagnitude(const engine::Vector3& v, float min, float max);
};

}  // namespace Utils
