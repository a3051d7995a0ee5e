/*
 * Each chest event is a public field paired with a method that raises it: code that plays the
 * chests calls the method, and listeners attach to the field. Arguments go through as given, with
 * no check and nothing stored.
 */
#pragma once
// Chest-room and single-chest events.
#include <string>

#include "engine/core/meta/Event.h"
#include "services/Events/EventTypes.h"

namespace Sprocklet::Services::Events {

class ChestEvents {
public:
    engine::Event<const ChestItemClaimInfo&> OnChestItemClaimed;
    engine::Event<> ChestOpenBegan;
    engine::Event<> UnlockItemPanelPreparingClose;
    engine::Event<const std::string&> NineChestsAdKeysReceived;  // adPlacement
    engine::Event<int> NineChestsKeyShowed;                      // keyIndex
    engine::Event<> NineChestsSkipClicked;

    // Subscribers receive a const reference to the raiser's own struct, so one that needs the
    // claim later must copy it.
    void ClaimChestItem(const ChestItemClaimInfo& info) { OnChestItemClaimed.Raise(info); }
    void BeginChestOpen() { ChestOpenBegan.Raise(); }
    void PrepareUnlockItemPanelClose() { UnlockItemPanelPreparingClose.Raise(); }
    void NineChestsAdReceiveKeys(const std::string& adPlacement) { NineChestsAdKeysReceived.Raise(adPlacement); }
    void NineChestsShowKey(int keyIndex) { NineChestsKeyShowed.Raise(keyIndex); }
    void NineChestsClickSkip() { NineChestsSkipClicked.Raise(); }
};

}  // namespace Sprocklet::Services::Events
