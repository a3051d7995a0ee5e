/*
 * Defines the outcomes a start can report and registers their names, which the start-up queue uses
 * to print a status in its error log.
 */
#pragma once
// How a service's start-up ended.
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::General::ServicesInitialization {

enum class InitializationStatus { None = 0, Success = 1, Failed = 2, Warning = 3 };

// A new status needs its own Value line here.
ENGINE_REGISTER_TYPE_INLINE(InitializationStatus) {
    r.Name("Modules.General.ServicesInitialization.InitializationStatus")
        .Value("None", InitializationStatus::None)
        .Value("Success", InitializationStatus::Success)
        .Value("Failed", InitializationStatus::Failed)
        .Value("Warning", InitializationStatus::Warning);
}

}  // namespace Modules::General::ServicesInitialization
