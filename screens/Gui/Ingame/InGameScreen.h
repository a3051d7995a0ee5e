#pragma once
// The HUD while a level is played (screen "Ingame"): the level number, one dot per segment (or per
// cart on dungeon levels), the coin and key counters that collected items fly to, home and restart.
// When a segment ends it plays the outcome overlay: camera target, result label, room mask, lost
// stars, emoji effect, sounds, fireworks and the continue / restart / rewarded-skip buttons. Every
// scheduled step of the overlay belongs to the screen and ends with the overlay.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/Abstraction/AdEnums.h"
#include "level/Contracts/IInGameScreen.h"
#include "screens/Gui/Buttons/NoThanksButtons.h"
#include "screens/Gui/Ingame/GameStageItem.h"
#include "screens/Gui/Ingame/InGameCoinsCounter.h"
#include "screens/Gui/Ingame/InGameKeysCounter.h"
#include "screens/Gui/Ingame/IngameScreenSettings.h"
#include "services/Data/Levels/LevelTypes.h"
#include "services/Interfaces/ILevelService.h"
#include "services/Interfaces/ISoundsService.h"
#include "ui/UiKit/Items/UiScreen.h"
#include "ui/UiKit/Transitions/DynamicElementsSequence.h"

class LabelsHandler;
class MasksHandler;
namespace Sprocklet::Services::Events {
class IGameEventService;
class LevelEvents;
}  // namespace Sprocklet::Services::Events

namespace Sprocklet::Gui {

class InGameScreen : public engine::content::SerializedComponent<InGameScreen, Modules::UiKit::UiScreen>,
                     public Sprocklet::Game::IInGameScreen {
public:
    using AdCallback = std::function<void(Modules::General::Abstraction::AdActionResultType)>;

    static constexpr const char* levelKey = "label_level";
    static constexpr const char* SkipPlacement = "segment_skip";
    static constexpr float ReferenceWidth = 1242.f;
    static constexpr float ReferenceHeight = 2208.f;
    static constexpr float FailButtonsDelay = 2.4f;
    static constexpr float StarsDelay = 1.f;
    static constexpr float EffectDelay = 0.6f;
    static constexpr float FireworksDelay = 0.4f;
    static constexpr float FireworksHapticDelay = 0.6f;
    static constexpr float LabelPulseDelay = 1.3f;

    // The outcome camera size for base size `c` on a screen of the given pixels.
    static float OrthoSizeFor(float c, float screenWidth, float screenHeight);

    void Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings,
                    std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> stateEvents) override;

    // IInGameScreen.
    void TurnOnSegment(bool isWin, LevelSegmentBase* segmentInfo, std::function<void(bool)> callback) override;
    bool CanPressReplay() const override { return canPressReplay; }
    void SetCanPressReplay(bool value) override { canPressReplay = value; }
    void CreateStages(int amount, LevelContentType levelKind) override;
    Sprocklet::Game::IHudCounter* CoinsCounter() override { return coinsCounter.Get(); }
    Sprocklet::Game::IHudCounter* KeysCounter() override { return keysCounter.Get(); }

    void CreateStages(int amount, const GameStageItem* blueprint, engine::scene::Transform* root);
    void SetCurrentStage(int index);
    void UpdateSegmentInfo(Vexo::Services::ILevelService::LevelRef level);
    // Closes the overlay inside the default fade: a replay restarts the segment, else the outcome goes
    // to the callback TurnOnSegment was given.
    void HideSegmentScreen(bool isReplaySegment);
    void TryShowInterstitialAfterFail(AdCallback callback);
    void TryShowInterstitialToMenu(AdCallback callback);
    void RestartButton_OnToMenu();

    // Button handlers (public so the template's buttons and the tests press the same path).
    void RestartSegmentButton_OnClick();
    void MoveToMenuButton_OnClick();
    void CheatNextButton_OnClick();
    void RestartButton_OnClick();
    void ContinueButton_OnClick();
    void SkipButton_OnRewardedVideoButtonShow(Vexo::Gui::NoThanksRewardVideoButton* button,
                                              Modules::General::Abstraction::AdActionResultType result);

    bool IsSuccessCurrentSegment() const { return isSuccessCurrentSegment; }
    bool IsOverlayShown() const;
    const std::vector<engine::Ref<GameStageItem>>& Stages() const { return stages; }
    const std::shared_ptr<IngameScreenSettings>& Settings() const { return settings; }

    // Authored, in the template's order.
    engine::Ref<engine::ui::Button> restartSegmentButton;
    engine::Ref<engine::ui::Button> moveToMenuButton;
    engine::Ref<engine::ui::Button> cheatNextButton;
    engine::Ref<engine::ui::RichLabel> levelText;
    engine::Ref<engine::scene::SceneObject> stagesHolder;
    engine::Ref<engine::scene::SceneObject> levelInfoRoot;
    engine::Ref<engine::scene::Transform> stagesRoot;
    engine::Ref<GameStageItem> stagesBlueprint;
    engine::Ref<InGameCoinsCounter> coinsCounter;
    engine::Ref<InGameKeysCounter> keysCounter;
    engine::Ref<engine::scene::Transform> labelsRoot;
    engine::Ref<engine::scene::Transform> cartsProgressBarRoot;
    engine::Ref<engine::scene::Transform> cartsRoot;
    engine::Ref<GameStageItem> cartStageBlueprint;
    engine::Ref<engine::scene::Transform> segmentsRoot;
    engine::Ref<Modules::UiKit::DynamicElementsSequence> sequence;
    engine::Ref<engine::scene::Transform> buttonsWinRoot;
    engine::Ref<engine::scene::Transform> buttonsLoseRoot;
    engine::Ref<engine::scene::Transform> spawnPoint;
    engine::Ref<engine::ui::Button> continueButton;
    engine::Ref<engine::ui::Button> restartButton;
    engine::Ref<Vexo::Gui::NoThanksRewardVideoButton> skipSegmentRewardButton;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Sprocklet::Services::Events::LevelEvents* LevelEvents() const;
    Sprocklet::Game::Level* ActiveLevel() const;
    void ShowMenu();
    void ButtonsStep(bool isWin, bool isNoFail);
    void StarsStep();
    void EffectStep(bool isWin);
    void StartFireworks();
    // Unschedules the overlay's pending steps and stops the label pulse.
    void EndOverlaySteps();
    void StopFireworks();
    void SetGroupShown(engine::scene::Transform* group, bool shown);
    bool Cheats() const;

    std::shared_ptr<Vexo::Services::ILevelService> levelService;
    std::shared_ptr<Sprocklet::Services::Events::IGameEventService> gameEvents;
    engine::Ref<LabelsHandler> labelsHandler;
    engine::Ref<MasksHandler> masksHandler;
    std::function<void(bool)> callback;
    bool isSuccessCurrentSegment = false;
    std::vector<engine::Ref<GameStageItem>> stages;
    std::shared_ptr<IngameScreenSettings> settings;
    LevelContentType currentLevelContentType = LevelContentType::None;
    engine::Ref<engine::scene::SceneObject> resultEffect;
    Vexo::Services::ISoundsService::AudioHandle fireworksSound;
    bool fireworksStarted = false;
    bool canPressReplay = true;
    bool cheatListened = false;
    engine::Ref<LevelSegmentBase> currentSegment;
};

ENGINE_DECLARE_TYPE(InGameScreen);

}  // namespace Sprocklet::Gui
