#pragma once
// The popup "Unlock": the celebration of a won or unlocked reward. It shows the reward's sprite, its
// 3D object or both, with an amount above 1, plays particles and a sound once it has appeared, and
// closes on continue, handing control back through the settings' callback. The continue button
// works from the appear step until its first press.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/widgets/Button.h"
#include "meta/Common/SoundPlayback.h"
#include "ui/UiKit/Helpers/ScreenAnimations.h"
#include "ui/UiKit/Items/UiPopup.h"

namespace Modules::UiKit {

class UiPopupUnlock : public engine::content::SerializedComponent<UiPopupUnlock, UiPopup> {
public:
    UiPopupUnlock() = default;
    // Kept: CustomUiPopupUnlock copy their own members whole and come through here for this part.
    UiPopupUnlock(const UiPopupUnlock& other)
        : SerializedComponent(other),
          continueButton(other.continueButton),
          openScreenSoundSettings(other.openScreenSoundSettings),
          particles(other.particles),
          animatorController(other.animatorController),
          screenAnimations(other.screenAnimations),
          rewardImage(other.rewardImage),
          rewardRoot(other.rewardRoot),
          rewardAmountText(other.rewardAmountText) {}

    // Throws InvalidCastException for settings of another kind.
    void Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                    std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) override;
    void PushToBackground() override;
    void PopFromBackground() override;
    // The continue button: disables it, then plays the hide animation (when set) and OnItemHide.
    virtual void Hide();
    // The popup has appeared: particles, sound, continue enabled.
    virtual void Animator_OnItemShow_Internal();
    virtual void OnItemHide(ScreenAnimations* animations);

    // The sound service, looked up until found.
    General::Abstraction::ISoundManager* SoundManager();
    engine::scene::SceneObject* RewardObjectInstance() const { return rewardObject.Get(); }

    engine::Ref<engine::ui::Button> continueButton;
    SoundSettings openScreenSoundSettings;
    std::vector<engine::Ref<engine::render::ParticleSystem>> particles;
    std::shared_ptr<engine::anim::RuntimeAnimatorController> animatorController;
    // Optional: without it the popup appears and hides at once. Its show animation must call
    // Animator_OnItemShow_Internal (an animation event) or continue stays disabled.
    engine::Ref<ScreenAnimations> screenAnimations;
    engine::Ref<engine::ui::Image> rewardImage;
    engine::Ref<engine::scene::Transform> rewardRoot;
    engine::Ref<engine::ui::RichLabel> rewardAmountText;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetContinueInteractable(bool on);
    void ContinueButton_OnClick() { Hide(); }

    std::shared_ptr<General::Abstraction::ISoundManager> soundManager;
    std::function<void()> onScreenHide;
    bool canContinue = false;
    engine::Ref<engine::scene::SceneObject> rewardObject;
};

ENGINE_DECLARE_TYPE(UiPopupUnlock);

}  // namespace Modules::UiKit
