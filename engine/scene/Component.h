#pragma once
// Component: behaviour attached to a SceneObject. Override the callbacks you need; the frame
// loop calls only the ones a type overrides. Lifecycle: OnWake once when the object is first
// active, OnEnable/OnDisable as it becomes live or not, OnFirstFrame once before the first
// OnUpdate, OnDestroy once if it woke. Copying for Instantiate goes through CloneComponent
// (AddComponent<T> and Cloneable<T> provide it; Cloneable<T> copies the registered fields of a type
// without a copy constructor) and RemapReferences for fields holding Refs.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/PhysicsEvents.h"
#include "engine/scene/Ref.h"

namespace engine::scene {

class SceneObject;
class Transform;
class Remapper;
class Routine;
class RoutineHandle;

class Component : public Object {
public:
    ~Component() override;

    SceneObject& GetSceneObject() const { return *object_; }
    Transform& GetTransform() const;
    // The object's name.
    const std::string& Name() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, woken and on an object active in the hierarchy: the callbacks run.
    bool IsActiveAndEnabled() const { return live_; }
    // Destroy was called on it or its object; it lives until the end-of-frame sweep.
    bool IsDestroying() const;
    bool HasWoken() const { return woken_; }
    bool HasStarted() const { return started_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Frame-stepped routines hosted by this component; the first step runs inside the call.
    // They stop when this component is destroyed or its object deactivated (not when disabled).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    // Callbacks.
    virtual void OnWake() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerBegin(physics3d::Collider& /*other*/) {}
    virtual void OnTriggerEnd(physics3d::Collider& /*other*/) {}
    virtual void OnTriggerBegin2D(physics2d::Collider2D& /*other*/) {}
    virtual void OnTriggerEnd2D(physics2d::Collider2D& /*other*/) {}
    virtual void OnCollisionBegin2D(const Collision2D& /*collision*/) {}
    virtual void OnRectTransformDimensionsChange() {}

    // A copy of this component (same dynamic type, fields copied, no object yet). The default
    // uses the copy constructor recorded by AddComponent<T>; Cloneable<T> overrides it.
    virtual std::unique_ptr<Component> CloneComponent() const;
    // After a subtree is cloned: point Ref/pointer fields that target the original subtree at
    // the clone's counterparts (remapper.Remap(field) for each such field).
    virtual void RemapReferences(Remapper& /*remapper*/) {}

    using CloneFunction = std::unique_ptr<Component> (*)(const Component&);
    // Records how to copy this component (AddComponent<T> does it; loaders creating by type name too).
    void SetCloneFunction(CloneFunction fn) { cloneFn_ = fn; }

protected:
    Component() = default;
    // A copy keeps `enabled` and how to copy; everything else is fresh.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

private:
    friend class Runtime;
    friend class SceneObject;
    friend class RoutineRunner;
    friend class Instantiator;
    friend class Transform;

    SceneObject* object_ = nullptr;
    CloneFunction cloneFn_ = nullptr;
    uint32_t overrides_ = 0;  // CallbackBit mask, filled when attached
    bool enabled_ = true;
    bool woken_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool firstFramePending_ = false;
    bool destroying_ = false;
    bool destroyCalled_ = false;
    bool tearing_ = false;  // inside its destroy; no more wake/enable
    int order_ = 0;         // execution order of its type
    uint64_t liveSeq_ = 0;  // when it last became live: ties in execution order
};

// Gives a component type a CloneComponent for the most derived type:
//   class Pipe : public Cloneable<Pipe> { ... };  class Valve : public Cloneable<Valve, Pipe> { ... };
// A type whose copy constructor is deleted is cloned from its registration: made with its
// parameterless constructor, then given `enabled` and every registered field (bases' too), so a
// field is declared once, as a member and in the registration. A type that must carry more (run-time
// state, copies of owned data) writes its copy constructor, which is used instead.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> CloneComponent() const override {
        const auto& self = static_cast<const Derived&>(*this);
        if constexpr (std::is_copy_constructible_v<Derived>) {
            return std::make_unique<Derived>(self);
        } else {
            static_assert(engine::detail::adl::HasOwnRegistration<Derived>,
                          "a component cloned from its registered fields needs a registration of its own");
            auto clone = std::make_unique<Derived>();
            TypeRegistry::CopyFields(TypeOf<Derived>(), &self, clone.get());
            // Qualified: a component type may declare a SetEnabled of its own.
            clone->Component::SetEnabled(self.Component::IsEnabled());
            return clone;
        }
    }
};

namespace detail {
template <class T>
std::unique_ptr<Component> CopyAs(const Component& c) {
    return std::make_unique<T>(static_cast<const T&>(c));
}
// Records T's copy constructor as the component's way to copy itself, when T has one.
template <class T>
void RecordCopy(T& component) {
    if constexpr (std::is_copy_constructible_v<T>) component.SetCloneFunction(&CopyAs<T>);
}
}  // namespace detail

}  // namespace engine::scene

#include "engine/scene/ComponentFactory.h"
#include "engine/scene/SceneObject.h"
