#pragma once
// The room builder's service: its settings, event hubs and sub-services, the current mode, and the visit
// operations the builder flow states call (Initialize first, then TryShowUnlock or StartFreeLook; the
// state closes on Events().OnExit). Found in the global service registry; it also answers the narrow
// progress contract that the folders below the builder read.
#include <memory>

#include "builder/Service/BuilderMode.h"
#include "engine/core/meta/TypeRegistry.h"
#include "services/Interfaces/IBuilderProgress.h"

namespace Modules::UiKit::Builder {

class IBuilderSettings;
class BuilderEvents;
class TrophiesService;
class BuilderDecorEvents;
class BuilderDecorService;
class BuilderUnlockService;

class IBuilderService : public IBuilderProgress {
public:
    // The settings last given to Initialize; null before.
    virtual std::shared_ptr<IBuilderSettings> Settings() = 0;
    virtual std::shared_ptr<BuilderEvents> Events() = 0;
    virtual std::shared_ptr<Builder::TrophiesService> TrophiesService() = 0;
    virtual std::shared_ptr<BuilderDecorEvents> DecorEvents() = 0;
    virtual std::shared_ptr<BuilderDecorService> DecorService() = 0;
    virtual std::shared_ptr<BuilderUnlockService> UnlockService() = 0;
    virtual BuilderMode Mode() = 0;
    virtual void Initialize(std::shared_ptr<IBuilderSettings> settings) = 0;
    // Starts the next pending show; false when there is none.
    virtual bool TryShowUnlock() = 0;
    virtual void StartFreeLook(bool keepCameraPosition) = 0;
    // Ends the visit.
    virtual void HideBuilder() = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IBuilderService) {
    r.Name("Modules.UiKit.Builder.IBuilderService").AsInterface().Interface<IBuilderProgress>();
}

}  // namespace Modules::UiKit::Builder
