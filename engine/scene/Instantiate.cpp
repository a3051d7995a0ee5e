/*
 * Copies an object tree in fixed stages: CopyTree duplicates objects and components while
 * recording original-to-copy pairs in a Remapper, Build then remaps references and prepares the
 * components, Place hooks the root under a parent or into the scene, and Activate wakes it. The
 * Clone overloads differ in whether they set a pose between placing and activating, and in whether
 * they return the object or one of its components.
 */
#include "engine/scene/Instantiate.h"

#include <typeinfo>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Remapper.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine::scene {
namespace {
const char* kNullOriginal = "The Object you want to instantiate is null.";

// A function-local static is built on first use, so hooks can be added even during static
// initialisation.
std::vector<Instantiator::RemapHook>& RemapHooks() {
    static std::vector<Instantiator::RemapHook> hooks;
    return hooks;
}
}  // namespace

void Instantiator::AddRemapHook(RemapHook hook) {
    RemapHooks().push_back(std::move(hook));
}
void Instantiator::ClearRemapHooks() {
    RemapHooks().clear();
}

std::unique_ptr<SceneObject> Instantiator::CopyTree(const SceneObject& o, Remapper& map,
                                                    std::vector<Component*>& copies) {
    // The transform keeps its kind (a rect transform stays one) and its local pose.
    std::unique_ptr<Transform> transform;
    // A failed or wrongly typed copy leaves the pointer null, and the fallback below builds a
    // plain Transform from the original's base part. An object therefore never goes without a
    // transform.
    try {
        auto c = o.transform_->CloneComponent();
        if (c && typeid(*c) == typeid(*o.transform_)) transform.reset(static_cast<Transform*>(c.release()));
    } catch (const std::exception&) {
    }
    if (!transform) {
        Log::Error("The transform of '" + o.name_ + "' could not be copied; the copy has a plain one.");
        transform = std::make_unique<Transform>(*o.transform_);
    }
    std::unique_ptr<SceneObject> copy(new SceneObject(o.name_, std::move(transform)));
    copy->activeSelf_ = o.activeSelf_;
    copy->layer_ = o.layer_;
    map.Add(&o, copy.get());
    map.Add(o.transform_, copy->transform_);
    // Starts at 1 because the transform, copied above, holds the first place.
    for (size_t i = 1; i < o.components_.size(); ++i) {
        const Component& original = *o.components_[i];
        std::unique_ptr<Component> c;
        try {
            c = original.CloneComponent();
        } catch (const std::exception& e) {
            Log::Error("Instantiate skipped a component of '" + o.name_ + "': " + e.what());
            continue;
        }
        // An inherited CloneComponent may return a base class. The exact type must match, since
        // the Instantiate templates cast the counterpart to the original's type unchecked.
        if (!c || typeid(*c) != typeid(original)) {
            Log::Error("Instantiate skipped a component of '" + o.name_ + "': " + TypeName(typeid(original)) +
                       " copied itself as another type (derive it from Cloneable<T>).");
            continue;
        }
        // Set before anything else uses the copy: Build's error message calls Name(), which goes
        // through the object.
        c->object_ = copy.get();
        map.Add(&original, c.get());
        copies.push_back(c.get());
        copy->components_.push_back(std::move(c));
    }
    // Depth first, so copies lists an object's components before those of its children.
    for (const auto& child : o.children_) {
        auto childCopy = CopyTree(*child, map, copies);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

SceneObject& Instantiator::Place(std::unique_ptr<SceneObject> copy, Transform* parent) {
    // Taken before the pointer is moved away; the object itself stays at the same address.
    SceneObject& ref = *copy;
    if (parent) {
        SceneObject& p = parent->GetSceneObject();
        // Throwing here destroys the whole copy, which this function still owns and which has not
        // woken.
        if (p.tearing_) throw InvalidOperationException("Cannot instantiate under an object that is being destroyed.");
        copy->parent_ = &p;
        p.children_.push_back(std::move(copy));
    } else {
        Runtime::Current().AdoptRoot(std::move(copy));
    }
    ref.transform_->OnParentChanged();
    return ref;
}

// Leaves the tree placed but not awake, so that callers can still set its pose. The caller
// supplies the map and can look up counterparts in it afterwards.
SceneObject& Instantiator::Build(const SceneObject* original, Transform* parent, Remapper& map) {
    if (!original || !original->IsAlive()) throw ArgumentException(kNullOriginal, "original");
    size_t count = 0;
    SceneObject::VisitFrom(*original, true, [&](const SceneObject& o) {
        // One entry for the object plus one per component, transform included: a root with a
        // transform and two components gives 4, a child with only a transform adds 2, so 6. For
        // copies, which omits transforms, this is an upper bound.
        count += 1 + o.components_.size();
        return false;
    });
    map.Reserve(count);
    std::vector<Component*> copies;
    copies.reserve(count);
    auto copy = CopyTree(*original, map, copies);
    copy->name_ += kCloneSuffix;
    // Runs only once the whole tree exists, because a field may refer to an object copied later.
    // An exception ends the remapping of that one component, including its remaining hooks; the
    // others carry on.
    for (Component* c : copies) {
        try {
            c->RemapReferences(map);
            for (const auto& hook : RemapHooks()) hook(*c, map);
        } catch (const std::exception& e) {
            Log::Error("Exception in " + TypeName(typeid(*c)) + ".RemapReferences on '" + c->Name() + "': " + e.what());
        }
    }
    if (Runtime* rt = Runtime::TryCurrent())
        for (Component* c : copies) rt->Prepare(*c);
    return Place(std::move(copy), parent);
}

void Instantiator::Activate(SceneObject& placed) {
    if (Runtime* rt = Runtime::TryCurrent()) rt->ActivateTree(placed);
}

SceneObject& Instantiator::Clone(const SceneObject* original, Transform* parent) {
    Remapper map;
    SceneObject& placed = Build(original, parent, map);
    Activate(placed);
    return placed;
}

SceneObject& Instantiator::Clone(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
    Remapper map;
    SceneObject& placed = Build(original, parent, map);
    // Set before activation, so that OnWake and OnEnable already see the final pose.
    placed.GetTransform().SetPositionAndRotation(position, rotation);
    Activate(placed);
    return placed;
}

// Copies the component's whole object and finds the component's copy through the map. Position and
// rotation are passed together or both null, so testing position covers both.
Component& Instantiator::CloneComponent(const Component* original, Transform* parent, const Vector3* position,
                                        const Quaternion* rotation) {
    if (!original || !original->IsAlive()) throw ArgumentException(kNullOriginal, "original");
    Remapper map;
    SceneObject& placed = Build(&original->GetSceneObject(), parent, map);
    if (position) placed.GetTransform().SetPositionAndRotation(*position, *rotation);
    // Held as a Ref because waking runs component code that may destroy the copy; the second test
    // below catches that. The first fails when CopyTree skipped the component.
    Ref<Component> copy(static_cast<Component*>(map.Counterpart(original)));
    if (!copy) throw InvalidOperationException("The component could not be copied with its object.");
    Activate(placed);
    if (!copy) throw MissingReferenceException("The copied component was destroyed while it woke.");
    return *copy;
}

Component& Instantiator::Clone(const Component* original, Transform* parent) {
    return CloneComponent(original, parent, nullptr, nullptr);
}

Component& Instantiator::Clone(const Component* original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    return CloneComponent(original, parent, &position, &rotation);
}

}  // namespace engine::scene
