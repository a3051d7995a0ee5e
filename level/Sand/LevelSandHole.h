#pragma once
// A hole pre-dug by the level designer in its parent sand block, at its own position.
#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Color.h"

class LevelSandHole : public engine::content::SerializedComponent<LevelSandHole> {
public:
    float radius = 0.f;
    engine::Color gizmoColor = engine::Color::Black();

    float Radius() const { return radius; }
};
ENGINE_DECLARE_TYPE(LevelSandHole);
