#pragma once
// The chest room "ChestRoom": nine closed chests and a key counter. Each tap on a closed chest spends a
// key and opens it; the n-th chest opened pays the n-th of nine prizes drawn at the start (eight coin
// prizes shuffled, the best prize inserted at the settings' position). Without keys a rewarded video
// gives three more and a no-thanks leaves; a tap without keys asks for an interstitial instead. Once
// all nine are open and the best prize's popup has closed, the room hides itself. The room pays only
// through its settings. Every step is overridable; delays count unscaled time and belong to the
// screen (or, for an opening, to its chest), so nothing fires once the room has hidden.
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/Abstraction/AdEnums.h"
#include "meta/Chests/IChestRoomSettings.h"
#include "meta/Common/SoundPlayback.h"
#include "ui/UiKit/Items/UiScreen.h"

namespace Modules::UiKit {

class ChestItem;
class IPopupUnlockSettings;
class IUiAdsController;
class KeysPanel;
class MoneyWidget;
class RewardedVideoAdvertisingButton;

class UiScreenChestRoom : public engine::content::SerializedComponent<UiScreenChestRoom, UiScreen> {
public:
    using AdActionResultType = General::Abstraction::AdActionResultType;
    using RewardPtr = std::shared_ptr<Rewards::Reward>;

    static constexpr const char* RewardsPoolSlot = "chest_room";
    static constexpr int MaxKeysValue = 3;
    static constexpr int ChestsCount = 9;
    static constexpr int CoinPrizesCount = 8;
    static constexpr const char* RewardedPlacement = "9ChestsReward";
    static constexpr const char* PopupShowReason = "unlock_in_chest_room";
    static constexpr const char* SetupErrorMessage =
        "Settings are empty or have incorrect setup! Check UiScreenChestRoom chestPrizes list!";

    // Throws InvalidCastException for settings that are not IChestRoomSettings.
    void Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                    std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) override;
    virtual void TryToShowInterstitialForKeys(int chestIndex);
    virtual void UpdatePanels();
    virtual void OpenChest(int chestIndex);
    virtual void CreatePopupUnlock(std::shared_ptr<IPopupUnlockSettings> popupSettings);
    virtual void NoThanksButtonAppearance();
    virtual void HideScreen(const std::string& result);
    virtual void RewardVideoButton_OnSkipButtonClick();
    virtual void RewardVideoButton_OnRewardedVideoButtonShow(AdActionResultType result);

    // Looked up in the service registry until found, then kept.
    IUiAdsController* UiAdsController();
    General::Abstraction::ISoundManager* SoundManager();
    // The screen's own counter, else the UI root's.
    UiKit::MoneyWidget* MoneyWidget() const;

    // Run state, read by the game's screen and the tests.
    const std::vector<engine::Ref<ChestItem>>& Chests() const { return chests; }
    const std::vector<RewardPtr>& ChestScreenItems() const { return chestScreenItems; }
    const RewardPtr& BestPrize() const { return bestPrize; }
    int OpenedChests() const { return openedChests; }
    bool CanBeClosed() const { return canBeClosed; }

    // Authored, in the template's order.
    engine::Ref<engine::ui::CanvasGroup> noThanksGroup;
    engine::Ref<RewardedVideoAdvertisingButton> rewardVideoAdvertisingButton;
    engine::Ref<engine::scene::SceneObject> buttonsRoot;
    engine::Ref<engine::ui::Image> bestPrizeIcon;
    engine::Ref<KeysPanel> keysPanel;
    std::shared_ptr<engine::scene::SceneObject> chestItem;
    engine::Ref<engine::scene::Transform> chestTransform;
    engine::Ref<UiKit::MoneyWidget> moneyWidget;
    float screenAutomaticHideDuration = 1.f;
    float chestsAppearanceOffset = 0.1f;
    float noThanksDelay = 1.f;
    float noThanksFadeDuration = 0.3f;
    SoundSettings openChestSoundSettings;
    SoundSettings keysShowSoundSettings;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The tap on chest `chestIndex`: a key opens it, no key asks for the interstitial.
    void ChestTap(int chestIndex);
    // The prize opened n-th: the coin prizes shuffled, made up to eight, the best prize inserted.
    void PreparePrizes(std::vector<RewardPtr> coinPrizes);
    void OnChestOpened(const RewardPtr& prize);
    bool AnyChestOpening() const;
    void DestroyChests();
    // A one-shot call after `delay` unscaled seconds, owned by the screen and killed by HideScreen.
    engine::tween::Tween After(float delay, std::function<void()> fn);

    std::vector<engine::Ref<ChestItem>> chests;
    int openedChests = 0;
    bool mboxClosing = false;
    bool inInterstitialProgress = false;
    bool alreadyClosing = false;
    bool canBeClosed = false;
    std::vector<RewardPtr> chestScreenItems;
    RewardPtr bestPrize;
    std::shared_ptr<IUiAdsController> uiAdsController;
    std::shared_ptr<General::Abstraction::ISoundManager> soundManager;
    std::shared_ptr<IChestRoomSettings> settings;
    // Counts visits, so an interstitial answer from an earlier visit opens nothing.
    int visit = 0;
    bool wasHidden = false;
    engine::tween::Tween noThanksCall;

private:
    void SkipClick() { RewardVideoButton_OnSkipButtonClick(); }
    void VideoAnswer(AdActionResultType result) { RewardVideoButton_OnRewardedVideoButtonShow(result); }
};

ENGINE_DECLARE_TYPE(UiScreenChestRoom);

}  // namespace Modules::UiKit
