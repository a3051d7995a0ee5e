/*
 * Builds a working builder screen from code, so that tests can drive it through the game's service
 * and events without loading a layout. Small helpers make the widgets and the detached cell
 * templates, and the fixture's SetUp wires them into the unlock panel, the decorations and the
 * screen. Everything is assembled under one inactive object, which turns active only when
 * BuilderShowed fires, so the components wake with their references filled in. A test therefore
 * prepares its data first, then shows the builder, and reads the result through the fixture's
 * pointers.
 */
#pragma once
// The game's builder screen built in code over the game's service and the test world: the unlock
// panel with its two cell templates, the decorations panel with its cell template, the bottom button,
// the close button root, the tutorial hand, and a rewarded-video-ready ad manager.
#include <memory>
#include <string>

#include "GameServiceFixture.h"
#include "builder/Screen/BuilderDecorations.h"
#include "builder/Screen/BuilderUnlockPanel.h"
#include "builder/Screen/BuilderVariantCell.h"
#include "builder/Screen/CustomBuilderScreen.h"
#include "builder/Screen/DecorCell.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "puzzle/Host/ITutorialAnnouncer.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"

namespace buildertest {

using engine::ui::Button;
using engine::ui::CanvasGroup;
using Modules::UiKit::RewardedVideoAdvertisingButton;
using Modules::UiKit::Builder::BuilderDecorations;
using Modules::UiKit::Builder::BuilderUnlockPanel;
using Modules::UiKit::Builder::BuilderVariantCell;
using Modules::UiKit::Builder::CustomBuilderScreen;
using Modules::UiKit::Builder::DecorCell;

// The tutorial caption of the test content: records how it was started and stopped.
class RecordingCaption : public engine::scene::Cloneable<RecordingCaption>,
                         public Sprocklet::Pipes::ITutorialAnnouncer {
public:
    void Initialize(const std::string& text, float delay, float maxTextSize, float bounceTime) override {
        // Packs the arguments into one string that a test can compare at once. Delay and size lose
        // their fractions and the bounce time keeps three characters: "Tap", 1.5, 60 and 0.25 give
        // "Tap 1 60 0.2".
        started = text + " " + std::to_string(static_cast<int>(delay)) + " " +
                  std::to_string(static_cast<int>(maxTextSize)) + " " + std::to_string(bounceTime).substr(0, 3);
    }
    // The flag stays true once set; a later Initialize does not clear it.
    void Stop() override { stopped = true; }
    std::string started;
    bool stopped = false;
};

ENGINE_DECLARE_TYPE(RecordingCaption);

// The RectTransform is put in place before the caller adds any widget or layout component to the
// child.
inline SceneObject& UiChild(SceneObject& parent, const std::string& name) {
    auto& child = parent.CreateChild(name);
    child.UseTransform<engine::ui::RectTransform>();
    return child;
}

// A rewarded button on its own object, with the button it listens to.
inline RewardedVideoAdvertisingButton& MakeRewardedButton(SceneObject& object) {
    // The plain button comes first because the rewarded one needs a reference to it; both live on
    // the object passed in, so that object must not already carry a Button.
    auto& button = object.AddComponent<Button>();
    auto& rewarded = object.AddComponent<RewardedVideoAdvertisingButton>();
    rewarded.rewardButton = &button;
    return rewarded;
}

// Makes one of the two unlock cells, which differ only in name and in the button on "Action". The
// cell's pointers lead to parts of its own tree, and the returned shared_ptr keeps that tree alive
// outside the scene.
inline std::shared_ptr<SceneObject> VariantCellTemplate(bool rewarded) {
    std::shared_ptr<SceneObject> root = SceneObject::CreateDetached(rewarded ? "RewardedCell" : "HammerCell");
    root->UseTransform<engine::ui::RectTransform>();
    auto& cell = root->AddComponent<BuilderVariantCell>();
    cell.selectButton = &root->AddComponent<Button>();
    cell.variantImage = &UiChild(*root, "Picture").AddComponent<engine::ui::Image>();
    auto& action = UiChild(*root, "Action");
    if (rewarded)
        MakeRewardedButton(action);
    else
        action.AddComponent<Button>();
    // The cell is given the action object and not a button, so the kind of cell shows only in the
    // components found there.
    cell.actionButtonGo = &action;
    return root;
}

// Unlike the unlock cells, one template serves both ways of getting a decoration: it carries a
// plain and a rewarded button side by side, along with the incomplete, complete and locked roots.
inline std::shared_ptr<SceneObject> DecorCellTemplate() {
    std::shared_ptr<SceneObject> root = SceneObject::CreateDetached("DecorCell");
    root->UseTransform<engine::ui::RectTransform>();
    auto& cell = root->AddComponent<DecorCell>();
    cell.previewButton = &UiChild(*root, "Preview").AddComponent<Button>();
    cell.getButton = &UiChild(*root, "Get").AddComponent<Button>();
    cell.adsGetButton = &MakeRewardedButton(UiChild(*root, "AdsGet"));
    cell.incompleteRoot = &UiChild(*root, "Incomplete");
    cell.completeRoot = &UiChild(*root, "Complete");
    cell.lockedRoot = &UiChild(*root, "Locked");
    cell.progressSlider = &UiChild(*root, "Progress").AddComponent<engine::ui::Slider>();
    cell.progressLabels = &UiChild(*root, "Count").AddComponent<engine::ui::RichLabel>();
    cell.icons.emplace_back(&UiChild(*root, "Icon").AddComponent<engine::ui::Image>());
    return root;
}

class ScreenScene : public GameServiceScene {
protected:
    void SetUp() override {
        GameServiceScene::SetUp();
        // The placement is made ready before any screen component exists, so a rewarded button
        // that asks when it wakes already finds a video.
        ads->placements["BuilderDecor"].showAdsState = Ads::RewardedVideoShowingAdsState::Rewarded;
        auto& object = SceneObject::Create("BuilderScreen");
        object.UseTransform<engine::ui::RectTransform>();
        // Must come before the components are added: on an active object they would wake at once,
        // with their fields still null.
        object.SetActive(false);
        screenObject = &object;
        decorations = &object.AddComponent<BuilderDecorations>();
        screen = &object.AddComponent<CustomBuilderScreen>();

        auto& panelObject = UiChild(object, "UnlockPanel");
        panel = &panelObject.AddComponent<BuilderUnlockPanel>();
        panel->canvasGroup = &panelObject.AddComponent<CanvasGroup>();
        panel->variantCellsRoot = UiChild(panelObject, "Cells").GetComponent<engine::ui::RectTransform>();
        panel->hammerVariantCells = VariantCellTemplate(false);
        panel->rewardedVariantCells = VariantCellTemplate(true);
        screen->unlockPanel = panel;

        auto& decorRoot = UiChild(object, "Decor");
        decorRoot.AddComponent<CanvasGroup>();
        auto& content = UiChild(decorRoot, "Content");
        content.AddComponent<engine::ui::HorizontalLayoutGroup>();
        // The decorations and the screen get the same decor root, so both act on one object and
        // one CanvasGroup. Keep the two assignments in step.
        decorations->decorRoot = &decorRoot;
        decorations->contentRoot = &content.GetTransform();
        // Held as a template outside the scene; the cells a test sees are the ones found under the
        // screen object.
        decorations->decorCell = DecorCellTemplate();
        screen->decorRoot = &decorRoot;

        auto& bottom = UiChild(object, "NoThanks");
        bottom.AddComponent<CanvasGroup>();
        screen->noThanksButton = &bottom.AddComponent<Button>();
        screen->noThanksButtonText = &UiChild(bottom, "Label").AddComponent<engine::ui::RichLabel>();
        auto& closeRoot = UiChild(object, "CloseRoot");
        // Alpha() reads the CanvasGroup without a null check, so each root whose fade a test wants
        // to read needs one, as here and on the decor root and bottom button.
        closeRoot.AddComponent<CanvasGroup>();
        screen->closeButtonRoot = &closeRoot;
        screen->closeButton = &UiChild(closeRoot, "Close").AddComponent<Button>();
        auto& continueGroup = UiChild(object, "Continue");
        // The group sits on the parent and the button on its child, so fading the group covers the
        // button as well.
        screen->continueButtonCanvasGroup = &continueGroup.AddComponent<CanvasGroup>();
        screen->continueButton = &UiChild(continueGroup, "Button").AddComponent<Button>();
        screen->tapHandBlueprint = SceneObject::CreateDetached("Hand");
        // A scale other than 1 makes it possible to tell whether a hand made from this template
        // keeps its size.
        screen->tapHandBlueprint->GetTransform().SetLocalScale({2.f, 2.f, 2.f});
        // The screen manager shows the screen before the builder's first events reach it.
        Events().BuilderShowed.Add(engine::Owner::Global(), [this] { screenObject->SetActive(true); });
    }

    float Alpha(const engine::Ref<SceneObject>& object) { return object->GetComponent<CanvasGroup>()->Alpha(); }
    // Passing true includes inactive objects, so cells are found even while the screen or a panel
    // is hidden. The list is gathered anew on each call; fetch it again after the cells are
    // rebuilt.
    std::vector<DecorCell*> Cells() { return screenObject->GetComponentsInChildren<DecorCell>(true); }

    // Plain pointers into the scene, null until SetUp has run; the fixture does not own what they
    // point to.
    SceneObject* screenObject = nullptr;
    CustomBuilderScreen* screen = nullptr;
    BuilderDecorations* decorations = nullptr;
    BuilderUnlockPanel* panel = nullptr;
};

}  // namespace buildertest
