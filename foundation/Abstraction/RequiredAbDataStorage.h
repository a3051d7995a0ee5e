#pragma once
// The A/B data classes a build must ask the backend for. A class is marked by listing RequiredAbData
// among its interfaces in its registration; the authored storage asset keeps their names
// ("Full.Name, Module") and resolves them back to types.
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "util/HelperClasses/ScriptableSingleton.h"

namespace Modules::General::Abstraction {

// The marker: r.Interface<RequiredAbData>() in a data class's registration.
class RequiredAbData {
public:
    virtual ~RequiredAbData() = default;
    static bool IsDefinedOn(engine::TypeId type);
};

class RequiredAbDataStorage : public HelperClasses::ScriptableSingleton<RequiredAbDataStorage> {
public:
    // Adds the type's name when absent (nothing for an invalid type).
    void AddTestData(engine::TypeId type);
    // Removes the type's name when present.
    void RemoveTestData(engine::TypeId type);
    // One entry per stored name, in order; a name that no longer resolves gives an invalid id.
    std::vector<engine::TypeId> GetAllTestDataTypes() const;

    std::vector<std::string> requiredAbDataClasses;
};

ENGINE_REGISTER_TYPE_INLINE(RequiredAbData) {
    r.Name("Modules.General.Abstraction.RequiredAbData").AsInterface();
}
ENGINE_DECLARE_TYPE(RequiredAbDataStorage);

}  // namespace Modules::General::Abstraction
