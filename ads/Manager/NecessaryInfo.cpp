/*
 * Supplies ad code with the player's level and the deletion state of personal data, and passes on
 * changes of both as events. Services are looked up when a query needs them, so one that appears
 * late is still found. Finding the privacy manager is also what subscribes to the deletion event,
 * so OnPersonalDataDeletingDetect is raised only after IsPersonalDataDeleted has found a manager.
 * The handlers hold a bare object pointer, which is why both destructors detach them.
 */
#include "ads/Manager/NecessaryInfo.h"

#include "foundation/Abstraction/Privacy.h"
#include "foundation/General/Services.h"
#include "foundation/Statistics/IStatisticsManager.h"
#include "services/Player/IPlayerDataService.h"

namespace Modules::Advertising {

using General::Abstraction::Privacy::PrivacyPersonalDataDeletingDetected;
using Trellon::Ioc::EventDispatcher;

AdvertisingNecessaryInfoImpl::AdvertisingNecessaryInfoImpl(
    std::shared_ptr<Vexo::Services::IPlayerDataService> playerDataService)
    : playerDataService(std::move(playerDataService)) {
    // Without player data no level change is passed on. The event carries the player data's level,
    // while CurrentPlayerLevel reads the statistics, so the two can differ around a change.
    if (this->playerDataService)
        this->playerDataService->CurrentLevelChanged().Add(anchor_.GetOwner(), [this](int) {
            // The player data raises before it stores: this is still the level before the change.
            OnPlayerLevelUpdate.Raise(this->playerDataService->CurrentLevel());
        });
}

AdvertisingNecessaryInfoImpl::~AdvertisingNecessaryInfoImpl() {
    anchor_.Kill();
    EventDispatcher::Unsubscribe(deletionToken);
}

void AdvertisingNecessaryInfoImpl::FindPrivacyManager() const {
    // This return also keeps the deletion handler from being subscribed twice. A null lookup is
    // not final: the next call tries again.
    if (privacyManager) return;
    privacyManager = General::Services::PrivacyManager();
    if (!privacyManager) return;
    auto* self = const_cast<AdvertisingNecessaryInfoImpl*>(this);
    deletionToken = EventDispatcher::Subscribe<PrivacyPersonalDataDeletingDetected>(
        anchor_.GetOwner(), [self](const PrivacyPersonalDataDeletingDetected&) {
            self->OnPersonalDataDeletingDetect.Raise();
            if (auto sounds = General::Services::SoundManager()) sounds->StopAll();
        });
}

bool AdvertisingNecessaryInfoImpl::IsPersonalDataDeleted() const {
    FindPrivacyManager();
    return privacyManager && privacyManager->WasPersonalDataDeleted();
}

int AdvertisingNecessaryInfoImpl::CurrentPlayerLevel() const {
    auto statistics = General::Services::StatisticsManager();
    return statistics ? statistics->CurrentLevelNumber() : -1;
}

AdsNecessaryInfoServiceImplementation::~AdsNecessaryInfoServiceImplementation() {
    anchor_.Kill();
    EventDispatcher::Unsubscribe(deletionToken);
}

bool AdsNecessaryInfoServiceImplementation::IsPersonalDataDeleted() const {
    if (!privacyManager) {
        privacyManager = General::Services::PrivacyManager();
        if (privacyManager) {
            auto* self = const_cast<AdsNecessaryInfoServiceImplementation*>(this);
            deletionToken = EventDispatcher::Subscribe<PrivacyPersonalDataDeletingDetected>(
                anchor_.GetOwner(),
                [self](const PrivacyPersonalDataDeletingDetected&) { self->OnPersonalDataDeletingDetect.Raise(); });
        }
    }
    return privacyManager && privacyManager->WasPersonalDataDeleted();
}

int AdsNecessaryInfoServiceImplementation::CurrentPlayerLevel() const {
    if (!statisticsManager) {
        statisticsManager = General::Services::StatisticsManager();
        if (!statisticsManager) return -1;
        auto* self = const_cast<AdsNecessaryInfoServiceImplementation*>(this);
        // The pointer is already set here, so the handler's own call of CurrentPlayerLevel skips
        // this block and does not subscribe again.
        statisticsManager->OnCurrentLevelChanged.Add(
            anchor_.GetOwner(), [self](int) { self->OnPlayerLevelUpdate.Raise(self->CurrentPlayerLevel()); });
    }
    return statisticsManager->CurrentLevelNumber();
}

}  // namespace Modules::Advertising
