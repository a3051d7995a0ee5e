#pragma once
// The game's nine-chest room: the prize popup opens inside a default fade and the room leaves inside a
// wave fade; opening a chest reports the prize it is about to pay (with the count of opened chests
// plus one) and plays a medium haptic 0.75 s later.
#include <memory>
#include <string>

#include "meta/Chests/UiScreenChestRoom.h"

namespace Sprocklet::Gui {

class CustomUIScreenChestRoom
    : public engine::content::SerializedComponent<CustomUIScreenChestRoom, Modules::UiKit::UiScreenChestRoom> {
public:
    using Base = Modules::UiKit::UiScreenChestRoom;
    static constexpr float OpenHapticDelay = 0.75f;

    // Throws InvalidCastException for settings of another kind.
    void Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings,
                    std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> stateEvents) override;
    void OpenChest(int chestIndex) override;
    void CreatePopupUnlock(std::shared_ptr<Modules::UiKit::IPopupUnlockSettings> popupSettings) override;
    void HideScreen(const std::string& result) override;

    // The wave fade toward the hide has started: the screen takes no more claims or hides this visit.
    bool IsLeaving() const { return leaving; }

protected:
    bool leaving = false;
    std::shared_ptr<Modules::UiKit::IChestRoomSettings> customSettings;
};

ENGINE_DECLARE_TYPE(CustomUIScreenChestRoom);

}  // namespace Sprocklet::Gui
