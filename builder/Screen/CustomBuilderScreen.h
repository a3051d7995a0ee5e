#pragma once
// The game's builder screen. After an unlock it clicks continue on the player's behalf; then the first
// five decor cells appear one after another and one bottom button fades in that closes the builder
// ("label_continue" after an unlock, "label_no_thanks" in a free look from the menu, upper-cased). It
// runs a one-time hand and caption over the first variant cell and another over the first decor cell,
// shows the money counter and reports every item and decor unlock to the game's analytics.
#include <memory>
#include <string>
#include <vector>

#include "builder/Events/BuilderEvents.h"
#include "builder/Screen/BuilderScreen.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RichLabel.h"

namespace Modules::UiKit {
class MoneyWidget;
}

namespace Sprocklet::Pipes {
class ITutorialAnnouncer;
}

namespace Modules::UiKit::Builder {

class CustomBuilderScreen : public engine::content::SerializedComponent<CustomBuilderScreen, BuilderScreen> {
public:
    static constexpr std::string_view continueKey = "label_continue";
    static constexpr std::string_view noThanksKey = "label_no_thanks";
    static constexpr std::string_view TutorialCaptionKey = "label_tutorial_tap_to_choose";
    static constexpr std::string_view TutorialCaptionPath = "Blueprints/Gui/Tutorial/TutorAnnouncer";
    // The decor appearance scales in this many cells at most.
    static constexpr int AppearingDecorCells = 5;

    CustomBuilderScreen() = default;
    CustomBuilderScreen(const CustomBuilderScreen& other);

    const std::string& State() const { return state; }
    bool IsFromBuilderState() const { return isFromBuilderState; }
    engine::scene::SceneObject* TapHand() const { return tapHand.Get(); }
    engine::scene::SceneObject* Caption() const { return announcer.Get(); }

    engine::Ref<engine::ui::Button> noThanksButton;
    engine::Ref<engine::scene::SceneObject> closeButtonRoot;
    engine::Ref<engine::ui::RichLabel> noThanksButtonText;
    float fromMenuToDecorDelay = 0.3f;
    engine::Ref<engine::scene::SceneObject> decorRoot;
    float timerForFade = 1.f;
    float timerForNoThanks = 0.5f;
    float timerForAppearDecorCell = 0.2f;
    float timerBetweenAppearDecorCell = 0.1f;
    std::shared_ptr<engine::scene::SceneObject> tapHandBlueprint;
    engine::Ref<MoneyWidget> widget;
    float duration = 0.5f;
    float bounceSize = 1.2f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ShowContinueButton() override;

private:
    void CloseButton_OnClick();
    void OnItemUnlockPanelRequested(const std::string& itemId);
    void BuilderService_CloseButtonRequested();
    void DecorEventsOnDecorScrollRequest();
    void Builder_ItemUnlocked(const BuilderEvents::ItemUnlockInfo& info);
    void InputOnOnPointerDown() { DismissTutorial(); }
    void EventsOnItemVariantPreviewed(const BuilderEvents::ItemVariantPreviewInfo&) { DismissTutorial(); }
    void DecorPreviewOnClick();
    void ShowWithFadeDecor();
    void ShowNoThanksFade();
    void PlayTutorial(engine::scene::Transform& target);
    void ShowCaption(engine::Ref<engine::scene::Transform> target);
    void DismissTutorial();
    void SetLabel(std::string text);
    void After(float seconds, std::function<void()> call);
    // The UI root's own counter (not this screen's), shown over every screen; null without one.
    Modules::UiKit::MoneyWidget* UiRootMoneyWidget() const;
    engine::ui::CanvasGroup* NoThanksGroup() const;

    bool isFromBuilderState = false;
    std::string state;
    engine::Vector3 initScale;
    engine::tween::Sequence sequence;
    engine::Ref<engine::scene::SceneObject> tapHand;
    engine::Ref<engine::scene::SceneObject> announcer;
    // The caption's pending appearance: killed with the tutorial, so a quick dismissal leaves none.
    engine::tween::Tween captionCall;
    std::vector<engine::Ref<engine::ui::Button>> decorCellPreviewButtons;
};

ENGINE_DECLARE_TYPE(CustomBuilderScreen);

}  // namespace Modules::UiKit::Builder
