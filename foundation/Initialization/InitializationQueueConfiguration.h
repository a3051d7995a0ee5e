#pragma once
// An authored list of service classes to queue, each by its fully qualified name (with its module),
// with an optional template or data asset. A settings asset: Instance() is the content file
// "InitializationQueueConfiguration" at the top level, or an empty list when there is none.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "util/HelperClasses/ScriptableSingleton.h"

namespace Modules::General::InitializationQueue {

class InitializationQueueConfiguration : public HelperClasses::ScriptableSingleton<InitializationQueueConfiguration> {
public:
    struct ServiceBinding {
        std::string serviceClass;
        std::shared_ptr<engine::scene::SceneObject> serviceBlueprint;
        engine::ObjectPtr serviceAsset;
    };

    const std::vector<ServiceBinding>& ServiceBindings() const { return serviceBindings; }
    // The first binding naming the type, or null.
    const ServiceBinding* GetBinding(engine::TypeId serviceInterface) const;
    // Overwrites the type's binding, else appends one (nothing for an invalid type).
    void AddBinding(engine::TypeId serviceClass, std::shared_ptr<engine::scene::SceneObject> serviceBlueprint,
                    engine::ObjectPtr serviceAsset);
    void RemoveBinding(engine::TypeId serviceInterface);

    // "Full.Name, Module", or the full name alone for a type without a module.
    static std::string QualifiedName(engine::TypeId type);

    std::vector<ServiceBinding> serviceBindings;
};

ENGINE_DECLARE_TYPE(InitializationQueueConfiguration);
ENGINE_DECLARE_TYPE(InitializationQueueConfiguration::ServiceBinding);

}  // namespace Modules::General::InitializationQueue
