#pragma once
// The background gradient shader of the table: pass 0 colours each point of the screen from up to
// six colour keys ("_GradientColors", "_GradientTimes", "_GradientColorsSize"), by one of five
// keywords; pass 1 draws "_MainTex" (the baked gradient). Its quad is given in clip space.
//   HORIZONTAL_GRADIENT: t = u. VERTICAL_GRADIENT: t = v.
//   RADIAL_FIT_GRADIENT: t = distance from "_GradientOrigin" in uv, 1 at the corners of a centred origin.
//   RADIAL_ASPECT_WIDTH_GRADIENT / RADIAL_ASPECT_HEIGHT_GRADIENT: a round gradient, 1 at half the
//   screen's width (height) from the origin, using "_ScreenRatioHeightDividedByWidth" ("...WidthDividedByHeight").
//   "_InvertDirection" >= 0.5 turns t into 1 - t. Past the last key the last colour holds.
#include <cstdint>
#include <vector>

#include "engine/core/math/Color.h"

namespace engine::render {
class Material;
}

namespace engine::render::backend::GradientShader {

inline constexpr const char* Name = "Tevik/GradientBackground";

// The colour of the gradient at texture coordinate (u, v), v up.
Color Evaluate(const Material& material, float u, float v);
// A width x height picture of the gradient, top row first (RGBA bytes).
std::vector<uint8_t> Fill(const Material& material, int width, int height);

}  // namespace engine::render::backend::GradientShader
