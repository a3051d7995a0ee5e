/*
 * Lobby screens, the fun-fair camera and skin selection report through one group of events, each
 * raised by its own method. Item events carry the item's id rather than the item, so a listener
 * has to look up anything more. Nothing is stored or checked here.
 */
#pragma once
// Lobby, fun-fair camera and skin-selection events.
#include <string>

#include "engine/core/meta/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Sprocklet::Services::Events {

class LobbyEvents {
public:
    engine::Event<const std::string&> ItemShown;
    // ShopEvents has an event of the same name that carries the catalogue entry itself; raising
    // one does not raise the other.
    engine::Event<const std::string&> ItemUnlocked;
    engine::Event<const std::string&> ItemUnlockPanelHidden;
    engine::Event<const std::string&> ItemShowedAfterUnlock;
    engine::Event<bool> RoomSetActive;
    engine::Event<> LobbyCameraSet;
    // The flight is reported in stages: started, finish begun, finished. Calling them in that
    // order is the caller's duty, as no method here checks that an earlier one ran.
    engine::Event<engine::scene::Ref<engine::scene::Transform>> FunFairCameraFlyStarted;  // cameraTransform
    engine::Event<float> FunFairCameraFlyFinishBegan;                                     // timeToFinish
    engine::Event<> FunFairCameraFlyFinished;
    engine::Event<> FunFairSkipRequested;
    engine::Event<> NewTrophyFlightStarted;
    // id, category, reason, unlockPrice
    engine::Event<const std::string&, const std::string&, const std::string&, int> SkinSelected;

    void ShowItem(const std::string& itemId) { ItemShown.Raise(itemId); }
    void UnlockItem(const std::string& itemId) { ItemUnlocked.Raise(itemId); }
    void HideUnlockItemPanel(const std::string& itemId) { ItemUnlockPanelHidden.Raise(itemId); }
    void ShowItemAfterUnlock(const std::string& itemId) { ItemShowedAfterUnlock.Raise(itemId); }
    void SetRoomActive(bool isActive) { RoomSetActive.Raise(isActive); }
    void SetLobbyCamera() { LobbyCameraSet.Raise(); }
    void StartFunFairCameraFly(engine::scene::Ref<engine::scene::Transform> cameraTransform) {
        FunFairCameraFlyStarted.Raise(cameraTransform);
    }
    void BeginFunFairCameraFlyFinish(float timeToFinish) { FunFairCameraFlyFinishBegan.Raise(timeToFinish); }
    void FinishFunFairCameraFly() { FunFairCameraFlyFinished.Raise(); }
    void RequestFunFairSkip() { FunFairSkipRequested.Raise(); }
    void StartNewTrophyFlight() { NewTrophyFlightStarted.Raise(); }
    // The first three arguments share a type, so swapping them still compiles; keep to id,
    // category, reason.
    void SelectSkin(const std::string& id, const std::string& category, const std::string& reason, int unlockPrice) {
        SkinSelected.Raise(id, category, reason, unlockPrice);
    }
};

}  // namespace Sprocklet::Services::Events
