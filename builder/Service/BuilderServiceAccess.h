#pragma once
// The registered builder service and its hubs, as the world's components reach them. Each answers null
// (after logging an error once per call) when start-up has not registered the service yet, so a world
// shown without its service does nothing instead of crashing.
#include <memory>
#include <string>
#include <string_view>

#include "builder/Service/IBuilderService.h"
#include "engine/core/base/Log.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "services/Hub/ServicesHub.h"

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

    // Plays a key through the sound manager; a key the manager lacks is logged (naming `caller`) and
    // the caller goes on, so a missing sound never leaves an unlock half done.
    static void PlaySound(const std::string& key, std::string_view caller);

    // A game service of the hub, or null with an error naming `caller` when the hub has none (the hub's
    // own getters throw for a missing service).
    template <class T>
    static std::shared_ptr<T> Hub(std::string_view caller) {
        auto service = Trellon::Ioc::GetService<T>(Vexo::Services::ServicesHub::Instance().Container());
        if (!service)
            engine::Log::Error(std::string(caller) + ": the services hub has no " + engine::TypeOf<T>().FullName());
        return service;
    }
};

}  // namespace Modules::UiKit::Builder
