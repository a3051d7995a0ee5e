/*
 * Sets up the fade and popups on a running UI root, then uses the `act` string to choose one scene
 * to play. Acts that need something from the scene check for it and log an error when it is
 * missing. The caption and panel acts copy a loaded template under the same root transform, while
 * the no-thanks act works on widgets already in the scene and keeps its running total in `money`.
 */
#include "showcase/screens/ScreensShowcase.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "puzzle/Host/ITutorialAnnouncer.h"
#include "screens/Fades/CustomFade.h"
#include "screens/Gui/Announcers/TutorialAnnouncer.h"
#include "screens/Gui/Announcers/UiAnnouncerPopup.h"
#include "screens/Gui/Legacy/FadePanel.h"
#include "screens/Gui/Legacy/RewardTicketsPanel.h"
#include "screens/Gui/Popups/GamePopupTemplates.h"
#include "services/Rewards/CurrencyRewardItems.h"
#include "ui/UiKit/Managers/UiManager.h"

namespace Vexo::Gui::Dev {
ENGINE_REGISTER_TYPE(ScreensShowcase) {
    using S = Vexo::Gui::Dev::ScreensShowcase;
    r.Name("Vexo.Gui.Dev.ScreensShowcase").Base<engine::scene::Component>();
    r.Field("act", &S::act)
        .Field("compositeButton", &S::compositeButton)
        .Field("noThanksButton", &S::noThanksButton)
        .Field("moneyWidget", &S::moneyWidget)
        .Field("money", &S::money)
        .Field("reward", &S::reward)
        .Field("announcerSprite", &S::announcerSprite)
        .Field("captionRoot", &S::captionRoot)
        .Field("captionText", &S::captionText);
}

void ScreensShowcase::OnFirstFrame() {
    auto* root = Modules::UiKit::UiManager::Instance();
    if (!root) {
        engine::Log::Error("Screens showcase: no UI root is running; nothing to show.");
        return;
    }
    CustomFade* fade = CustomFade::Attach(root->GetTransform());
    // Added before the act is chosen, so the popups are there for every act, including an unknown
    // one.
    if (auto* popups = root->PopupManager()) GamePopupTemplates::Add(*popups);
    engine::Log::Info("Screens showcase: act '" + act + "'.");
    if (act == "WaveFade") {
        if (fade)
            fade->FadeInOut(
                CustomFade::FadeType::WaveFade, [] { engine::Log::Info("Screens showcase: covered."); },
                [] { engine::Log::Info("Screens showcase: uncovered."); });
    } else if (act == "NoThanks") {
        StartNoThanks();
    } else if (act == "Announcer") {
        if (auto* announcer = UiAnnouncerPopup::Instance())
            announcer->SetLabel(announcerSprite, std::nullopt, std::nullopt, false, false);
    } else if (act == "Caption") {
        StartCaption();
    } else if (act == "TicketsPanel" || act == "FadePanel") {
        StartPanel();
    }
}

void ScreensShowcase::StartNoThanks() {
    // The widget is optional, but it gets its starting value before the button can be tapped, so
    // the count has a value to start from.
    if (auto* widget = moneyWidget.Get()) widget->Initialize(money);
    auto* button = compositeButton.Get();
    if (!button) {
        engine::Log::Error("Screens showcase: no composite button in the scene.");
        return;
    }
    button->ShowNoThanks();
    // Attached after ShowNoThanks(); if the scene gives no such button, the act still runs without
    // a tap handler.
    if (auto* noThanks = noThanksButton.Get())
        noThanks->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &ScreensShowcase::NoThanksClicked));
}

void ScreensShowcase::NoThanksClicked() {
    engine::Log::Info("Screens showcase: no thanks tapped; counting the money up.");
    // The total is kept in the field, so taps add up: with `money` at 100 and `reward` at 50, the
    // first tap shows 150 and a second would show 200.
    money += reward;
    if (auto* widget = moneyWidget.Get()) widget->SetValueWithBounce(money);
}

void ScreensShowcase::StartCaption() {
    auto blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>(
        Sprocklet::Pipes::ITutorialAnnouncer::BlueprintPath);
    auto* parent = captionRoot.Get();
    // Both are needed: the template to copy and the transform to hang the copy on.
    if (!blueprint || !parent) {
        engine::Log::Error("Screens showcase: no caption template or root.");
        return;
    }
    auto* caption = engine::scene::Instantiate(blueprint.get(), parent).GetComponent<TutorialAnnouncer>();
    if (caption) caption->Initialize(captionText, 0.f, 65.f, 0.8f);
}

void ScreensShowcase::StartPanel() {
    // OnFirstFrame() calls this for two acts only, so anything other than the tickets panel is the
    // fade panel.
    const bool tickets = act == "TicketsPanel";
    auto blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>(
        tickets ? Sprocklet::Gui::RewardTicketsPanel::BlueprintPath : Sprocklet::Gui::FadePanel::BlueprintPath);
    auto* parent = captionRoot.Get();
    if (!blueprint || !parent) {
        engine::Log::Error("Screens showcase: no panel template or root.");
        return;
    }
    auto& copy = engine::scene::Instantiate(blueprint.get(), parent);
    if (!tickets) {
        // The fade panel needs no reward and takes just its fade time, so this branch ends here.
        if (auto* fade = copy.GetComponent<Sprocklet::Gui::FadePanel>()) fade->Run(0.5f);
        return;
    }
    auto* panel = copy.GetComponent<Sprocklet::Gui::RewardTicketsPanel>();
    if (!panel) return;
    // The panel gets its reward before it is shown, so that it has a ticket count to present.
    panel->Initialize(std::make_shared<Sprocklet::Data::Shop::RewardItem::TicketsRewardItem>(reward));
    panel->Show();
    panel->OnItemShow();
    panel->PrepareClose.Add(GetOwner(), [] { engine::Log::Info("Screens showcase: ticket panel closed."); });
}

}  // namespace Vexo::Gui::Dev
