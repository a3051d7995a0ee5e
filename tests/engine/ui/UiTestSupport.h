#pragma once
// A test world with a set screen, and UI objects with rect transforms.
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ScreenWorld.h"

namespace engine::ui::testing {

using UiWorld = render::testing::ScreenWorld;

inline RectTransform& MakeRect(scene::SceneObject& object) {
    return object.UseTransform<RectTransform>();
}
inline RectTransform& MakeRoot(const std::string& name) {
    return MakeRect(scene::SceneObject::Create(name));
}
inline RectTransform& MakeChild(RectTransform& parent, const std::string& name) {
    return MakeRect(parent.GetSceneObject().CreateChild(name));
}

}  // namespace engine::ui::testing
