/*
 * Runs the unlock popup's show and end around the base popup. Initialize stores the callback of
 * the current show, and OnItemHide uses it up behind the fade, after the popup has been told to
 * hide.
 */
#include "screens/Gui/MetaScreens/CustomUiPopupUnlock.h"

#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "meta/Unlock/PopupUnlockSettings.h"
#include "screens/Gui/MetaScreens/MetaScreenSupport.h"
#include "ui/UiKit/IUiManager.h"

namespace Sprocklet::Gui {

namespace M = Vexo::Gui::MetaScreens;

ENGINE_REGISTER_TYPE(CustomUiPopupUnlock) {
    r.Name("Sprocklet.Gui.CustomUiPopupUnlock").Base<Modules::UiKit::UiPopupUnlock>();
}

void CustomUiPopupUnlock::OnEnable() {
    Base::OnEnable();
    M::PlayHapticLater(*this, Vexo::Services::HapticType::MediumImpact, ShowHapticDelay);
}

void CustomUiPopupUnlock::Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings,
                                     std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> stateEvents) {
    auto unlock = std::dynamic_pointer_cast<Modules::UiKit::IPopupUnlockSettings>(settings);
    // Settings of another kind do not throw here; they give an empty callback. Assigning on each
    // show also drops a callback left over from an earlier one.
    onScreenHide = unlock ? unlock->OnScreenHide() : nullptr;
    Base::Initialize(std::move(settings), std::move(stateEvents));
}

void CustomUiPopupUnlock::OnItemHide(Modules::UiKit::ScreenAnimations*) {
    M::FadeAround(*this, M::FadeType::DefaultFade, [this] {
        for (const auto& particle : particles)
            if (auto* p = particle.Get()) p->Stop();
        if (auto* object = RewardObjectInstance()) engine::scene::Destroy(object);
        // Taken first: hiding may end this popup (pooling off).
        auto callback = std::move(onScreenHide);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        onScreenHide = nullptr;
        if (auto root = UiManager())
            root->Hide(ItemType().Id(), HideResult, nullptr, nullptr);
        else
            engine::Log::Error("Popup 'Unlock' cannot close: no UI root is registered.");
        // Only the local copy is used after Hide, no member. It also runs when no UI root was
        // found, so whoever waits for the end still hears of it.
        if (callback) callback();
    });
}

}  // namespace Sprocklet::Gui
