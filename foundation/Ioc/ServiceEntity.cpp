/*
 * Holds the container's own copy of a registered service and the rules for grouping services under
 * one abstraction. An entity copies a descriptor's values, answers questions about its bindings,
 * and can be compared with a descriptor when a service is removed. A collection stores nothing, a
 * single entity in serviceEntity, or two and more in serviceEntities, never both fields at once.
 * The engine calls CheckAndAdd, which applies the exclusivity rules before Add builds the new
 * collection, and Remove, which returns to the single form when one entity is left.
 */
#include "foundation/Ioc/ServiceEntity.h"

#include <algorithm>

#include "engine/core/base/Exceptions.h"
#include "foundation/Ioc/ServiceProviderUtilities.h"

namespace Modules::Trellon::Ioc {

using Messages = ServiceProviderUtilities;

ServiceEntity::ServiceEntity(const IServiceDescriptor& descriptor)
    : Lifetime(descriptor.Lifetime()),
      Bindings(descriptor.Bindings()),
      ImplementationType(descriptor.ImplementationType()),
      ImplementationInstance(descriptor.ImplementationInstance()),
      ImplementationFactory(descriptor.ImplementationFactory()) {}

bool ServiceEntity::ContainsServiceAbstraction(engine::TypeId type) const {
    ServiceBinding binding;
    return TryGetServiceAbstraction(type, binding);
}

// The last match wins, so if a descriptor binds IA first with None and then with Exclusive, the
// result is Exclusive. This agrees with AddService, where the last update for a repeated type
// overwrites the earlier one. Without a match, binding is left unchanged.
bool ServiceEntity::TryGetServiceAbstraction(engine::TypeId type, ServiceBinding& binding) const {
    for (auto it = Bindings.rbegin(); it != Bindings.rend(); ++it) {
        if (it->type == type) {
            binding = *it;
            return true;
        }
    }
    return false;
}

ServiceBinding ServiceEntity::GetServiceAbstraction(engine::TypeId type) const {
    ServiceBinding binding;
    if (!TryGetServiceAbstraction(type, binding))
        throw engine::InvalidCastException(Messages::Format(Messages::InvalidServiceAbstractionTypeExceptionMessage,
                                                            ImplementationType.DisplayName(), type.DisplayName()));
    return binding;
}

// Decides whether a descriptor describes this very registration. Instances are compared by
// address, and bindings in order with their options, so {IA, IB} does not match {IB, IA}.
bool ServiceEntity::EqualsTo(const IServiceDescriptor& descriptor) const {
    return Lifetime == descriptor.Lifetime() && ImplementationType == descriptor.ImplementationType() &&
           ImplementationInstance.Get() == descriptor.ImplementationInstance().Get() &&
           ImplementationFactory == descriptor.ImplementationFactory() && Bindings == descriptor.Bindings();
}

void ServiceEntity::Validate() const {
    if (!ImplementationType.IsValid()) throw engine::ArgumentNullException("ImplementationType");
    if (Bindings.empty()) throw engine::ArgumentException("Bindings is null or empty.");
    if (ImplementationInstance) {
        if (!ServiceProviderUtilities::IsAssignable(ImplementationInstance.Type(), ImplementationType))
            throw engine::InvalidCastException(
                Messages::Format(Messages::InvalidServiceImplementationTypeExceptionMessage,
                                 ImplementationType.DisplayName(), ImplementationInstance.Type().DisplayName()));
        if (ImplementationFactory)
            throw engine::InvalidOperationException(
                "Ambiguous between ImplementationInstance and ImplementationFactory.");
        if (Lifetime != ServiceLifetime::Singleton)
            throw engine::InvalidOperationException(
                "A service implementation defined by ImplementationInstance can only be a singleton.");
    } else if (!ImplementationFactory) {
        // With neither instance nor factory the type itself must be constructible; a factory lifts
        // this, so an interface can be the implementation type when a factory makes the object.
        if (!ImplementationType.Info().IsClass() || ImplementationType.Info().IsInterface() ||
            ImplementationType.Info().IsAbstract())
            throw engine::ArgumentException(
                Messages::Format(Messages::TypeCannotBeActivatedExceptionMessage, ImplementationType.FullName()));
    }
    for (const auto& binding : Bindings) {
        if (!ServiceProviderUtilities::IsAssignable(ImplementationType, binding.type))
            throw engine::InvalidCastException(Messages::Format(Messages::InvalidServiceAbstractionTypeExceptionMessage,
                                                                ImplementationType.DisplayName(),
                                                                binding.type.DisplayName()));
    }
}

int ServiceEntityCollection::Count() const {
    if (serviceEntities) return static_cast<int>(serviceEntities->size());
    return serviceEntity ? 1 : 0;
}

// An empty collection yields an empty pointer, not an error.
const ServiceEntityPtr& ServiceEntityCollection::Last() const {
    return serviceEntities ? serviceEntities->back() : serviceEntity;
}

const ServiceEntityPtr& ServiceEntityCollection::Item(int index) const {
    if (serviceEntities) {
        if (index < 0 || index >= static_cast<int>(serviceEntities->size()))
            throw engine::ArgumentOutOfRangeException("index");
        return (*serviceEntities)[static_cast<size_t>(index)];
    }
    // In the single form index 0 is the one valid index; an empty collection refuses even that.
    if (index != 0 || !serviceEntity)
        throw engine::ArgumentOutOfRangeException("index", "Index was outside the bounds of the array.");
    return serviceEntity;
}

std::vector<ServiceEntityPtr> ServiceEntityCollection::Entities() const {
    if (serviceEntities) return *serviceEntities;
    if (serviceEntity) return {serviceEntity};
    return {};
}

// Applies no exclusivity check. The new binding's options replace the old ones, which loses
// nothing when called through CheckAndAdd, since a collection marked Exclusive never gets that
// far.
ServiceEntityCollection ServiceEntityCollection::Add(const ServiceEntityPtr& entity,
                                                     ServiceBindingOptions bindingOptions) const {
    ServiceEntityCollection result;
    result.serviceBindingOptions = bindingOptions;
    if (Empty()) {
        result.serviceEntity = entity;
    } else {
        auto list = std::make_shared<std::vector<ServiceEntityPtr>>(Entities());
        list->push_back(entity);
        result.serviceEntities = std::move(list);
    }
    return result;
}

// Exclusivity works both ways: after A is bound as Exclusive, adding B throws at the first test,
// and after A is bound with None, adding B as Exclusive throws at the second. An Exclusive binding
// is accepted when the collection is empty.
ServiceEntityCollection ServiceEntityCollection::CheckAndAdd(const ServiceEntityPtr& entity,
                                                             const ServiceBinding& binding) const {
    if (IsExclusive(serviceBindingOptions))
        throw engine::InvalidOperationException(
            Messages::Format(Messages::CannotOverrideExclusiveBindingExceptionMessage,
                             entity->ImplementationType.DisplayName(), binding.type.DisplayName()));
    if (IsExclusive(binding.options) && !Empty())
        throw engine::InvalidOperationException(Messages::Format(Messages::CannotApplyExclusiveBindingExceptionMessage,
                                                                 entity->ImplementationType.DisplayName(),
                                                                 binding.type.DisplayName()));
    return Add(entity, binding.options);
}

ServiceEntityCollection ServiceEntityCollection::CheckAndAdd(const ServiceEntityPtr& entity,
                                                             engine::TypeId abstractionType) const {
    return CheckAndAdd(entity, entity->GetServiceAbstraction(abstractionType));
}

ServiceEntityCollection ServiceEntityCollection::Remove(const ServiceEntityPtr& entity) const {
    ServiceEntityCollection result = *this;
    if (serviceEntities) {
        auto list = std::make_shared<std::vector<ServiceEntityPtr>>(*serviceEntities);
        // Entities are matched by pointer; one that is not in the list leaves the contents as they
        // were.
        auto it = std::find(list->begin(), list->end(), entity);
        if (it != list->end()) list->erase(it);
        // A list has at least two entries, so one erase leaves one or more. Dropping to the single
        // form keeps to that rule: two entries minus one become a plain serviceEntity, and
        // removing that one later makes Empty() true.
        if (list->size() == 1) {
            result.serviceEntity = list->front();
            result.serviceEntities.reset();
        } else {
            result.serviceEntities = std::move(list);
        }
    } else if (serviceEntity == entity) {
        result.serviceEntity.reset();
    }
    return result;
}

}  // namespace Modules::Trellon::Ioc
