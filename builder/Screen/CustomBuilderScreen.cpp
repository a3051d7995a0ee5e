/*
 * Drives the decor panel's timed appearance, the closing button's label and fade, and two one-time
 * tutorials, all in answer to builder events subscribed in OnEnable and removed in OnDisable. Two
 * paths lead to ShowWithFadeDecor: ShowContinueButton after an unlock and the decor scroll request
 * in a free look. The flag isFromBuilderState keeps them from both running, and also decides which
 * label survives a re-enable. Delays go through After, and what they touch is looked up again when
 * they fire. Both tutorials share PlayTutorial and DismissTutorial, and a player-data flag is set
 * before the hand appears so neither repeats.
 */
#include "builder/Screen/CustomBuilderScreen.h"

#include <algorithm>
#include "builder/Service/BuilderServiceAccess.h"

#include "builder/Decor/BuilderDecorEvents.h"
#include "builder/Decor/BuilderDecorService.h"
#include "builder/Screen/BuilderVariantCell.h"
#include "builder/Screen/DecorCell.h"
#include "builder/Session/BuilderService.h"
#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "engine/core/text/Unicode.h"
#include "engine/platform/device/IDevice.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "foundation/General/Services.h"
#include "foundation/Scheduling/Scheduler.h"
#include "puzzle/Host/ITutorialAnnouncer.h"
#include "puzzle/Host/TutorialCaption.h"
#include "services/Events/IGameEventService.h"
#include "services/Hub/ServicesHub.h"
#include "services/Interfaces/IVibrationService.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Managers/UiScreenManager.h"
#include "ui/UiKit/Money/MoneyWidget.h"
#include "util/Localization/ExtensionLocalization.h"

