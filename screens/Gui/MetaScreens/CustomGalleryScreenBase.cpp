/*
 * Adds to the kit's gallery a listener for the random-reward button, a cheat that opens the
 * current tab's items, a game event on tab changes, and fades around closing and the unlock popup.
 * OnShow and OnHide wrap the base calls with the listener work. The overrides with a fade pass the
 * base method on as a callback, so the base action happens when FadeAround runs it.
 */
#include "screens/Gui/MetaScreens/CustomGalleryScreenBase.h"

#include "engine/core/base/Log.h"
#include "screens/Gui/MetaScreens/MetaScreenSupport.h"
#include "ui/UiKit/IUiManager.h"

namespace Vexo::Gui {

namespace M = Vexo::Gui::MetaScreens;
using S = CustomGalleryScreenBase;

ENGINE_REGISTER_TYPE(CustomGalleryScreenBase) {
    r.Name("Vexo.Gui.CustomGalleryScreenBase").Base<Modules::UiKit::GalleryScreenBase>();
    r.Field("cheatButton", &S::cheatButton);
}

bool CustomGalleryScreenBase::CheatsOn() const {
    auto root = UiManager();
    return root && root->Cheats();
}

void CustomGalleryScreenBase::OnShow() {
    if (auto* button = randomRewardButton.Get())
        button->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &S::RandomRewardClick));
    Base::OnShow();
    SubscribeCheat(true);
}

void CustomGalleryScreenBase::OnHide() {
    if (auto* button = randomRewardButton.Get())
        button->onClick.RemoveListener(engine::Delegate<void()>(this, &S::RandomRewardClick));
    Base::OnHide();
    SubscribeCheat(false);
}

void CustomGalleryScreenBase::SubscribeCheat(bool subscribe) {
    auto* button = cheatButton.Get();
    if (!button) return;
    const bool cheats = CheatsOn();
    // Visibility follows the UI root's cheat switch each time the screen is shown or hidden.
    button->GetSceneObject().SetActive(cheats);
    if (!cheats) return;
    const engine::Delegate<void()> click(this, &S::CheatClick);
    if (subscribe)
        button->onClick.AddListener(GetOwner(), click);
    else
        button->onClick.RemoveListener(click);
}

void CustomGalleryScreenBase::OpenAllItems() {
    auto* tab = CurrentTab();
    if (!tab) return;
    auto pool = RewardsPool();
    if (!pool) engine::Log::Error("Gallery cheat: no rewards pool is registered; the items open on screen only.");
    // Without a pool the loop still opens the items in the tab's data and cells, but nothing is
    // recorded as received.
    auto cells = itemsPool.find(currentTabIndex);
    for (std::size_t i = 0; i < tab->itemsData.size(); ++i) {
        auto& data = tab->itemsData[i];
        // Temporal items stay as they are, and open ones are not marked again.
        if (data.isOpened || data.isTemporal) continue;
        data.isOpened = true;
        if (pool && data.reward) pool->MarkAsReceived(data.reward->Id);
        // Cells pair with the data by index; the bounds check covers a tab with fewer cells than
        // items.
        if (cells != itemsPool.end() && i < cells->second.size())
            if (auto* cell = cells->second[i].Get()) cell->SetAvailable();
    }
    engine::Log::Info("Gallery cheat: every item of the tab is open.");
    // Refreshes the tab and then the buttons, once all the data has changed.
    OnTabChanged(currentTabIndex, true, false);
    CheckButtons();
}

void CustomGalleryScreenBase::SendTabChange(const std::string& tabId) {
    Base::SendTabChange(tabId);
    // Without the event service the tab still changes and only the event is dropped.
    if (auto* events = M::GameEvents()) events->GalleryEvents().TabChange(tabId);
}

void CustomGalleryScreenBase::OnCloseButtonClick() {
    M::FadeAround(*this, M::FadeType::WaveFade, [this] { Base::OnCloseButtonClick(); });
}

void CustomGalleryScreenBase::CreatePopupUnlock(
    std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> popupSettings) {
    // The settings are captured by value, so the shared pointer keeps them alive until the
    // callback runs.
    M::FadeAround(*this, M::FadeType::DefaultFade, [this, popupSettings] { Base::CreatePopupUnlock(popupSettings); });
}

}  // namespace Vexo::Gui
