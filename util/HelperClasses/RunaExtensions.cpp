/*
 * Empties an object of its children; the component and transform overloads forward to the
 * scene-object one.
 */
#include "util/HelperClasses/RunaExtensions.h"

#include "engine/scene/Scene.h"

namespace Modules::General::HelperClasses {

void RunaExtensions::DestroyAllChildren(engine::scene::Component& component) {
    DestroyAllChildren(component.GetSceneObject());
}

void RunaExtensions::DestroyAllChildren(engine::scene::Transform& transform) {
    DestroyAllChildren(transform.GetSceneObject());
}

void RunaExtensions::DestroyAllChildren(engine::scene::SceneObject& node) {
    // Detaching shrinks the child list, so index 0 is the next child each time; destruction alone
    // is deferred and would leave the count unchanged.
    while (node.ChildCount() > 0) {
        engine::scene::SceneObject& child = node.Child(0);
        child.GetTransform().SetParent(nullptr);
        engine::scene::Destroy(&child);
    }
}

}  // namespace Modules::General::HelperClasses
