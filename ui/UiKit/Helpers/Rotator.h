#pragma once
// Turns its object at a constant speed (degrees per second, scaled time) about its own axes.
#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Vector3.h"

namespace Modules::UiKit {

class Rotator : public engine::content::SerializedComponent<Rotator> {
public:
    engine::Vector3 speed;

protected:
    void OnUpdate() override;
};

ENGINE_DECLARE_TYPE(Rotator);

}  // namespace Modules::UiKit
