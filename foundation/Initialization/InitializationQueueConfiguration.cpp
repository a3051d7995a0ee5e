/*
 * Edits and searches the list of service bindings, with the type's qualified name as the key.
 * Types are turned into text by QualifiedName and compared exactly, and AddBinding and
 * RemoveBinding both find their entry through GetBinding. If the authored list holds the same name
 * twice, the first one is used.
 */
#include "foundation/Initialization/InitializationQueueConfiguration.h"

#include <algorithm>

namespace Modules::General::InitializationQueue {

std::string InitializationQueueConfiguration::QualifiedName(engine::TypeId type) {
    const engine::TypeInfo& info = type.Info();
    return info.Module().empty() ? info.FullName() : info.FullName() + ", " + info.Module();
}

const InitializationQueueConfiguration::ServiceBinding* InitializationQueueConfiguration::GetBinding(
    engine::TypeId serviceInterface) const {
    if (!serviceInterface.IsValid()) return nullptr;
    const std::string name = QualifiedName(serviceInterface);
    auto it = std::find_if(serviceBindings.begin(), serviceBindings.end(),
                           [&](const ServiceBinding& b) { return b.serviceClass == name; });
    return it == serviceBindings.end() ? nullptr : &*it;
}

void InitializationQueueConfiguration::AddBinding(engine::TypeId serviceClass,
                                                  std::shared_ptr<engine::scene::SceneObject> serviceBlueprint,
                                                  engine::ObjectPtr serviceAsset) {
    if (!serviceClass.IsValid()) return;
    // The cast is sound because this method is not const and the elements belong to this object.
    // Both references are replaced, so passing null clears the earlier template or asset.
    if (auto* existing = const_cast<ServiceBinding*>(GetBinding(serviceClass))) {
        existing->serviceBlueprint = std::move(serviceBlueprint);
        existing->serviceAsset = std::move(serviceAsset);
        return;
    }
    serviceBindings.push_back({QualifiedName(serviceClass), std::move(serviceBlueprint), std::move(serviceAsset)});
}

void InitializationQueueConfiguration::RemoveBinding(engine::TypeId serviceInterface) {
    // The pointer lies inside the vector, so its distance from data() is its index: the third
    // binding gives 2. Only this one is erased; a later duplicate stays.
    if (const ServiceBinding* found = GetBinding(serviceInterface))
        serviceBindings.erase(serviceBindings.begin() + (found - serviceBindings.data()));
}

ENGINE_REGISTER_TYPE(InitializationQueueConfiguration::ServiceBinding) {
    using B = InitializationQueueConfiguration::ServiceBinding;
    r.Name("Modules.General.InitializationQueue.InitializationQueueConfiguration+ServiceBinding")
        .Field("serviceClass", &B::serviceClass)
        .Field("serviceBlueprint", &B::serviceBlueprint)
        .Field("serviceAsset", &B::serviceAsset);
}

ENGINE_REGISTER_TYPE(InitializationQueueConfiguration) {
    r.Name("Modules.General.InitializationQueue.InitializationQueueConfiguration")
        .Field("serviceBindings", &InitializationQueueConfiguration::serviceBindings);
}

}  // namespace Modules::General::InitializationQueue
