/*
 * Gathers fixed colours as compile-time constants, one for each thing drawn, so a colour can be
 * changed in one place.
 */
#pragma once
// The authoring tools' drawing colours.
#include "engine/core/math/Color.h"

namespace Sprocklet::HelperClasses {

// Several entries share plain yellow or red but stay separate constants, so changing one leaves
// the others alone. Those entries cannot be told apart by colour when drawn together.
struct GizmosColors {
    static constexpr engine::Color LevelBounds{0.72f, 0.05f, 1.f, 1.f};
    static constexpr engine::Color GrinderBoxCast = engine::Color::Yellow();
    static constexpr engine::Color GrindableTipToSection{1.f, 0.47f, 0.f, 1.f};
    static constexpr engine::Color GrindableSafeZone = engine::Color::Red();
    static constexpr engine::Color CannonShotLine = engine::Color::Red();
    static constexpr engine::Color CannonShotPoint = engine::Color::Yellow();
    static constexpr engine::Color CannonAngleBarSector{0.13f, 0.65f, 0.65f, 1.f};
    static constexpr engine::Color BossAimZone = engine::Color::Yellow();
    static constexpr engine::Color TrophyRendererBounds = engine::Color::Yellow();
    static constexpr engine::Color FunFairTouchCameraMoveBounds = engine::Color::Yellow();
};

}  // namespace Sprocklet::HelperClasses
