#pragma once
// The game's gallery ("Collections"): the random-reward button is wired while shown, a tab change is
// reported, the popup and the leaving run inside the default and the wave fade, and with the UI's
// cheats on a cheat button opens every closed item of the current tab.
#include <string>

#include "meta/Gallery/GalleryScreenBase.h"

namespace Vexo::Gui {

class CustomGalleryScreenBase
    : public engine::content::SerializedComponent<CustomGalleryScreenBase, Modules::UiKit::GalleryScreenBase> {
public:
    using Base = Modules::UiKit::GalleryScreenBase;

    CustomGalleryScreenBase() = default;
    CustomGalleryScreenBase(const CustomGalleryScreenBase&) = delete;  // cloned from its registered fields

    void OnShow() override;
    void OnHide() override;
    void CreatePopupUnlock(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> popupSettings) override;
    void SendTabChange(const std::string& tabId) override;
    void OnCloseButtonClick() override;
    // The cheat: every item of the current tab that is neither open nor a placeholder opens.
    void OpenAllItems();

    // Authored.
    engine::Ref<engine::ui::Button> cheatButton;

private:
    void RandomRewardClick() { OnRandomRewardButtonClick(); }
    void CheatClick() { OpenAllItems(); }
    void SubscribeCheat(bool subscribe);
    bool CheatsOn() const;
};

ENGINE_DECLARE_TYPE(CustomGalleryScreenBase);

}  // namespace Vexo::Gui
