#pragma once
// Hit tests along a ray on a physics layer (or on the default cast layers without one), every hit
// returned nearest first; never a null list.
#include <optional>
#include <vector>

#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector3.h"
#include "puzzle/Helpers/HitTestResult.h"

namespace Utils {

class IHitTestProvider {
public:
    virtual ~IHitTestProvider() = default;
    virtual std::vector<HitTestResult> Cast(const engine::Vector3& position, const engine::Vector3& direction,
                                            std::optional<int> layer) = 0;
    virtual std::vector<HitTestResult> Cast(const engine::Ray& ray, std::optional<int> layer) = 0;
    // The 2D world, with the x and y of position and direction.
    virtual std::vector<Hit2DTestResult> Cast2D(const engine::Vector3& position, const engine::Vector3& direction,
                                                std::optional<int> layer) = 0;
    virtual std::vector<Hit2DTestResult> Cast2D(const engine::Ray& ray, std::optional<int> layer) = 0;
    virtual void DrawGizmos() = 0;
};

}  // namespace Utils
