/*
 * Implements the object tree: an object owns its children and components, and parent_ is a plain
 * pointer back up. Slot 0 of components_ holds the transform, and transform_ points at it. Whether
 * an object is active or in the scene is worked out by walking up to the root, not stored. Changes
 * that need callbacks are passed to the current Runtime, if there is one.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine::scene {

ENGINE_REGISTER_TYPE(SceneObject) {
    r.Name("engine.scene.SceneObject");
}

SceneObject::SceneObject(std::string name) : SceneObject(std::move(name), std::make_unique<Transform>()) {}

// Sets object_ directly because Attach refuses transforms. The transform must be the first entry:
// the runtime's lifecycle loops start at index 1 to skip it.
SceneObject::SceneObject(std::string name, std::unique_ptr<Transform> transform) : name_(std::move(name)) {
    transform->object_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Children first, so that a child's components never outlive this object's transform.
    children_.clear();
    components_.clear();
}

SceneObject& SceneObject::Create(std::string name) {
    return Runtime::Current().CreateObject(std::move(name));
}

// inScene_ is not set here, so a detached tree reads as inactive and its components are not woken
// until the runtime adopts its root.
std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = CreateDetached(std::move(name));
    SceneObject& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    // Called once the child is linked, so the transform sees the new parent.
    ref.transform_->OnParentChanged();
    return ref;
}

// Every object up to the root must be switched on, and the root must be in the scene. In A/B/C
// with B switched off, C reads inactive although its own flag is on.
bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
        if (!o->parent_) return o->inScene_;
    }
    return false;
}

bool SceneObject::IsInScene() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->inScene_;
}

// Also true when only an ancestor is going away, since the whole subtree goes with it.
bool SceneObject::IsDestroying() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->destroying_ || o->tearing_) return true;
    return false;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    const bool now = ActiveInHierarchy();
    // Under an inactive parent the flag changes but the state in the hierarchy does not, so no
    // callbacks run. They follow later, when the parent is activated.
    if (was == now || tearing_) return;
    if (Runtime* rt = Runtime::TryCurrent()) now ? rt->ActivateTree(*this) : rt->DeactivateTree(*this);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A scene object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    if (layer_ != layer) Transform::NoteChange();
    layer_ = layer;
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

SceneObject& SceneObject::Child(size_t index) const {
    if (index >= children_.size()) throw ArgumentOutOfRangeException("index", "Transform child out of bounds");
    return *children_[index];
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

// Empty segments are skipped, so "A//B/" means the same as "A/B", and an empty path returns this
// object. At each level only the first child with the name is followed, without trying a later one
// of the same name. Inactive children are found too.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == name) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (const auto& c : components_) out.push_back(c.get());
    return out;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

// The checks come before any change, so a refused component leaves the object as it was.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    if (!component) throw ArgumentNullException("component");
    if (component->object_) throw InvalidOperationException("The component already belongs to an object.");
    if (dynamic_cast<Transform*>(component.get()))
        throw InvalidOperationException(
            "An object has exactly one transform; use UseTransform<T>() to change its kind.");
    Component& ref = *component;
    ref.object_ = this;
    components_.push_back(std::move(component));
    // On an active object this runs OnWake and OnEnable before Attach returns. Without a runtime
    // the component is only stored.
    if (Runtime* rt = Runtime::TryCurrent()) rt->OnAttached(ref);
}

Transform& SceneObject::UseTransform(std::unique_ptr<Transform> transform) {
    if (!transform) throw ArgumentNullException("transform");
    Transform& ref = *transform;
    ReplaceTransform(std::move(transform));
    return ref;
}

// Expects a non-null transform; UseTransform checks that. The pose is copied while the old
// transform is still in place, then slot 0 and transform_ change together.
void SceneObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    transform->CopyPoseFrom(*transform_);
    transform->object_ = this;
    std::unique_ptr<Component> old = std::exchange(components_[0], std::move(transform));
    transform_ = static_cast<Transform*>(components_[0].get());
    old->Invalidate();
    // Hands the old transform to the graveyard so that pointers held further up the call stack
    // stay readable. Without a runtime it is freed on return.
    if (Runtime* rt = Runtime::TryCurrent()) rt->Bury(std::move(old));
    transform_->OnParentChanged();
}

}  // namespace engine::scene
