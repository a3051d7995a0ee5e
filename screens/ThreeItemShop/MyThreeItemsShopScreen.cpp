/*
 * Runs the shop screen on top of its base class, adding the pet, the no-thanks button and the
 * fades. Initialize and the closing of the unlock panel both call PetRotate, which makes the pet
 * once and refreshes it afterwards. The no-thanks button and the timed exit both leave through
 * ButtonClose_OnClick. Callbacks that run later hold a Ref to the screen and test it first, since
 * the screen may be gone by then.
 */
#include "screens/ThreeItemShop/MyThreeItemsShopScreen.h"

#include <algorithm>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "level/Pets/Pet.h"
#include "level/Pets/PetController.h"
#include "meta/ThreeItemShop/ThreeItemShopRewardSlot.h"
#include "screens/Gui/Buttons/DelayedPartFade.h"
#include "screens/ThreeItemShop/CustomThreeItemShopView.h"
#include "ui/UiKit/Fades/IScreenFade.h"

using Modules::UiKit::IScreenFade;
using S = MyThreeItemsShopScreen;

ENGINE_REGISTER_TYPE(MyThreeItemsShopScreen) {
    r.Name("MyThreeItemsShopScreen").Base<Modules::UiKit::ThreeItemShopScreenBase>().Constructor<>();
    r.Field("noThanksButton", &S::noThanksButton).Field("timerForNoThanks", &S::timerForNoThanks);
}

MyThreeItemsShopScreen::MyThreeItemsShopScreen() = default;
// The pet belongs to the live screen; a copy starts without one.
MyThreeItemsShopScreen::MyThreeItemsShopScreen(const MyThreeItemsShopScreen& other)
    : SerializedComponent(other), noThanksButton(other.noThanksButton), timerForNoThanks(other.timerForNoThanks) {}
MyThreeItemsShopScreen::~MyThreeItemsShopScreen() = default;

void MyThreeItemsShopScreen::Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> screenSettings,
                                        std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> stateEvents) {
    ThreeItemShopScreenBase::Initialize(std::move(screenSettings), std::move(stateEvents));
    // Comes after the base call so that PetRotate sees the view as the base has set it up; without
    // a view no pet is made.
    PetRotate();
}

void MyThreeItemsShopScreen::OnEnable() {
    ThreeItemShopScreenBase::OnEnable();
    auto* button = noThanksButton.Get();
    if (!button) return;
    // OnDisable removes an equal delegate, so enabling the screen again does not leave two
    // listeners that both fire on one click.
    button->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &S::NoThanksClick));
    Vexo::Gui::DelayedPartFade::ShowWithFade(*this, &button->GetSceneObject(), timerForNoThanks);
}

