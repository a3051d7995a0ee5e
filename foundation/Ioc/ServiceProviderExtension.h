#pragma once
// Typed lookups on any service provider.
#include <memory>

#include "engine/core/base/Exceptions.h"
#include "foundation/Ioc/IServiceContainer.h"
#include "foundation/Ioc/ServiceProviderUtilities.h"

namespace Modules::Trellon::Ioc {

// The read-only list of the services bound to T, as lookups and constructor parameters take it.
template <class T>
using ServiceList = engine::ReadOnlyList<std::shared_ptr<T>>;

// The service as a T; nothing when none is found or the object found is not a T.
template <class T>
std::shared_ptr<T> GetService(IServiceProvider& serviceProvider) {
    return serviceProvider.GetService(engine::TypeOf<T>()).template As<T>();
}

inline engine::ObjectPtr GetRequiredService(IServiceProvider& serviceProvider, engine::TypeId serviceType) {
    engine::ObjectPtr service = serviceProvider.GetService(serviceType);
    if (!service)
        throw engine::InvalidOperationException(ServiceProviderUtilities::Format(
            ServiceProviderUtilities::MissingServiceExceptionMessage, serviceType.DisplayName()));
    return service;
}

template <class T>
std::shared_ptr<T> GetRequiredService(IServiceProvider& serviceProvider) {
    auto service = GetService<T>(serviceProvider);
    if (!service)
        throw engine::InvalidOperationException(ServiceProviderUtilities::Format(
            ServiceProviderUtilities::MissingServiceExceptionMessage, engine::TypeOf<T>().DisplayName()));
    return service;
}

// Every service bound to T, first bound first; nothing (not an empty list) when none is.
template <class T>
std::shared_ptr<ServiceList<T>> GetServices(IServiceProvider& serviceProvider) {
    return GetService<ServiceList<T>>(serviceProvider);
}

// The untyped forms: the read-only list of `serviceType`, or nothing.
inline engine::ObjectPtr GetServices(IServiceProvider& serviceProvider, engine::TypeId serviceType) {
    const engine::TypeId listType = ServiceProviderUtilities::ServiceListType(serviceType);
    return listType ? serviceProvider.GetService(listType) : engine::ObjectPtr();
}

// Raises MissingServiceExceptionMessage with the element type's display name when none is bound.
inline engine::ObjectPtr GetRequiredServices(IServiceProvider& serviceProvider, engine::TypeId serviceType) {
    engine::ObjectPtr services = GetServices(serviceProvider, serviceType);
    if (!services)
        throw engine::InvalidOperationException(ServiceProviderUtilities::Format(
            ServiceProviderUtilities::MissingServiceExceptionMessage, serviceType.DisplayName()));
    return services;
}

template <class T>
std::shared_ptr<ServiceList<T>> GetRequiredServices(IServiceProvider& serviceProvider) {
    auto services = GetServices<T>(serviceProvider);
    if (!services)
        throw engine::InvalidOperationException(ServiceProviderUtilities::Format(
            ServiceProviderUtilities::MissingServiceExceptionMessage, engine::TypeOf<T>().DisplayName()));
    return services;
}

}  // namespace Modules::Trellon::Ioc
