#pragma once
// Removes every child of an object: each is detached first, so the deferred destruction never
// sees it again among the children.
namespace engine::scene {
class Component;
class SceneObject;
class Transform;
}  // namespace engine::scene

namespace Modules::General::HelperClasses {

class RunaExtensions {
public:
    static void DestroyAllChildren(engine::scene::Component& component);
    static void DestroyAllChildren(engine::scene::Transform& transform);
    static void DestroyAllChildren(engine::scene::SceneObject& node);
};

}  // namespace Modules::General::HelperClasses
