/*
 * Puts claim reporting, a delayed haptic and fades around the base chest room, which still does
 * the opening itself. OpenChest works out the upcoming prize from the base's count of opened
 * chests. HideScreen lets one exit through per Initialize, using the leaving flag.
 */
#include "screens/Gui/MetaScreens/CustomUIScreenChestRoom.h"

#include "engine/core/base/Exceptions.h"
#include "meta/Rewards/ChestRewardId.h"
#include "screens/Gui/MetaScreens/MetaScreenSupport.h"

namespace Sprocklet::Gui {

namespace M = Vexo::Gui::MetaScreens;
using Sprocklet::Services::Events::ChestEventType;
using Sprocklet::Services::Events::ChestItemClaimInfo;

ENGINE_REGISTER_TYPE(CustomUIScreenChestRoom) {
    r.Name("Sprocklet.Gui.CustomUIScreenChestRoom").Base<Modules::UiKit::UiScreenChestRoom>();
}

void CustomUIScreenChestRoom::Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings,
                                         std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> stateEvents) {
    // Must come before the base call, which moves settings away. Null settings pass and leave
    // customSettings null; settings of another type throw before the base is initialized.
    customSettings = std::dynamic_pointer_cast<Modules::UiKit::IChestRoomSettings>(settings);
    if (settings && !customSettings) throw engine::InvalidCastException("The chest room needs IChestRoomSettings");
    leaving = false;
    Base::Initialize(std::move(settings), std::move(stateEvents));
}

void CustomUIScreenChestRoom::OpenChest(int chestIndex) {
    M::PlayHapticLater(*this, Vexo::Services::HapticType::MediumImpact, OpenHapticDelay);
    // The prize the base pays next: reported before the base counts the chest.
    const auto& prizes = ChestScreenItems();
    // The prize goes by opening order, not by which chest was chosen: with 2 already opened,
    // prizes[2] is reported as number 3.
    const int opened = OpenedChests();
    const bool canOpen = chestIndex >= 0 && chestIndex < static_cast<int>(Chests().size()) &&
                         opened < static_cast<int>(prizes.size()) && prizes[static_cast<std::size_t>(opened)];
    if (canOpen)
        if (auto* events = M::GameEvents())
            events->ChestEvents().ClaimChestItem(
                ChestItemClaimInfo{ChestEventType::keys, opened + 1,
                                   Sprocklet::Meta::GetChestRewardId(*prizes[static_cast<std::size_t>(opened)])});
    Base::OpenChest(chestIndex);
}

void CustomUIScreenChestRoom::CreatePopupUnlock(std::shared_ptr<Modules::UiKit::IPopupUnlockSettings> popupSettings) {
    M::FadeAround(*this, M::FadeType::DefaultFade, [this, popupSettings] { Base::CreatePopupUnlock(popupSettings); });
}

void CustomUIScreenChestRoom::HideScreen(const std::string& result) {
    // Once per visit: the base's own guard only acts at the covered midpoint.
    if (leaving) return;
    // Set before the fade starts, so a second call while it runs returns above; Initialize clears
    // it.
    leaving = true;
    // The result is copied, since the caller's string may be gone when the callback runs.
    M::FadeAround(*this, M::FadeType::WaveFade, [this, result] { Base::HideScreen(result); });
}

}  // namespace Sprocklet::Gui
