#pragma once
// The registered builder service and its hubs, as the world's components reach them. Each answers null
// (after logging an error once per call) when start-up has not registered the service yet, so a world
// shown without its service does nothing instead of crashing.
#include <memory>
#include <string_view>

#include "builder/Service/IBuilderService.h"

namespace Modules::UiKit::Builder {

class BuilderEvents;
class BuilderDecorEvents;
class BuilderDecorService;
class BuilderUnlockService;
class IBuilderSettings;

struct BuilderServiceAccess {
    // The IBuilderService bound in the global registry, or null; never logs.
    static std::shared_ptr<IBuilderService> Service();

    // The hubs of the registered service; null with an error naming `caller` when missing.
    static std::shared_ptr<BuilderEvents> Events(std::string_view caller);
    static std::shared_ptr<BuilderDecorEvents> DecorEvents(std::string_view caller);
    static std::shared_ptr<BuilderDecorService> DecorService(std::string_view caller);
    static std::shared_ptr<BuilderUnlockService> UnlockService(std::string_view caller);
    static std::shared_ptr<IBuilderSettings> Settings(std::string_view caller);
};

}  // namespace Modules::UiKit::Builder
