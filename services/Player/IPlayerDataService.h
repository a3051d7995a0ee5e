#pragma once
// The player's progress: the current level (1-based; its change event carries the previous level),
// first-time and tutorial flags, the chest list index, the three-item-shop type and the selected
// skins. Every property reads and writes the store at once; nothing is cached.
#include "engine/core/meta/Event.h"
#include "engine/core/meta/TypeRegistry.h"
#include "services/Player/Skins.h"

namespace Vexo::Services {

class IPlayerDataService {
public:
    virtual ~IPlayerDataService() = default;

    // Raised by every set of CurrentLevel, before the store changes, with the previous level.
    virtual engine::Event<int>& CurrentLevelChanged() = 0;
    virtual int CurrentLevel() = 0;
    virtual void SetCurrentLevel(int value) = 0;
    virtual int MatchesPlayed() = 0;
    virtual Vexo::Services::Skins& Skins() = 0;
    virtual int CurrentTheme() = 0;
    virtual void SetCurrentTheme(int value) = 0;
    virtual bool WasFirstSegmentCompleted() = 0;
    virtual void SetWasFirstSegmentCompleted(bool value) = 0;
    virtual bool IsFirstVisit() = 0;
    virtual void SetIsFirstVisit(bool value) = 0;
    virtual bool IsFirstRouletteSpin() = 0;
    virtual void SetIsFirstRouletteSpin(bool value) = 0;
    virtual bool WasValveTutorialCompleted() = 0;
    virtual void SetWasValveTutorialCompleted(bool value) = 0;
    virtual bool WasBuilderTutorialCompleted() = 0;
    virtual void SetWasBuilderTutorialCompleted(bool value) = 0;
    virtual bool WasDecorTutorialCompleted() = 0;
    virtual void SetWasDecorTutorialCompleted(bool value) = 0;
    virtual bool WasPinTutorialCompleted() = 0;
    virtual void SetWasPinTutorialCompleted(bool value) = 0;
    virtual bool WasSandTutorialCompleted() = 0;
    virtual void SetWasSandTutorialCompleted(bool value) = 0;
    virtual bool WasChestRoomShowed() = 0;
    virtual void SetWasChestRoomShowed(bool value) = 0;
    virtual bool WereNotificationsCreated() = 0;
    virtual void SetWereNotificationsCreated(bool value) = 0;
    virtual int CurrentChestsListIndex() = 0;
    virtual void SetCurrentChestsListIndex(int value) = 0;
    virtual int ThreeItemsShopType() = 0;
    virtual void SetThreeItemsShopType(int value) = 0;
    virtual bool IsFirstPetAppiaringInLobby() = 0;
    virtual void SetIsFirstPetAppiaringInLobby(bool value) = 0;
    virtual bool IsFirstPetAppiaringInGame() = 0;
    virtual void SetIsFirstPetAppiaringInGame(bool value) = 0;
    virtual bool WasMenuAnimationShown() = 0;
    virtual void SetWasMenuAnimationShown(bool value) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IPlayerDataService) {
    r.Name("Vexo.Services.IPlayerDataService").AsInterface();
}

}  // namespace Vexo::Services
