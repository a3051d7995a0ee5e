/*
 * Fills the popup from its settings, builds the 3D reward and takes the popup through appearing,
 * waiting for continue and closing. Initialize locks continue and starts the show animation; the
 * appear step unlocks it; Hide locks it again and leads to OnItemHide, directly or after the hide
 * animation. OnItemHide clears the reward, asks the UI root to close the popup and then runs the
 * settings' callback. The canContinue flag ties these steps together, since Hide does nothing
 * while it is false.
 */
#include "meta/Unlock/UiPopupUnlock.h"

#include "engine/anim/Animator.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "foundation/General/Services.h"
#include "meta/Unlock/PopupUnlockSettings.h"
#include "ui/UiKit/IUiManager.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(UiPopupUnlock) {
    using P = UiPopupUnlock;
    r.Name("Modules.UiKit.UiPopupUnlock").Base<UiPopup>();
    r.Field("continueButton", &P::continueButton)
        .Field("openScreenSoundSettings", &P::openScreenSoundSettings)
        .Field("particles", &P::particles)
        .Field("animatorController", &P::animatorController)
        .Field("screenAnimations", &P::screenAnimations)
        .Field("rewardImage", &P::rewardImage)
        .Field("rewardRoot", &P::rewardRoot)
        .Field("rewardAmountText", &P::rewardAmountText);
}

// The member keeps the service alive behind the raw pointer returned. A failed lookup is not
// remembered, so the next call tries again.
General::Abstraction::ISoundManager* UiPopupUnlock::SoundManager() {
    if (!soundManager) soundManager = General::Services::SoundManager();
    return soundManager.get();
}

// Paired with OnDisable, which removes an equal delegate (same object, same method). Otherwise
// enabling again would add a second listener.
void UiPopupUnlock::OnEnable() {
    UiPopup::OnEnable();
    if (auto* button = continueButton.Get())
        button->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &UiPopupUnlock::ContinueButton_OnClick));
}

void UiPopupUnlock::OnDisable() {
    UiPopup::OnDisable();
    if (auto* button = continueButton.Get())
        button->onClick.RemoveListener(engine::Delegate<void()>(this, &UiPopupUnlock::ContinueButton_OnClick));
}

// Flag and button change together. The flag is what Hide tests, so the lock also holds when there
// is no button or Hide is called from elsewhere.
void UiPopupUnlock::SetContinueInteractable(bool on) {
    canContinue = on;
    if (auto* button = continueButton.Get()) button->SetInteractable(on);
}

void UiPopupUnlock::Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                               std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) {
    // The settings are passed as a copy because they are still needed below, while the state
    // events can be moved.
    UiPopup::Initialize(settings, std::move(stateEvents));
    SetContinueInteractable(false);
    // Null settings fail this cast too and throw just like settings of the wrong kind.
    auto unlock = std::dynamic_pointer_cast<IPopupUnlockSettings>(settings);
    if (!unlock) throw engine::InvalidCastException("Popup 'Unlock' needs IPopupUnlockSettings");
    onScreenHide = unlock->OnScreenHide();

    const auto sprite = unlock->RewardSprite();
    if (auto* image = rewardImage.Get()) {
        // Set in both directions, so an image hidden by one use comes back when the next has a
        // sprite.
        image->GetSceneObject().SetActive(sprite != nullptr);
        if (sprite) image->SetSprite(sprite);
    }
    const int amount = unlock->RewardAmount();
    if (auto* label = rewardAmountText.Get()) {
        // An amount of 1 or less hides the label; 5 shows "5".
        label->GetSceneObject().SetActive(amount > 1);
        if (amount > 1) label->SetText(std::to_string(amount));
    }

    auto factory = unlock->RewardObjectFactory();
    auto blueprint = unlock->RewardObject();
    if (factory || blueprint) {
        engine::scene::Transform* parent = rewardRoot.Get();
        engine::scene::SceneObject* instance = nullptr;
        // The factory needs a parent to build under. Without a reward root the blueprint is used
        // if there is one; with only a factory, no reward is made and instance stays null.
        if (factory && parent)
            instance = factory(*parent);
        else if (blueprint)
            instance = &engine::scene::Instantiate(blueprint.get(), parent);
        if (!parent)
            engine::Log::Error("Popup 'Unlock' has no reward root; the 3D reward is placed at the scene root.");
        rewardObject = engine::Ref<engine::scene::SceneObject>(instance);
        if (instance) {
            auto& animator = instance->AddComponent<engine::anim::Animator>();
            animator.SetController(animatorController);
            animator.Update(0.f);
            if (auto state = unlock->RewardObjectAnimatorStateName()) animator.Play(*state);
        }
    }
    if (auto* animations = screenAnimations.Get())
        animations->Show(nullptr);
    else
        Animator_OnItemShow_Internal();
}

// Unlocks continue, so it has to run once for each showing before Hide has any effect.
void UiPopupUnlock::Animator_OnItemShow_Internal() {
    for (const auto& particle : particles)
        if (auto* p = particle.Get()) p->Play();
    PlaySound(openScreenSoundSettings, SoundManager());
    SetContinueInteractable(true);
}

void UiPopupUnlock::PushToBackground() {
    if (auto* object = rewardObject.Get()) object->SetActive(false);
}

void UiPopupUnlock::PopFromBackground() {
    if (auto* object = rewardObject.Get()) object->SetActive(true);
}

void UiPopupUnlock::Hide() {
    // Once only: a second press would start the hide animation again and repeat the callback.
    if (!canContinue) return;
    SetContinueInteractable(false);
    if (auto* animations = screenAnimations.Get()) {
        // The animation may outlast the popup, so the callback holds a Ref and tests it rather
        // than using a plain this.
        engine::Ref<UiPopupUnlock> self(this);
        animations->Hide([self](ScreenAnimations& done) {
            if (self) self->OnItemHide(&done);
        });
    } else {
        OnItemHide(nullptr);
    }
}

void UiPopupUnlock::OnItemHide(ScreenAnimations*) {
    for (const auto& particle : particles)
        if (auto* p = particle.Get()) p->Stop();
    if (auto* object = rewardObject.Get()) engine::scene::Destroy(object);
    // Cleared along with the object, so the background methods find nothing to switch until the
    // next Initialize.
    rewardObject = {};
    // Taken first: hiding may end this popup (pooling off).
    auto callback = std::move(onScreenHide);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly and the
    // callback cannot run twice.
    onScreenHide = nullptr;
    if (auto root = UiManager())
        root->Hide(ItemType().Id(), "close", nullptr, nullptr);
    else
        engine::Log::Error("Popup 'Unlock' cannot close: no UI root is registered.");
    // Runs after the popup has been told to hide, so it can open another screen. It uses just the
    // local copy, and runs even when no UI root was found.
    if (callback) callback();
}

}  // namespace Modules::UiKit