namespace Modules::UiKit::Builder {

namespace {

using Vexo::Services::ServicesHub;

// Null passes through here and through SetAlpha, so a screen with an unassigned object or a
// missing canvas group skips that fade instead of failing.
engine::ui::CanvasGroup* GroupOf(engine::scene::SceneObject* object) {
    return object ? object->GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

void SetAlpha(engine::ui::CanvasGroup* group, float alpha) {
    if (group) group->SetAlpha(alpha);
}

std::string Upper(std::string_view key) {
    return engine::ToUpperInvariant(Quindle::Localizer::ExtensionLocalization::Translate(std::string(key)));
}

void LightHaptic() {
    if (const auto vibration = BuilderServiceAccess::Hub<Vexo::Services::IVibrationService>("CustomBuilderScreen"))
        vibration->PlayVibration(Vexo::Services::HapticType::LightImpact);
}

// False without a builder service, so both delayed decor appearances are then skipped.
bool DecorLeftToOpen() {
    const auto service = BuilderService::Service();
    return service && service->DecorService()->HaveAvailableToUnlock();
}

// The first active button on the object or below it.
engine::ui::Button* FirstActiveButton(engine::scene::SceneObject& object) {
    return object.GetComponentInChildren<engine::ui::Button>();
}

}  // namespace

// Copies the same fields that the registration at the end lists, so a new serialized field belongs
// in both places. The label text, the flag, the tweens, the hand and the caption are runtime state
// and start at their defaults in a copy.
CustomBuilderScreen::CustomBuilderScreen(const CustomBuilderScreen& other)
    : SerializedComponent(other),
      noThanksButton(other.noThanksButton),
      closeButtonRoot(other.closeButtonRoot),
      noThanksButtonText(other.noThanksButtonText),
      fromMenuToDecorDelay(other.fromMenuToDecorDelay),
      decorRoot(other.decorRoot),
      timerForFade(other.timerForFade),
      timerForNoThanks(other.timerForNoThanks),
      timerForAppearDecorCell(other.timerForAppearDecorCell),
      timerBetweenAppearDecorCell(other.timerBetweenAppearDecorCell),
      tapHandBlueprint(other.tapHandBlueprint),
      widget(other.widget),
      duration(other.duration),
      bounceSize(other.bounceSize) {}

engine::ui::CanvasGroup* CustomBuilderScreen::NoThanksGroup() const {
    engine::ui::Button* button = noThanksButton.Get();
    return button ? GroupOf(&button->GetSceneObject()) : nullptr;
}

// Keeps the text in state as well as in the label, because OnEnable writes it back when the screen
// is enabled again after an unlock.
void CustomBuilderScreen::SetLabel(std::string text) {
    state = std::move(text);
    if (auto* label = noThanksButtonText.Get()) label->SetText(state);
}

// Scheduled on scaled time with this screen as the target.
void CustomBuilderScreen::After(float seconds, std::function<void()> call) {
    General::Scheduler::Instance()->CallMethodWithDelay(this, engine::Delegate<void()>(std::move(call)), seconds,
                                                        false);
}

// Searches below the UI manager's own scene object and takes the first counter that is not under
// this screen, since this screen's widget may be found by the same search. The result is null when
// the manager is absent or is not a scene component.
Modules::UiKit::MoneyWidget* CustomBuilderScreen::UiRootMoneyWidget() const {
    auto ui = General::Services::GetService<Modules::UiKit::IUiManager>();
    auto* root = dynamic_cast<engine::scene::Component*>(ui.get());
    if (!root) return nullptr;
    for (auto* counter : root->GetComponentsInChildren<Modules::UiKit::MoneyWidget>())
        if (!counter->GetTransform().IsChildOf(GetTransform())) return counter;
    return nullptr;
}

void CustomBuilderScreen::OnEnable() {
    // After an unlock the stored "continue" text is kept; otherwise the label goes back to "no
    // thanks". The button and the decor start fully transparent and are revealed later by the
    // timed steps.
    SetLabel(isFromBuilderState ? state : Upper(noThanksKey));
    SetAlpha(NoThanksGroup(), 0.f);
    SetAlpha(GroupOf(decorRoot.Get()), 0.f);
    {
        const auto currency = BuilderServiceAccess::Hub<Vexo::Services::ICurrencyService>("CustomBuilderScreen");
        const int balance = currency ? currency->GetMoney() : 0;
        if (auto* money = widget.Get()) money->Initialize(balance);
        // The UI root's own counter stays up over this screen as well.
        if (auto* root = UiRootMoneyWidget()) root->Initialize(balance);
    }
    BuilderScreen::OnEnable();
    if (auto* button = noThanksButton.Get())
        button->onClick.AddListener(GetOwner(), {this, &CustomBuilderScreen::CloseButton_OnClick});
    // The base and the close button are already set up at this point; without an event hub just
    // the builder subscriptions are left out.
    if (!events) return;
    events->ItemUnlockPanelRequested.Add(GetOwner(), {this, &CustomBuilderScreen::OnItemUnlockPanelRequested});
    events->CloseButtonRequested.Add(GetOwner(), {this, &CustomBuilderScreen::BuilderService_CloseButtonRequested});
    if (const auto service = BuilderService::Service())
        service->DecorEvents()->DecorScrollRequest.Add(GetOwner(),
                                                       {this, &CustomBuilderScreen::DecorEventsOnDecorScrollRequest});
    // Item and decor unlocks share one handler, so both reach analytics in the same form.
    events->ItemUnlocked.Add(GetOwner(), {this, &CustomBuilderScreen::Builder_ItemUnlocked});
    events->DecorUnlocked.Add(GetOwner(), {this, &CustomBuilderScreen::Builder_ItemUnlocked});
}

void CustomBuilderScreen::OnDisable() {
    BuilderScreen::OnDisable();
    SetAlpha(NoThanksGroup(), 0.f);
    if (auto* button = noThanksButton.Get())
        button->onClick.RemoveListener({this, &CustomBuilderScreen::CloseButton_OnClick});
    if (events) {
        events->ItemUnlockPanelRequested.Remove(this, &CustomBuilderScreen::OnItemUnlockPanelRequested);
        events->CloseButtonRequested.Remove(this, &CustomBuilderScreen::BuilderService_CloseButtonRequested);
        events->ItemUnlocked.Remove(this, &CustomBuilderScreen::Builder_ItemUnlocked);
        events->DecorUnlocked.Remove(this, &CustomBuilderScreen::Builder_ItemUnlocked);
    }
    if (const auto service = BuilderService::Service())
        service->DecorEvents()->DecorScrollRequest.Remove(this, &CustomBuilderScreen::DecorEventsOnDecorScrollRequest);
    // A caption still waiting for its delay must not appear over a disabled screen, so the pending
    // call is killed as well as any caption already shown.
    captionCall.Kill();
    Sprocklet::Pipes::TutorialCaption::Remove(announcer);
}

// The label and the flag are set before ClickContinue, so a listener that reacts at once already
// sees the after-unlock state. With the default delay the decor appearance begins 0.3 seconds
// later, if there is decor left to unlock.
void CustomBuilderScreen::ShowContinueButton() {
    SetLabel(Upper(continueKey));
    isFromBuilderState = true;
    // A listener of ClickContinue may destroy this screen, so the owner is taken beforehand and
    // checked before another member is touched.
    const engine::Owner alive = GetOwner();
    if (events) events->ClickContinue();
    if (!alive.IsAlive()) return;
    SetAlpha(GroupOf(decorRoot.Get()), 0.f);
    After(fromMenuToDecorDelay, [this] {
        if (DecorLeftToOpen()) ShowWithFadeDecor();
    });
}

// Hides the close button's root at once and fades it in after the time the decor appearance needs.
// With the defaults the wait is 0.1 * 5 + 1 + 0.5 = 2 seconds, the same span that
// ShowWithFadeDecor takes from its call to the start of the "no thanks" fade.
void CustomBuilderScreen::BuilderService_CloseButtonRequested() {
    engine::ui::CanvasGroup* group = GroupOf(closeButtonRoot.Get());
    SetAlpha(group, 0.f);
    const float wait = timerBetweenAppearDecorCell * AppearingDecorCells + timerForFade + timerForNoThanks;
    After(wait, [this] {
        if (engine::ui::CanvasGroup* fading = GroupOf(closeButtonRoot.Get()))
            engine::tween::Fade(*fading, 1.f, timerForNoThanks);
    });
}

void CustomBuilderScreen::DecorEventsOnDecorScrollRequest() {
    // The flag is read when the second has passed, not when the request arrives. If it is set,
    // ShowContinueButton has already scheduled the decor, so this call just clears it and the next
    // free look shows the decor from here.
    After(1.f, [this] {
        if (DecorLeftToOpen() && !isFromBuilderState) ShowWithFadeDecor();
        isFromBuilderState = false;
    });
    const auto player = BuilderServiceAccess::Hub<Vexo::Services::IPlayerDataService>("CustomBuilderScreen");
    if (!player || player->WasDecorTutorialCompleted()) return;
    // Buttons are gathered in a local list first, so leaving early because one cell has no active
    // button adds no listeners and does not mark the tutorial completed.
    std::vector<engine::Ref<engine::ui::Button>> buttons;
    const std::vector<DecorCell*> cells = GetSceneObject().GetComponentsInChildren<DecorCell>(true);
    for (DecorCell* cell : cells) {
        engine::ui::Button* button = FirstActiveButton(cell->GetSceneObject());
        if (!button) return;  // the panel is hidden: the tutorial waits for a later free look
        buttons.emplace_back(button);
    }
    if (cells.empty()) return;
    // The list is kept as a member because DecorPreviewOnClick has to take the listener off every
    // one of these buttons, not just the pressed one.
    decorCellPreviewButtons = std::move(buttons);
    for (const auto& button : decorCellPreviewButtons)
        button->onClick.AddListener(GetOwner(), {this, &CustomBuilderScreen::DecorPreviewOnClick});
    player->SetWasDecorTutorialCompleted(true);
    PlayTutorial(cells.front()->GetTransform());
}

// Collects the cells now, inactive ones included, and animates them after timerForFade. Eight
// cells are cut to five, while three stay three. The closures hold Refs rather than pointers
// because a cell may be destroyed during the wait.
void CustomBuilderScreen::ShowWithFadeDecor() {
    engine::scene::SceneObject* root = decorRoot.Get();
    if (!root) return;
    std::vector<engine::Ref<DecorCell>> cells;
    for (DecorCell* cell : root->GetComponentsInChildren<DecorCell>(true)) cells.emplace_back(cell);
    engine::Ref<engine::ui::HorizontalLayoutGroup> layout =
        root->GetComponentInChildren<engine::ui::HorizontalLayoutGroup>();
    // With fewer cells than the appearance counts on, only those there scale in.
    cells.resize(std::min<size_t>(cells.size(), AppearingDecorCells));
    After(timerForFade, [this, cells, layout] {
        SetAlpha(GroupOf(decorRoot.Get()), 1.f);
        SetAlpha(NoThanksGroup(), 0.f);
        // The layout group stays off while the cells scale up from zero. The sequence's completion
        // callback is what turns it on again, so a change that ends the sequence early must
        // restore the group too.
        if (auto* group = layout.Get()) group->SetEnabled(false);
        for (const auto& cell : cells)
            if (DecorCell* live = cell.Get()) live->GetTransform().SetLocalScale({0.f, 0.f, 0.f});
        engine::tween::Sequence appear = engine::tween::NewSequence(GetOwner());
        appear.SetId(static_cast<const void*>(this));
        for (const auto& cell : cells) {
            // The callback only starts the cell's tween, so the sequence advances by the interval
            // alone and neighbouring tweens overlap. With the defaults five cells start at 0, 0.1,
            // 0.2, 0.3 and 0.4 seconds; the sequence completes at 0.5, while the last cell is
            // still growing until 0.6.
            appear.AppendCallback([cell, time = timerForAppearDecorCell] {
                if (DecorCell* live = cell.Get())
                    engine::tween::Scale(live->GetTransform(), 1.f, time).SetEase(engine::tween::Ease::Flash);
            });
            appear.AppendInterval(timerBetweenAppearDecorCell);
        }
        appear.OnComplete([this, layout] {
            if (auto* group = layout.Get()) group->SetEnabled(true);
            ShowNoThanksFade();
        });
    });
}

// Uses timerForNoThanks twice, as the wait and as the fade length, so with the default 0.5 the
// button is fully visible one second after the call.
void CustomBuilderScreen::ShowNoThanksFade() {
    After(timerForNoThanks, [this] {
        if (engine::ui::CanvasGroup* group = NoThanksGroup()) engine::tween::Fade(*group, 1.f, timerForNoThanks);
    });
}

// The tutorial is marked completed only once a variant cell is found; a panel without cells leaves
// it for the next request.
void CustomBuilderScreen::OnItemUnlockPanelRequested(const std::string&) {
    const auto player = BuilderServiceAccess::Hub<Vexo::Services::IPlayerDataService>("CustomBuilderScreen");
    if (!player || player->WasBuilderTutorialCompleted()) return;
    auto* cell = GetSceneObject().GetComponentInChildren<BuilderVariantCell>(true);
    if (!cell) return;
    player->SetWasBuilderTutorialCompleted(true);
    PlayTutorial(cell->GetTransform());
}

// Puts the hand under the target so that it moves with it, and pulses it without end: with the
// defaults up to 1.2 times its own scale in 0.5 seconds and back in another 0.5.
void CustomBuilderScreen::PlayTutorial(engine::scene::Transform& target) {
    if (!tapHandBlueprint) {
        engine::Log::Error("CustomBuilderScreen: no tutorial hand template");
        return;
    }
    engine::scene::SceneObject& hand = engine::scene::Instantiate(tapHandBlueprint.get(), &target);
    hand.SetActive(true);
    tapHand = &hand;
    // These two subscriptions live only as long as the tutorial: DismissTutorial removes them, and
    // either event triggers it.
    if (events) {
        events->TouchBegan.Add(GetOwner(), {this, &CustomBuilderScreen::InputOnOnPointerDown});
        events->ItemVariantPreviewed.Add(GetOwner(), {this, &CustomBuilderScreen::EventsOnItemVariantPreviewed});
    }
    initScale = hand.GetTransform().LocalScale();
    sequence =
        engine::tween::NewSequence(hand.GetOwner())
            .Append(engine::tween::Scale(hand.GetTransform(), initScale * bounceSize, duration)
                        .SetEase(engine::tween::Ease::OutCubic))
            .Append(
                engine::tween::Scale(hand.GetTransform(), initScale, duration).SetEase(engine::tween::Ease::InCubic))
            .SetLoops(-1);
    // Over a variant cell the caption comes at once. Over a decor cell it waits
    // timerForAppearDecorCell + 1, by default 1.2 seconds, and the call is kept so that a
    // dismissal can cancel it.
    const bool overDecor = target.GetComponent<DecorCell>() != nullptr;
    engine::Ref<engine::scene::Transform> targetRef = &target;
    if (!overDecor) {
        ShowCaption(targetRef);
        return;
    }
    captionCall = engine::tween::DelayedCall(
        GetOwner(), timerForAppearDecorCell + 1.f, [this, targetRef] { ShowCaption(targetRef); }, true);
}

void CustomBuilderScreen::ShowCaption(engine::Ref<engine::scene::Transform> target) {
    // The target may have been destroyed during the caption's delay, in which case there is
    // nothing to place it over.
    engine::scene::Transform* live = target.Get();
    if (!live) return;
    // A panel opened this frame has its cells still at their anchors: the caption goes above the cell
    // where the layout puts it, so the pending layout is built first.
    if (!engine::ui::LayoutRebuilder::IsRebuilding()) engine::ui::LayoutRebuilder::RebuildPending();
    const auto blueprint =
        engine::content::ContentManager::Load<engine::scene::SceneObject>(std::string(TutorialCaptionPath));
    if (!blueprint) {
        engine::Log::Error("CustomBuilderScreen: no tutorial caption at " + std::string(TutorialCaptionPath));
        return;
    }
    // The cell's position is converted to this screen's local space because the caption becomes
    // the screen's child. The caption is centred at x = 0 and raised by 300 units, scaled by
    // screen height over 2208 and divided by the canvas scale: a height of 1104 at scale 1 gives
    // 150, and so does 2208 at scale 2.
    const engine::Vector3 p = GetTransform().InverseTransformPoint(live->Position());
    engine::scene::SceneObject& caption = engine::scene::Instantiate(blueprint.get(), &GetTransform());
    announcer = &caption;
    float scale = 1.f;
    const auto ui = UiManager();
    if (UiScreenManager* screens = ui ? ui->ScreenManager() : nullptr)
        if (auto* canvas = screens->GetSceneObject().GetComponentInChildren<engine::ui::Canvas>())
            scale = canvas->ScaleFactor();
    // Guards the division below against a canvas that reports a zero scale.
    if (scale == 0.f) scale = 1.f;
    const float height = static_cast<float>(engine::platform::Device::Current().ScreenHeight());
    caption.GetTransform().SetLocalPosition({0.f, p.y + 300.f * (height / 2208.f) / scale, p.z});
    if (auto* text = caption.GetComponent<Sprocklet::Pipes::ITutorialAnnouncer>())
        text->Initialize(std::string(TutorialCaptionKey), 0.f, 90.f, duration);
    else
        engine::Log::Error("CustomBuilderScreen: the tutorial caption template has no announcer");
}

// Can run twice for one tap, first from the touch and then from the preview button's click. The
// hand reference is cleared, so the second run finds no hand to destroy.
void CustomBuilderScreen::DismissTutorial() {
    if (engine::scene::SceneObject* hand = tapHand.Get()) {
        hand->SetActive(false);
        engine::scene::DestroyImmediate(hand);
    }
    tapHand = nullptr;
    sequence.Kill();
    captionCall.Kill();
    Sprocklet::Pipes::TutorialCaption::Remove(announcer);
    if (!events) return;
    events->TouchBegan.Remove(this, &CustomBuilderScreen::InputOnOnPointerDown);
    events->ItemVariantPreviewed.Remove(this, &CustomBuilderScreen::EventsOnItemVariantPreviewed);
}

void CustomBuilderScreen::DecorPreviewOnClick() {
    DismissTutorial();
    LightHaptic();
    for (const auto& ref : decorCellPreviewButtons)
        if (engine::ui::Button* button = ref.Get())
            button->onClick.RemoveListener({this, &CustomBuilderScreen::DecorPreviewOnClick});
}

void CustomBuilderScreen::CloseButton_OnClick() {
    LightHaptic();
    if (events) events->ClickClose();
}

// Passes the variant id ahead of the item id, the order this call to the analytics bus uses;
// without a bus the unlock goes unreported.
void CustomBuilderScreen::Builder_ItemUnlocked(const BuilderEvents::ItemUnlockInfo& info) {
    if (const auto bus =
            BuilderServiceAccess::Hub<Sprocklet::Services::Events::IGameEventService>("CustomBuilderScreen"))
        bus->BuilderEvents().Build(info.variantId, info.itemId, info.reason, info.price);
}

ENGINE_REGISTER_TYPE(CustomBuilderScreen) {
    r.Name("Modules.UiKit.Builder.CustomBuilderScreen").Base<BuilderScreen>();
    r.Field("noThanksButton", &CustomBuilderScreen::noThanksButton)
        .Field("closeButtonRoot", &CustomBuilderScreen::closeButtonRoot)
        .Field("noThanksButtonText", &CustomBuilderScreen::noThanksButtonText)
        .Field("fromMenuToDecorDelay", &CustomBuilderScreen::fromMenuToDecorDelay)
        .Field("decorRoot", &CustomBuilderScreen::decorRoot)
        .Field("timerForFade", &CustomBuilderScreen::timerForFade)
        .Field("timerForNoThanks", &CustomBuilderScreen::timerForNoThanks)
        .Field("timerForAppearDecorCell", &CustomBuilderScreen::timerForAppearDecorCell)
        .Field("timerBetweenAppearDecorCell", &CustomBuilderScreen::timerBetweenAppearDecorCell)
        .Field("tapHandBlueprint", &CustomBuilderScreen::tapHandBlueprint)
        .Field("widget", &CustomBuilderScreen::widget)
        .Field("duration", &CustomBuilderScreen::duration)
        .Field("bounceSize", &CustomBuilderScreen::bounceSize);
}

}  // namespace Modules::UiKit::Builder
