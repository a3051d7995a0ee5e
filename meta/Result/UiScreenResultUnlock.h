#pragma once
// The kit's level-result screen. After a level it grants the level's stars and coins, shows how far the
// stars go toward the next target (the next builder unlock, or a content item) and offers two rewarded
// videos: the coins times the level's multiplier, and three extra stars. Its two parts, stars and
// coins, show one after the other; the settings choose which comes first. The screen pays and stores
// nothing itself: every payment goes through the settings' callbacks. Every step is overridable, so the
// game's screen can replace a few and keep the rest. Delayed calls count unscaled time; tweens and
// sequences run on scaled time and target the screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/Abstraction/RewardedVideoSettings.h"
#include "meta/Common/SoundPlayback.h"
#include "services/Interfaces/ResultUnlockSettings.h"
#include "ui/UiKit/Items/UiScreen.h"

namespace Modules::UiKit {

class CoinsFlightController;
class CompositeRewardedVideoButton;
class MoneyWidget;

class UiScreenResultUnlock : public engine::content::SerializedComponent<UiScreenResultUnlock, UiScreen> {
public:
    using AdActionResultType = General::Abstraction::AdActionResultType;
    using ShowingAdsState = General::Abstraction::RewardedVideoShowingAdsState;
    using StarsRewardType = Modules::UiKit::StarsRewardType;
    using RewardImageSettings = Modules::UiKit::RewardImageSettings;

    static constexpr const char* StarsRewardName = "stars";
    static constexpr const char* CoinsRewardName = "coins";
    // The stars the extra-stars video grants.
    static constexpr int StarsRewardCount = 3;
    static constexpr const char* CoinsPlacement = "ResultCoinsReward";
    static constexpr const char* StarsPlacement = "ResultStarsReward";

    // One star slot of the stars row.
    struct LevelCompleteStar {
        engine::Ref<engine::ui::Image> back;
        engine::Ref<engine::ui::Image> icon;
        engine::Ref<engine::render::ParticleSystem> particle;
    };

    UiScreenResultUnlock() = default;
    UiScreenResultUnlock(const UiScreenResultUnlock&) = delete;  // cloned from its registered fields
    void RemapReferences(engine::scene::Remapper& remapper) override;

    // Slots 3 to 26, in order (1 and 2 are the enable and disable steps).
    // Throws InvalidCastException for settings that are not IResultUnlockSettings.
    void Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                    std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) override;
    void OnShow() override;
    void OnHide() override;
    virtual void Hide(const std::string& result);
    virtual void StarsProgress();
    virtual void SetStars();
    virtual void UpdateProgress(int starIndex);
    virtual void PlayStarsEffect(int starIndex);
    virtual void FillRewardProgress(int starsCount);
    virtual void GiveRewardToUser();
    virtual void SwitchScreenComponents(bool isStarsPart);
    virtual void SetRewardImage(std::shared_ptr<engine::render::Sprite> rewardSprite,
                                std::shared_ptr<engine::render::Sprite> rewardBackSprite);
    virtual void StartBonusStarsAnimation();
    virtual void SwitchStarsToCoins();
    virtual void SwitchCoinsToStars();
    virtual void SetStarsRewardAvailability();
    virtual void ResultOpenAd_OnShow(AdActionResultType) {}
    virtual void GalleryHideAd_OnShow(AdActionResultType) {}
    virtual void CoinsRewardedButton_OnRewardButtonClick(ShowingAdsState adsState, AdActionResultType result,
                                                         float reward);
    virtual void StarsRewardedButton_OnRewardButtonClick(ShowingAdsState adsState, AdActionResultType result,
                                                         float reward);
    virtual void CoinsRewardedButton_OnSkipButtonClick();
    virtual void BuilderButton_OnClick();
    virtual void StarsRewardedButton_OnSkipButtonClick();
    virtual void MoneyWidget_OnFlightEnd();

    // The sound service, looked up until found.
    General::Abstraction::ISoundManager* SoundManager();

    // Run state, read by the game's screen and the tests.
    int CurrentStarsCount() const { return currentStarsCount; }
    int StarsToUnlock() const { return starsToUnlock; }
    int CoinsRewardAmount() const { return coinsRewardAmount; }
    bool IsStarsRewardActive() const { return isStarsRewardActive; }
    bool UseAdWatch() const { return useAdWatch; }

