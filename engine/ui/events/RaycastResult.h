#pragma once
// One thing under the pointer: the object hit and what orders it
// against the other hits (sorting layer, sorting order, hierarchy depth, distance).
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine::ui {

struct RaycastResult {
    Ref<scene::SceneObject> gameObject;
    float distance = 0.f;
    int sortingLayer = 0;  // the layer's value (its place in the layer table)
    int sortingOrder = 0;
    int depth = 0;           // hierarchy order within its canvas: later draws on top
    bool isGraphic = false;  // UI graphics rank above world objects
    Vector3 worldPosition;
    Vector2 screenPosition;

    bool IsValid() const { return gameObject.IsAlive(); }
};

// Whether a ranks before (above) b.
bool RaycastComparer(const RaycastResult& a, const RaycastResult& b);

}  // namespace engine::ui
