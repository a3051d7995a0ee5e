/*
 * Declares the player data service as a thin layer over a preferences store. Plain values pass
 * straight through to that store, so the object itself holds only its dependencies, the level
 * event, the skins helper and the anchor for its bus subscription. The order of the private
 * members matters, because it fixes the order in which they are built and torn down.
 */
#pragma once
// IPlayerDataService over the preferences service. Counts played matches on the result bus event.
#include <memory>

#include "engine/core/base/Lifetime.h"
#include "services/Events/IGameEventService.h"
#include "services/Player/IPlayerDataService.h"

namespace Vexo::Services {

class PlayerDataServiceImpl final : public IPlayerDataService {
public:
    // The bus is not kept; the match counter's subscription ends with this service.
    PlayerDataServiceImpl(std::shared_ptr<IPrefsService> prefsService,
                          const std::shared_ptr<Sprocklet::Services::Events::IGameEventService>& gameEventService);

    // Hands out the member itself, so the reference is valid only as long as this service.
    engine::Event<int>& CurrentLevelChanged() override { return currentLevelChanged; }
    int CurrentLevel() override;
    // Subscribers see the previous level; the new one is stored even when a subscriber throws.
    void SetCurrentLevel(int value) override;
    // There is no setter: within this class the count moves only in OnPreparingResultEnter.
    int MatchesPlayed() override;
    // The same object on each call, so a skin set through it is seen by the service's other users.
    Vexo::Services::Skins& Skins() override { return skins; }
    int CurrentTheme() override;
    void SetCurrentTheme(int value) override;
    bool WasFirstSegmentCompleted() override;
    void SetWasFirstSegmentCompleted(bool value) override;
    bool IsFirstVisit() override;
    void SetIsFirstVisit(bool value) override;
    bool IsFirstRouletteSpin() override;
    void SetIsFirstRouletteSpin(bool value) override;
    bool WasValveTutorialCompleted() override;
    void SetWasValveTutorialCompleted(bool value) override;
    bool WasBuilderTutorialCompleted() override;
    void SetWasBuilderTutorialCompleted(bool value) override;
    bool WasDecorTutorialCompleted() override;
    void SetWasDecorTutorialCompleted(bool value) override;
    bool WasPinTutorialCompleted() override;
    void SetWasPinTutorialCompleted(bool value) override;
    bool WasSandTutorialCompleted() override;
    void SetWasSandTutorialCompleted(bool value) override;
    bool WasChestRoomShowed() override;
    void SetWasChestRoomShowed(bool value) override;
    bool WereNotificationsCreated() override;
    void SetWereNotificationsCreated(bool value) override;
    int CurrentChestsListIndex() override;
    void SetCurrentChestsListIndex(int value) override;
    int ThreeItemsShopType() override;
    void SetThreeItemsShopType(int value) override;
    bool IsFirstPetAppiaringInLobby() override;
    void SetIsFirstPetAppiaringInLobby(bool value) override;
    bool IsFirstPetAppiaringInGame() override;
    void SetIsFirstPetAppiaringInGame(bool value) override;
    bool WasMenuAnimationShown() override;
    void SetWasMenuAnimationShown(bool value) override;

private:
    // Runs from the bus subscription made in the constructor, which needs a non-null bus.
    void OnPreparingResultEnter();

    // Shared with skins, which holds its own pointer to the same store.
    std::shared_ptr<IPrefsService> prefsService;
    engine::Event<int> currentLevelChanged;
    Vexo::Services::Skins skins;
    // Owner of the bus subscription. As the last member it is destroyed first, while prefsService,
    // which the handler writes to, still exists. New members the handler uses belong above it.
    engine::LifetimeAnchor lifetime;
};

ENGINE_DECLARE_TYPE(PlayerDataServiceImpl);

}  // namespace Vexo::Services