void MyThreeItemsShopScreen::OnDisable() {
    ThreeItemShopScreenBase::OnDisable();
    auto* button = noThanksButton.Get();
    if (!button) return;
    button->onClick.RemoveListener(engine::Delegate<void()>(this, &S::NoThanksClick));
    // Hides the button again so that the next enabling can fade it in from nothing.
    if (auto* group = button->GetSceneObject().GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(0.f);
}

void MyThreeItemsShopScreen::OnDestroy() {
    // The pet is disposed while the base part of the screen is still intact; the reset keeps a
    // second call from disposing it twice.
    if (petController) {
        petController->Dispose();
        petController.reset();
    }
    ThreeItemShopScreenBase::OnDestroy();
}

void MyThreeItemsShopScreen::SetButtonsInteractable(bool value) {
    if (auto* button = noThanksButton.Get()) button->SetInteractable(value);
    if (auto* button = buttonClose.Get()) button->SetInteractable(value);
}

void MyThreeItemsShopScreen::ReactOnUnlock() {
    if (auto* view = shopView.Get()) view->PlayBuyingAnimation();
    // A slot counts as done when it is null, already opened or not openable. With two slots opened
    // and a third that cannot be opened the screen leaves; one slot that can still be opened keeps
    // it. An empty slot list counts as done too.
    const bool nothingLeft =
        std::all_of(slots.begin(), slots.end(), [](const engine::Ref<Modules::UiKit::ThreeItemShopRewardSlot>& s) {
            return !s || s->IsOpened() || !s->CanBeOpened();
        });
    if (!nothingLeft) return;
    // Blocks input during the delay, so the player cannot press a slot or close the screen by hand
    // before the timed exit does.
    if (auto* group = slotsCanvasGroup.Get()) group->SetInteractable(false);
    SetButtonsInteractable(false);
    // Unscaled: the shop also leaves while the game is paused. Bound to the screen's object.
    engine::Ref<S> self(this);
    engine::tween::DelayedCall(
        GetOwner(), LeaveDelay,
        [self] {
            if (!self) return;
            // The lock covers the delay only; the buttons are usable again before the normal way
            // out starts.
            self->SetButtonsInteractable(true);
            self->ButtonClose_OnClick();
        },
        true)
        .SetTarget(this);
}

void MyThreeItemsShopScreen::CreatePopupUnlock(std::shared_ptr<Modules::UiKit::IPopupUnlockSettings> popupSettings) {
    engine::Ref<S> self(this);
    IScreenFade::FadeInOutOrNow(
        IScreenFade::FadeType::DefaultFade,
        [self, popupSettings] {
            // The base method is named explicitly, since a plain virtual call would come back to
            // this override and start another fade. Capturing popupSettings by value keeps the
            // settings alive until the fade runs this.
            if (self) self->ThreeItemShopScreenBase::CreatePopupUnlock(popupSettings);
        },
        nullptr);
}

void MyThreeItemsShopScreen::ButtonClose_OnClick() {
    engine::Ref<S> self(this);
    IScreenFade::FadeInOutOrNow(
        IScreenFade::FadeType::WaveFade,
        [self] {
            if (self) self->ThreeItemShopScreenBase::ButtonClose_OnClick();
        },
        nullptr);
}

void MyThreeItemsShopScreen::OnNewItemUnlockPanelClose() {
    ThreeItemShopScreenBase::OnNewItemUnlockPanelClose();
    PetRotate();
}

void MyThreeItemsShopScreen::PetRotate() {
    auto* view = shopView.Get();
    if (petController) {
        // UpdateSkin reports whether the pet changed, and the effect plays only then. In that case
        // the view has to be a CustomThreeItemShopView; a null view fails the cast as well and
        // throws.
        if (petController->UpdateSkin(false)) {
            auto* custom = dynamic_cast<CustomThreeItemShopView*>(view);
            if (!custom)
                throw engine::InvalidCastException("The three-item shop's view is not a CustomThreeItemShopView");
            if (auto* effect = custom->GetPetSwapnEffect()) effect->Play();
        }
        // Done whether or not the skin changed, so the pet faces the camera anchor after every
        // refresh.
        if (view && view->CameraAnchor()) petController->LookAt(view->CameraAnchor()->Position());
        return;
    }
    if (!view) {
        engine::Log::Info("NULL");
        return;
    }
    // The Pet authored in the view only marks the place. Without one no controller is made, and
    // the next call looks for it again.
    auto* placeholder = view->GetComponentInChildren<Pet>(true);
    if (!placeholder) return;
    // Read while the placeholder still exists, as the real pet goes under the same parent. A
    // placeholder without a parent falls back to the view itself.
    auto* owner = placeholder->GetTransform().Parent();
    if (!owner) owner = &view->GetTransform();
    petController = std::make_unique<PetController>(*owner, Sprocklet::Data::PetsData::PetPlace::Shop);
    if (view->CameraAnchor()) petController->LookAt(view->CameraAnchor()->Position());
    // Removed only after its parent has been used. Later calls take the petController branch above
    // and need no placeholder.
    engine::scene::Destroy(&placeholder->GetSceneObject());
}