    // Authored, in the template's order.
    engine::Ref<engine::scene::SceneObject> starsRoot;
    std::vector<LevelCompleteStar> stars;
    engine::anim::AnimationCurve starsScaleCurve;
    float starsAnimationDuration = 0.3f;
    float starsAnimationTimeOffset = 0.1f;
    engine::Ref<CoinsFlightController> starsFlightController;
    engine::Ref<CompositeRewardedVideoButton> coinsRewardedButton;
    engine::Ref<CompositeRewardedVideoButton> starsRewardedButton;
    engine::Ref<engine::scene::SceneObject> coinsRewardedButtonObject;
    engine::Ref<engine::scene::SceneObject> starsRewardedButtonObject;
    engine::Ref<engine::ui::CanvasGroup> coinsRewardButtonGroup;
    engine::Ref<engine::ui::CanvasGroup> starsRewardButtonGroup;
    float buttonShowHideDelay = 0.2f;
    engine::Ref<engine::ui::RichLabel> moneyRewardMultiplierLabel;
    engine::Ref<engine::ui::Button> starsContinueButton;
    engine::Ref<engine::ui::Button> coinsContinueButton;
    engine::Ref<engine::ui::Button> builderButton;
    bool showValuesOnButtons = false;
    engine::Ref<engine::ui::RichLabel> starsRewardedCount;
    engine::Ref<engine::ui::RichLabel> starsFreeCount;
    engine::Ref<engine::ui::RichLabel> coinsFreeCount;
    engine::Ref<engine::scene::SceneObject> starsRewardRoot;
    engine::Ref<engine::scene::Transform> shapeImageTransform;
    engine::Ref<engine::ui::Image> rewardImage;
    engine::Ref<engine::ui::Image> rewardBackImage;
    engine::Ref<engine::ui::RichLabel> starsCountLabel;
    engine::anim::AnimationCurve receiveCurve;
    float receiveScale = 1.15f;
    float receiveDuration = 0.6f;
    bool canOverChargeProgress = false;
    std::shared_ptr<engine::render::Sprite> hammerFrontImage;
    std::shared_ptr<engine::render::Sprite> hammerBackImage;
    std::vector<engine::Ref<engine::render::ParticleSystem>> startParticles;
    engine::Ref<engine::render::ParticleSystem> rewardParticle;
    std::vector<SoundSettings> starSounds;
    SoundSettings fireworks;
    SoundSettings confettiDropSound;
    engine::Ref<MoneyWidget> moneyWidget;
    engine::Ref<engine::scene::SceneObject> moneyRewardComponent;
    engine::Ref<engine::ui::RichLabel> moneyRewardLabel;
    float starsAppearanceDelay = 1.5f;
    float unlockPopupDelay = 1.f;
    float screenHideDelay = 1.f;
    float screenSwitchDelay = 1.f;
    std::shared_ptr<engine::render::Sprite> errorSpriteBack;
    std::shared_ptr<engine::render::Sprite> errorSpriteFront;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // A one-shot call after `delay` unscaled seconds, dropped with the screen.
    void After(float delay, std::function<void()> fn);
    // The stars that count toward the target: the fill and "{0}/{1}".
    void ShowProgress(int count);
    void PulseShape();
    void FadeGroupsInTurn(engine::ui::CanvasGroup* out, engine::ui::CanvasGroup* in);
    // The screen's own money counter, else the UI root's.
    MoneyWidget* MoneyWidgetInUse() const;

    std::shared_ptr<General::Abstraction::ISoundManager> soundManager;
    std::shared_ptr<IResultUnlockSettings> customSettings;
    RewardImageSettings rewardImageSettings;
    int starsReward = 0;
    int starsToUnlock = 0;
    int coinsReward = 0;
    int coinsRewardAmount = 0;
    bool useAdWatch = false;
    int currentStarsCount = 0;
    int coinsRewardMultiplier = 0;
    bool isStarsRewardActive = false;
    bool canSwitchStars = true;
    bool wasStarsGot = false;
    bool firstShowStarsReward = false;
    StarsRewardType starsRewardType = StarsRewardType::Builder;
    bool fillBuilderRewardSettings = true;
    std::function<RewardImageSettings()> nextRewardImageSettings;
    std::function<int()> nextShapeStarsCount;
    std::function<int()> getCurrency;
    std::function<void(int)> onGetStars;
    IResultUnlockSettings::PayCallback onGetCoins;
    IResultUnlockSettings::PayCallback onGetCoinsAd;
    std::function<void()> onRewardComplete;
    std::function<void()> onScreenHide;
    bool wasHidden = false;
    engine::tween::Tween pulseTween;
    engine::Vector3 shapeBaseScale{1.f, 1.f, 1.f};
    bool shapeScaleKnown = false;

private:
    void CoinsSkip() { CoinsRewardedButton_OnSkipButtonClick(); }
    void StarsSkip() { StarsRewardedButton_OnSkipButtonClick(); }
    void BuilderClick() { BuilderButton_OnClick(); }
    void FlightEnd() { MoneyWidget_OnFlightEnd(); }
    void CoinsAnswer(ShowingAdsState s, AdActionResultType r, float v) {
        CoinsRewardedButton_OnRewardButtonClick(s, r, v);
    }
    void StarsAnswer(ShowingAdsState s, AdActionResultType r, float v) {
        StarsRewardedButton_OnRewardButtonClick(s, r, v);
    }
};

ENGINE_DECLARE_TYPE(UiScreenResultUnlock::LevelCompleteStar);
ENGINE_DECLARE_TYPE(UiScreenResultUnlock);

}  // namespace Modules::UiKit
