/*
 * Edits and resolves a list of type names held in one registered field. Adding and removing both
 * build the text through NameOf, so a type is matched by the same string that was stored for it.
 */
#include "foundation/Abstraction/RequiredAbDataStorage.h"

#include <algorithm>

#include "foundation/Initialization/InitializationQueueConfiguration.h"

namespace Modules::General::Abstraction {

namespace {
std::string NameOf(engine::TypeId type) {
    return InitializationQueue::InitializationQueueConfiguration::QualifiedName(type);
}
}  // namespace

bool RequiredAbData::IsDefinedOn(engine::TypeId type) {
    // The marker itself is ruled out explicitly, so only types that derive from it count.
    return type.IsValid() && type != engine::TypeOf<RequiredAbData>() &&
           engine::TypeRegistry::IsAssignable(type, engine::TypeOf<RequiredAbData>());
}

void RequiredAbDataStorage::AddTestData(engine::TypeId type) {
    if (!type.IsValid()) return;
    const std::string name = NameOf(type);
    if (std::find(requiredAbDataClasses.begin(), requiredAbDataClasses.end(), name) == requiredAbDataClasses.end())
        requiredAbDataClasses.push_back(name);
}

void RequiredAbDataStorage::RemoveTestData(engine::TypeId type) {
    if (!type.IsValid()) return;
    // Only the first match is erased; the remaining names keep their order.
    auto it = std::find(requiredAbDataClasses.begin(), requiredAbDataClasses.end(), NameOf(type));
    if (it != requiredAbDataClasses.end()) requiredAbDataClasses.erase(it);
}

std::vector<engine::TypeId> RequiredAbDataStorage::GetAllTestDataTypes() const {
    std::vector<engine::TypeId> types;
    types.reserve(requiredAbDataClasses.size());
    // Unresolved names are not skipped, so result i belongs to name i and callers need to check
    // IsValid before using an id.
    for (const std::string& name : requiredAbDataClasses) types.push_back(engine::TypeRegistry::FindByName(name));
    return types;
}

ENGINE_REGISTER_TYPE(RequiredAbDataStorage) {
    r.Name("Modules.General.Abstraction.RequiredAbDataStorage")
        .Field("requiredAbDataClasses", &RequiredAbDataStorage::requiredAbDataClasses);
}

}  // namespace Modules::General::Abstraction
