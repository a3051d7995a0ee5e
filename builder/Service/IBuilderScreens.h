#pragma once
// What the builder service asks of the UI: hide whatever screen is up, show the builder's own screen
// and hide it again, each with the system's result and reason words. The UI folder's screen manager
// answers it; the service finds it in the global registry and goes on without screens when none is
// bound.
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::Builder {

class IBuilderScreens {
public:
    virtual ~IBuilderScreens() = default;
    // Hides the screen shown now with the given result.
    virtual void HideCurrentScreen(const std::string& result) = 0;
    // Shows a screen by id with a show reason, without settings or screen-state events.
    virtual void ShowScreen(const std::string& screenId, const std::string& showReason) = 0;
    virtual void HideScreen(const std::string& screenId, const std::string& result) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IBuilderScreens) {
    r.Name("Modules.UiKit.Builder.IBuilderScreens").AsInterface();
}

}  // namespace Modules::UiKit::Builder
