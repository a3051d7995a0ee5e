/*
 * Delivers one animation event to the components of an object by looking up its function name in
 * the type registry. Send collects handles first, then resolves, matches and invokes them one by
 * one, with ArgumentFor choosing the event parameter each method takes.
 */
#include "engine/anim/AnimationEvents.h"

#include <memory>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine::anim {

namespace {
Any ArgumentFor(const MethodInfo& method, const AnimationEvent& event) {
    switch (method.argument) {
        case MethodArgument::String:
            return event.stringParameter;
        case MethodArgument::Int:
            return Any(event.intParameter);
        case MethodArgument::Float:
            return Any(event.floatParameter);
        case MethodArgument::Object:
            // The method gets its own copy of the event, so changing it leaves the clip's event
            // alone.
            return ObjectPtr::From(std::make_shared<AnimationEvent>(event));
        case MethodArgument::None:
            break;
    }
    return {};
}
}  // namespace

int AnimationEvents::Send(scene::SceneObject& object, const AnimationEvent& event) {
    if (event.functionName.empty()) return 0;
    // A receiver may destroy or add components: walk a snapshot of handles.
    std::vector<Ref<scene::Component>> receivers;
    for (scene::Component* c : object.Components()) receivers.emplace_back(c);
    int called = 0;
    for (const auto& ref : receivers) {
        scene::Component* c = ref.Get();
        // An earlier receiver may have destroyed this component.
        if (!c) continue;
        const TypeId type = TypeRegistry::FindByNative(typeid(*c));
        if (!type) continue;
        const MethodInfo* method = type.Info().FindMethod(event.functionName);
        if (!method) continue;
        // dynamic_cast to void* gives the address of the whole object, which Upcast then adjusts
        // to the base that declares the method.
        void* self = TypeRegistry::Upcast(dynamic_cast<void*>(c), type, method->declaringType);
        if (!self) continue;
        // Counted before the call, so a receiver that throws is not reported as missing.
        ++called;
        try {
            method->Invoke(self, ArgumentFor(*method, event));
        } catch (const std::exception& e) {
            Log::Error("Animation event '" + event.functionName + "' failed on '" + object.Name() + "': " + e.what());
        }
    }
    if (called == 0)
        Log::Error("AnimationEvent '" + event.functionName + "' on object '" + object.Name() + "' has no receiver.");
    return called;
}

}  // namespace engine::anim
