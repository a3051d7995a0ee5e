#pragma once
// The container's fixed message texts and the recognition of the read-only collection shapes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"

namespace Modules::Trellon::Ioc {

struct ServiceProviderUtilities {
    static constexpr std::string_view CannotAddServiceExceptionMessage =
        "Unable to add a new service of type '{0}'. The service container already contains a service with the same "
        "type.";
    static constexpr std::string_view CannotOverrideExclusiveBindingExceptionMessage =
        "Unable to make a binding between a service of type '{0}' and a service abstraction of type '{1}' because "
        "the abstraction is already reserved by another service and marked as exclusive.";
    static constexpr std::string_view CannotApplyExclusiveBindingExceptionMessage =
        "Unable to make an exclusive binding between a service of type '{0}' and a service abstraction of type "
        "'{1}' because the abstraction is already reserved by other services.";
    static constexpr std::string_view InvalidServiceAbstractionTypeExceptionMessage =
        "A service of type '{0}' cannot be resolved by type '{1}'. Ensure the service of type '{0}' inherits all "
        "required abstractions.";
    static constexpr std::string_view InvalidServiceImplementationTypeExceptionMessage =
        "A service type '{0}' is not assignable from service implementation type '{1}'.";
    static constexpr std::string_view TypeCannotBeActivatedExceptionMessage =
        "Cannot instantiate implementation type '{0}'.";
    static constexpr std::string_view CannotResolveServiceExceptionMessage =
        "Unable to resolve service for type '{0}' that required to activate another service of type '{1}'.";
    static constexpr std::string_view CircularDependencyExceptionMessageFormat =
        "A circular dependency was detected for the service of type '{0}'.";
    static constexpr std::string_view NoConstructorMatchExceptionMessage =
        "A suitable constructor for type '{0}' could not be located. Ensure the type is concrete and services are "
        "registered for all parameters of a public constructor.";
    static constexpr std::string_view AmbiguousConstructorExceptionMessage =
        "Unable to activate type '{0}'. The following constructors are ambiguous:";
    static constexpr std::string_view UnableToActivateTypeExceptionMessage =
        "No constructor for type '{0}' can be instantiated using services from the service container and default "
        "values.";
    static constexpr std::string_view MissingServiceExceptionMessage = "There is no service of type '{0}'.";

    // Replaces "{0}" and "{1}" in a message.
    static std::string Format(std::string_view message, std::string_view arg0, std::string_view arg1 = {});

    // True for the read-only list, read-only collection and enumerable of one element type.
    static bool IsServiceCollectionType(engine::TypeId type) { return CollectionElementType(type).IsValid(); }
    // The element type of a read-only collection shape; invalid for any other type.
    static engine::TypeId CollectionElementType(engine::TypeId type);
    // The read-only list type whose elements are `elementType`, as the untyped list lookups ask for it;
    // invalid when no such list type is known to the registry.
    static engine::TypeId ServiceListType(engine::TypeId elementType);
    // A collection of the shape `collectionType` holding the items in order.
    static engine::ObjectPtr CreateCollection(engine::TypeId collectionType,
                                              const std::vector<engine::ObjectPtr>& items);
    static bool IsAssignable(engine::TypeId from, engine::TypeId to) {
        return engine::TypeRegistry::IsAssignable(from, to);
    }
};

}  // namespace Modules::Trellon::Ioc
