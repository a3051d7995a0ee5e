#pragma once
// The game's level-result screen ("ResultWin", "ResultLose"). It replaces the kit's initialization
// (the flow state is closed by the settings' OnHide alone), pays coins by the number of stars, leads
// the stars toward the builder's next unlock price and leaves through wave fades. Each way out (the
// coins, the builder, the stars' continue) runs once per show: a second tap while the fade covers does
// not pay or hide again. With nothing left to unlock (a target of 0 or less) the fill is empty and the
// count label shows the balance alone.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/scene/Transform.h"
#include "meta/Result/UiScreenResultUnlock.h"

namespace Sprocklet::Gui {

class CustomUIScreenResultUnlock
    : public engine::content::SerializedComponent<CustomUIScreenResultUnlock, Modules::UiKit::UiScreenResultUnlock> {
public:
    using Base = Modules::UiKit::UiScreenResultUnlock;
    using Base::SetStars;

    static constexpr const char* WinScreenId = "ResultWin";
    static constexpr const char* LoseScreenId = "ResultLose";
    static constexpr const char* HammersEffect = "Ui_Hammers";
    static constexpr const char* HammersSound = "hammers_collect";
    static constexpr float HammersEffectLifetime = 3.f;
    static const std::vector<int>& DefaultRewardByStarsCount();

    CustomUIScreenResultUnlock();
    CustomUIScreenResultUnlock(const CustomUIScreenResultUnlock&) = delete;  // cloned from its registered fields

    // Throws InvalidCastException for settings that are not IResultUnlockSettings.
    void Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings,
                    std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> stateEvents) override;
    void OnHide() override;
    void StarsProgress() override;
    void FillRewardProgress(int starsCount) override;
    void SwitchScreenComponents(bool isStarsPart) override;
    void StartBonusStarsAnimation() override;
    void SwitchCoinsToStars() override;
    void CoinsRewardedButton_OnSkipButtonClick() override;
    void BuilderButton_OnClick() override;
    void StarsRewardedButton_OnSkipButtonClick() override;
    void MoneyWidget_OnFlightEnd() override;

    // The coins for the level's stars; an empty array is rebuilt as {190, 380, 570} and a star count
    // outside it is clamped into it (logged).
    int GetBonusCoins();
    // The star show; `onComplete` runs once the offer's buttons have faded in.
    void SetStars(std::function<void()> onComplete);
    // Hides the object, and `delay` seconds (scaled) later shows it and fades its canvas group in.
    void ShowWithFade(engine::scene::SceneObject* button, float delay);
    void DoFade(std::function<void()> onComplete);

    // Run state, read by the tests.
    int StarsReward() const { return starsReward; }
    int CoinsReward() const { return coinsReward; }
    bool IsLeaving() const { return isLeaving; }

    // Authored.
    engine::Ref<engine::scene::Transform> headerText;
    engine::Ref<engine::scene::Transform> rewardsContainer;
    engine::anim::AnimationCurve headerScaleCurve;
    engine::Ref<engine::scene::Transform> startsFillEffectRoot;
    std::vector<int> rewardByStarsCount;

protected:
    std::shared_ptr<Modules::UiKit::IResultUnlockSettings> settings;

private:
    // The fill and the count label; a target of 0 or less fills nothing and shows the balance alone.
    void RefreshProgress();
    // The shape's receive bounce (two yoyo loops), then, with `thenPulse`, its endless pulse.
    void ReceiveOnShape(bool thenPulse);
    void PulseForever(engine::scene::Transform& transform, float scale);
    // A way out starts once per show.
    bool BeginLeaving();
    void ShowNoThanks(const engine::Ref<Modules::UiKit::CompositeRewardedVideoButton>& button);
    void SpawnStarGhost(engine::scene::SceneObject& icon);
    void PlayHammersEffect();

    bool isLeaving = false;
};

ENGINE_DECLARE_TYPE(CustomUIScreenResultUnlock);

}  // namespace Sprocklet::Gui
