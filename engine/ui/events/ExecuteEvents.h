#pragma once
// Calls a handler interface on an object's live components. The handlers are collected first and
// each is called only if it is still alive and enabled when its turn comes, so a handler that
// destroys its object (or the whole screen) or adds components mid-call never breaks the dispatch.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine::ui {

class ExecuteEvents {
public:
    template <class H>
    using Function = void (H::*)(PointerEventData&);

    // Whether the object has a live component implementing H.
    template <class H>
    static bool CanHandle(const scene::SceneObject& object) {
        for (scene::Component* c : object.Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
        return false;
    }

    // The object itself or its nearest ancestor that can handle H; null for none.
    template <class H>
    static scene::SceneObject* GetEventHandler(scene::SceneObject* object) {
        for (scene::SceneObject* o = object; o; o = o->Parent())
            if (o->ActiveInHierarchy() && CanHandle<H>(*o)) return o;
        return nullptr;
    }

    // Calls `fn` on every live H of the object; true when one was called.
    template <class H>
    static bool Execute(scene::SceneObject* object, PointerEventData& data, Function<H> fn) {
        if (!object || object->IsDestroying() || !object->ActiveInHierarchy()) return false;
        std::vector<Ref<scene::Component>> targets;
        for (scene::Component* c : object->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) targets.emplace_back(c);
        bool called = false;
        for (const auto& ref : targets) {
            scene::Component* c = ref.Get();
            if (!c || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
            (dynamic_cast<H*>(c)->*fn)(data);
            called = true;
        }
        return called;
    }
    template <class H>
    static bool Execute(const Ref<scene::SceneObject>& object, PointerEventData& data, Function<H> fn) {
        return Execute<H>(object.Get(), data, fn);
    }

    // Executes on the nearest handler at or above `root`; answers that object (null for none).
    template <class H>
    static scene::SceneObject* ExecuteHierarchy(scene::SceneObject* root, PointerEventData& data, Function<H> fn) {
        scene::SceneObject* handler = GetEventHandler<H>(root);
        if (!handler) return nullptr;
        Ref<scene::SceneObject> keep(handler);
        Execute<H>(handler, data, fn);
        return keep.Get();
    }
};

}  // namespace engine::ui
