#pragma once
// The full screen "Roulette": a wheel of sectors, the first four paying coins and the others content
// items drawn from the rewards pool under the slots "roulette_0".. "roulette_3". One free spin per
// refresh period and one more after each rewarded video; the wheel turns to a weighted draw, the win
// shows in the popup "Unlock" and is paid through the settings when the popup closes. A countdown
// runs to the next period, which brings new sectors and a new free spin. The screen pays nothing
// itself. Every step is overridable so the game's screen can replace a few and keep the rest.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/Abstraction/SoundContracts.h"
#include "meta/Common/SoundPlayback.h"
#include "meta/Roulette/IRouletteSettings.h"
#include "meta/Roulette/RouletteData.h"
#include "meta/Roulette/RouletteElement.h"
#include "ui/UiKit/Items/UiScreen.h"

namespace Modules::UiKit {

class MoneyWidget;
class PopupUnlockSettings;
class SingleRewardedVideoButton;

class RouletteScreen : public engine::content::SerializedComponent<RouletteScreen, UiScreen> {
public:
    using AdActionResultType = General::Abstraction::AdActionResultType;

    static constexpr const char* RewardsJsonKey = "roulette_rewards_json";
    static constexpr const char* RewardsPoolMetaPrefix = "roulette_";
    static constexpr const char* CountdownMask = "{0:D2}:{1:D2}:{2:D2}";
    static constexpr const char* PopupShowReason = "unlock_by_roulette";
    // Sectors from this index on pay content.
    static constexpr int FirstContentSector = 4;

    // One content sector of the stored "roulette_rewards_json" array.
    struct RouletteRewardData {
        std::string id;
        bool isActive = false;
    };

    RouletteScreen() = default;
    RouletteScreen(const RouletteScreen&) = delete;  // cloned from its registered fields

    // Throws InvalidCastException for settings that are not IRouletteSettings.
    void Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                    std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) override;
    virtual void SetReward(const RouletteSectors& rewards);
    virtual void RefreshVisual();
    // "free" or "ads"; the reason is for subclasses.
    virtual void Spin(const std::string& reason);
    virtual void HideSpinButtons();
    virtual void RefreshSpinButtons();
    // Reports a paid reward: a content id or "soft_<amount>". Empty here.
    virtual void SendReward(const std::string& id);
    virtual void ApplyRewards(const std::shared_ptr<RouletteRewardContainer>& container);
    virtual void CreatePopupUnlock(const std::shared_ptr<PopupUnlockSettings>& popupSettings);
    virtual engine::tween::Sequence PlaySpinAnimation(float angle, float duration);
    virtual engine::tween::Sequence PlaySpinEffect(float duration);
    virtual void Hide();
    virtual void RefreshRouletteItems();
    virtual void SetUpdateTimer();
    virtual void CloseButton_OnClicked();
    virtual void RewardedVideoButton_OnRewardedVideoButtonShow(AdActionResultType result);
    virtual void FreeSpinButton_OnClicked();

    // The sound service, looked up until found, then kept.
    General::Abstraction::ISoundManager* SoundManager();
    // The screen's own money counter, else the UI root's.
    MoneyWidget* MoneyWidgetInUse() const;
    // One new sector per settings entry: the stored content sectors unless `refresh`, else fresh draws.
    RouletteSectors GetRouletteRewards(bool refresh);
    void SaveRewards();
    // The stored content sectors whose ids the content database knows; none when nothing readable is stored.
    RouletteSectors LoadRewards();
    void DisposeSpinSound();

    // Run state, read by the game's screen and the tests.
    const RouletteSectors& CurrentRewards() const { return currentRewards; }
    bool IsInIdle() const { return isInIdle; }
    bool ShouldUpdateRoulette() const { return shouldUpdateRoulette; }
    bool CanUpdateTimer() const { return canUpdateTimer; }
    RouletteElement* LastWinElement() const { return lastWinElement.Get(); }
    const std::shared_ptr<IRouletteSettings>& Settings() const { return settings; }

    // Authored, in the template's order.
    engine::Ref<engine::scene::Transform> rotateTransform;
    engine::Ref<engine::render::ParticleSystem> spinEffect;
    std::shared_ptr<RouletteData> rouletteData;
    engine::Ref<MoneyWidget> moneyWidget;
    engine::Ref<engine::scene::SceneObject> reloadTimer;
    engine::Ref<engine::ui::RichLabel> timeForNextRefreshText;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<SingleRewardedVideoButton> rewardedVideoButton;
    engine::Ref<engine::ui::Button> freeSpinButton;
    std::vector<engine::Ref<RouletteElement>> elements;
    SoundSettings spinSound;
    SoundSettings screenEnterSound;
    SoundSettings rewardGetSound;
    SoundSettings flyingCollectSound;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    // What the screen's tweens are tagged with: killing it stops the spin.
    const void* Tag() const { return static_cast<const engine::scene::Component*>(this); }
    // The element showing `container`, else -1.
    int ElementIndexOf(const std::shared_ptr<RouletteRewardContainer>& container) const;
    std::shared_ptr<RouletteRewardContainer> PickWinner(const RouletteSectors& candidates);

    RouletteSectors currentRewards;
    engine::Ref<RouletteElement> lastWinElement;
    bool shouldUpdateRoulette = false;
    bool canUpdateTimer = false;
    bool isInIdle = false;
    bool isHidden = false;
    std::shared_ptr<General::Abstraction::ISoundManager> soundManager;
    General::Abstraction::AudioHandle spinSoundWrapper;
    std::shared_ptr<IRouletteSettings> settings;

private:
    void CloseClick() { CloseButton_OnClicked(); }
    void FreeSpinClick() { FreeSpinButton_OnClicked(); }
    void VideoAnswer(AdActionResultType result) { RewardedVideoButton_OnRewardedVideoButtonShow(result); }
};

ENGINE_DECLARE_TYPE(RouletteScreen::RouletteRewardData);
ENGINE_DECLARE_TYPE(RouletteScreen);

}  // namespace Modules::UiKit
