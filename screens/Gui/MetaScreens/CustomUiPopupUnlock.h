#pragma once
// The game's popup "Unlock": a medium haptic 0.1 s after it appears, and its end runs inside a default
// fade: behind the cover the particles stop, the 3D reward is destroyed, the popup hides with "get"
// and then the settings' OnScreenHide runs.
#include <functional>
#include <memory>

#include "meta/Unlock/UiPopupUnlock.h"

namespace Sprocklet::Gui {

class CustomUiPopupUnlock
    : public engine::content::SerializedComponent<CustomUiPopupUnlock, Modules::UiKit::UiPopupUnlock> {
public:
    using Base = Modules::UiKit::UiPopupUnlock;
    static constexpr float ShowHapticDelay = 0.1f;
    static constexpr const char* HideResult = "get";

    void Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings,
                    std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> stateEvents) override;
    void OnItemHide(Modules::UiKit::ScreenAnimations* animations) override;

protected:
    void OnEnable() override;

private:
    // The settings' callback of this show, taken once.
    std::function<void()> onScreenHide;
};

ENGINE_DECLARE_TYPE(CustomUiPopupUnlock);

}  // namespace Sprocklet::Gui
