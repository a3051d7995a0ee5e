#pragma once
// The single chest "SingleChest": one chest holding one prize, a content item from the rewards pool or
// a coin amount when the pool has nothing. The rewarded button opens it (after a video, or at once for
// a free reward); a second later the prize shows, in the popup "Unlock" (closing it claims) or in the
// screen's panel after two jumps of its icon (then the claim button). The skip button leaves without
// the prize. The screen pays only through its settings; every step is overridable, and its delays
// belong to the screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/Abstraction/RewardedVideoSettings.h"
#include "meta/Chests/ISingleChestSettings.h"
#include "meta/Common/SoundPlayback.h"
#include "ui/UiKit/Items/UiScreen.h"

namespace Modules::UiKit {

class ChestAnimator;
class DynamicElement;
class IPopupUnlockSettings;
class RewardedVideoButton;

class UiScreenSingleChest : public engine::content::SerializedComponent<UiScreenSingleChest, UiScreen> {
public:
    using AdActionResultType = General::Abstraction::AdActionResultType;
    using ShowingAdsState = General::Abstraction::RewardedVideoShowingAdsState;
    using RewardPtr = std::shared_ptr<Rewards::Reward>;

    enum class State { None = 0, Gifts = 1, AdsClaim = 2, Claim = 3 };

    static constexpr const char* RewardsPoolSlot = "single_chest";
    static constexpr const char* GiftClaimText = "NEW {0}!";
    static constexpr const char* PopupShowReason = "unlock_by_single_chest";
    // The fixed length of the opening, unscaled.
    static constexpr float OpeningDuration = 1.f;

    // Throws InvalidCastException for settings that are not ISingleChestSettings.
    void Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                    std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) override;
    virtual void SetState(State state);
    virtual void HideScreen(const std::string& result);
    virtual void ClaimButton_OnClick();
    virtual void RewardedVideoButton_OnSkipButtonClick();
    virtual void RewardedVideoButton_OnRewardedVideoButtonShow(ShowingAdsState showAdsState, AdActionResultType result,
                                                               float rewardAmount);
    virtual void CreatePopupUnlock(std::shared_ptr<IPopupUnlockSettings> popupSettings);

    // Looked up in the service registry until found, then kept.
    General::Abstraction::ISoundManager* SoundManager();

    // Run state, read by the game's screen and the tests.
    const RewardPtr& CurrentReward() const { return currentReward; }
    bool IsReceived() const { return isReceived; }
    State CurrentState() const { return state; }
    UiKit::ChestAnimator* ChestAnimator() const { return chestAnimator.Get(); }

    // Authored, in the template's order.
    engine::Ref<RewardedVideoButton> rewardButton;
    engine::Ref<engine::ui::RichLabel> headerGiftText;
    engine::Ref<engine::scene::SceneObject> giftClaimPanel;
    engine::Ref<engine::ui::Button> claimButton;
    engine::Ref<engine::ui::Image> giftImage;
    engine::Ref<engine::scene::SceneObject> giftOpenConfetti;
    std::vector<engine::Ref<engine::render::ParticleSystem>> chestParticleSystems;
    engine::Ref<engine::render::ParticleSystem> shineSystem;
    engine::Ref<engine::scene::SceneObject> rewardPanel;
    engine::Ref<engine::ui::Image> rewardIcon;
    engine::Ref<engine::ui::RichLabel> rewardAmountText;
    engine::Ref<DynamicElement> iconIdleAnimation;
    std::shared_ptr<engine::scene::SceneObject> chestModel;
    engine::Ref<engine::scene::Transform> chestRoot;
    float shineScaleDelay = 0.f;
    engine::anim::AnimationCurve iconJumpCurve;
    float iconFirstJumpOffset = 100.f;
    float iconSecondJumpOffset = 50.f;
    float iconFirstJumpDuration = 0.4f;
    float iconSecondJumpDuration = 0.4f;
    float iconJumpDelay = 0.1f;
    float iconScaleDuration = 0.1f;
    SoundSettings openChestSoundSettings;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The chest has opened: the popup, or the panel's icon jumps and then the claim state.
    void OnChestOpened();
    void ShowRewardInPanel();

    bool isReceived = false;
    engine::Ref<UiKit::ChestAnimator> chestAnimator;
    std::shared_ptr<General::Abstraction::ISoundManager> soundManager;
    std::shared_ptr<ISingleChestSettings> settings;
    RewardPtr currentReward;
    State state = State::None;
    bool isOpening = false;
    bool wasHidden = false;

private:
    void ClaimClick() { ClaimButton_OnClick(); }
    void SkipClick() { RewardedVideoButton_OnSkipButtonClick(); }
    void VideoAnswer(ShowingAdsState s, AdActionResultType r, float v) {
        RewardedVideoButton_OnRewardedVideoButtonShow(s, r, v);
    }
};

ENGINE_DECLARE_TYPE(UiScreenSingleChest);

}  // namespace Modules::UiKit
