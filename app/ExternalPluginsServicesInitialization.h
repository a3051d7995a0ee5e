#pragma once
// The composition root of the SDK-level services: builds the advertising settings from the game's
// A/B data, queues the eleven start-up services and applies the queue, then registers the
// localization adapter. The game root calls Initialize once consent is settled; `onComplete` (the
// game start) runs inside the queue's Apply when every service finishes at once.
#include <functional>
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Abstraction/AdPlacementModel.h"
#include "foundation/Initialization/InitializationStatus.h"
#include "level/Startup/IServicesInitialization.h"

namespace Modules::Advertising {
class AdvertisingData;
}
namespace Sprocklet::Meta {
class CustomContentDatabase;
class CustomRewardsPool;
}  // namespace Sprocklet::Meta

namespace Sprocklet::ExternalPlugins {

class ExternalPluginsServicesInitialization
    : public engine::content::SerializedComponent<ExternalPluginsServicesInitialization>,
      public Sprocklet::Game::IServicesInitialization {
public:
    using Blueprint = std::shared_ptr<engine::scene::SceneObject>;

    ExternalPluginsServicesInitialization() = default;
    // Cloned from its registered fields.
    ExternalPluginsServicesInitialization(const ExternalPluginsServicesInitialization&) = delete;

    // Scene templates whose root carries the service's component, and the two data assets that are
    // services themselves.
    Blueprint uiManagerBlueprint;
    Blueprint schedulerBlueprint;
    Blueprint soundManagerBlueprint;
    Blueprint builderServiceBlueprint;
    std::shared_ptr<Sprocklet::Meta::CustomContentDatabase> contentDatabaseBlueprint;
    std::shared_ptr<Sprocklet::Meta::CustomRewardsPool> rewardsPoolBlueprint;

    void Initialize(std::function<void()> onComplete) override;

    // The five interstitial switches of the advertising data, read when asked.
    static std::vector<Modules::General::Abstraction::AdAvailabilityParameter> CreateAvailabilityParameters(
        std::shared_ptr<Modules::Advertising::AdvertisingData> advData);
    // The five interstitial placements over "Default", each with its one switch.
    static std::vector<Modules::General::Abstraction::AdPlacementModel> CreateCustomAdvertisingPlacements();
    // Run at queue completion, before `onComplete`.
    void AddPluginsComponents() {}
    // Logs the failed service; the queue stops, so the game never starts.
    static void InitializationQueue_OnError(const engine::ObjectPtr& service,
                                            Modules::General::ServicesInitialization::InitializationStatus status);

private:
    bool initialized = false;
};

ENGINE_DECLARE_TYPE(ExternalPluginsServicesInitialization);

}  // namespace Sprocklet::ExternalPlugins
