#pragma once
// The game's hit-test provider: a 3D or 2D ray up to a maximum distance, every hit nearest first.
// Layer n casts on the mask 1 << n only; no layer casts on the engine's default cast layers.
#include "puzzle/Helpers/IHitTestProvider.h"

namespace HelperClasses {

class RayCastProvider : public Utils::IHitTestProvider {
public:
    explicit RayCastProvider(float maxDistance) : maxDistance(maxDistance) {}

    std::vector<Utils::HitTestResult> Cast(const engine::Vector3& position, const engine::Vector3& direction,
                                           std::optional<int> layer) override;
    std::vector<Utils::HitTestResult> Cast(const engine::Ray& ray, std::optional<int> layer) override;
    std::vector<Utils::Hit2DTestResult> Cast2D(const engine::Vector3& position, const engine::Vector3& direction,
                                               std::optional<int> layer) override;
    std::vector<Utils::Hit2DTestResult> Cast2D(const engine::Ray& ray, std::optional<int> layer) override;
    // The last ray is an editor drawing; nothing is drawn in the game.
    void DrawGizmos() override {}

    float maxDistance;
    // The last cast, kept for drawing.
    engine::Vector3 position;
    engine::Vector3 direction;
};

}  // namespace HelperClasses
