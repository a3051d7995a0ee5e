#pragma once
// Strings of light bulbs whose halos (objects named "..._halo", any case) pulse in a running wave:
// ordered left to right in the controller's own frame, each halo starts a quarter of the 1.6 s pulse
// ahead of the one before it.
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Modules::UiKit::Builder {

class LightBulbsController : public engine::content::SerializedComponent<LightBulbsController> {
public:
    static constexpr float PulseScale = 1.6f;
    static constexpr float HalfPulse = 0.8f;

    const std::vector<engine::Ref<engine::scene::Transform>>& BulbHalos() const { return bulbHalos; }

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<engine::scene::Transform>> bulbHalos;
};
ENGINE_DECLARE_TYPE(LightBulbsController);

}  // namespace Modules::UiKit::Builder
