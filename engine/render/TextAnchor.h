#pragma once
// Where text sits in its box (or around its point): nine anchors, rows from the top.
#include "engine/core/meta/TypeRegistry.h"

namespace engine::render {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
ENGINE_DECLARE_TYPE(TextAnchor);

}  // namespace engine::render
