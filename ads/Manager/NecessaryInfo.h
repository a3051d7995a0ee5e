#pragma once
// What the ad manager needs of the game: the player's level and whether the player's personal data
// was deleted. The game's provider takes level changes from the player data and stops every sound on
// a deletion; the framework's stock provider takes them from the statistics.
#include <memory>

#include "engine/core/base/Lifetime.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/Ioc/Events/EventDispatcher.h"

namespace Vexo::Services {
class IPlayerDataService;
}
namespace Modules::General {
class IStatisticsManager;
}

namespace Modules::Advertising {

class AdvertisingNecessaryInfoImpl : public General::Abstraction::IAdvertisingNecessaryInfo {
public:
    explicit AdvertisingNecessaryInfoImpl(std::shared_ptr<Vexo::Services::IPlayerDataService> playerDataService);
    ~AdvertisingNecessaryInfoImpl() override;

    bool IsPersonalDataDeleted() const override;
    // The statistics' current level number (-1 without statistics).
    int CurrentPlayerLevel() const override;

private:
    void FindPrivacyManager() const;

    std::shared_ptr<Vexo::Services::IPlayerDataService> playerDataService;
    mutable std::shared_ptr<General::Abstraction::IPrivacyManager> privacyManager;
    mutable Trellon::Ioc::SubscriptionToken deletionToken;
    engine::LifetimeAnchor anchor_;
};

class AdsNecessaryInfoServiceImplementation : public General::Abstraction::IAdvertisingNecessaryInfo {
public:
    ~AdsNecessaryInfoServiceImplementation() override;

    bool IsPersonalDataDeleted() const override;
    // -1 without statistics.
    int CurrentPlayerLevel() const override;

private:
    mutable std::shared_ptr<General::Abstraction::IPrivacyManager> privacyManager;
    mutable std::shared_ptr<General::IStatisticsManager> statisticsManager;
    mutable Trellon::Ioc::SubscriptionToken deletionToken;
    engine::LifetimeAnchor anchor_;
};

}  // namespace Modules::Advertising
