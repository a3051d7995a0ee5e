/*
 * Takes a chest from closed through opening to opened and reveals its prize at the end. Open
 * starts the lid animation and a delayed call; that call changes the state, plays the confetti,
 * informs the caller and only then shows the coins or the icon. The delay and the prize's scale
 * tween both carry the chest as target, so destruction can kill them together.
 */
#include "meta/Chests/ChestItem.h"

#include "engine/core/base/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "meta/Chests/ChestAnimator.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(ChestItem) {
    using C = ChestItem;
    r.Name("Modules.UiKit.ChestItem").Base<engine::scene::Component>().Constructor<>();
    r.Field("chestAnimator", &C::chestAnimator)
        .Field("prizeIcon", &C::prizeIcon)
        .Field("coinsAmount", &C::coinsAmount)
        .Field("coinsImage", &C::coinsImage)
        .Field("confetti", &C::confetti)
        .Field("button", &C::button)
        .Field("prizeTransform", &C::prizeTransform)
        .Field("prizeShowDuration", &C::prizeShowDuration);
}

namespace {
// Tolerates an unassigned reference, so a chest may lack some of its prize widgets.
template <class T>
void Show(const engine::Ref<T>& component, bool on) {
    if (auto* c = component.Get()) c->GetSceneObject().SetActive(on);
}
}  // namespace

void ChestItem::SetButtonInteractable(bool on) {
    if (auto* b = button.Get()) b->SetInteractable(on);
}

// Returns the chest to its closed look: the prize widgets stay hidden until an opening finishes.
void ChestItem::Initialize() {
    if (auto* animator = chestAnimator.Get()) animator->Initialize();
    state = ChestItemState::Closed;
    Show(coinsImage, false);
    Show(coinsAmount, false);
    Show(prizeIcon, false);
}

void ChestItem::TurnOffButtonUntilAnimationEvent() {
    auto* animator = chestAnimator.Get();
    // Without an appearance state nothing would ever turn the button back on.
    if (!animator || !animator->HasAppearanceState()) {
        engine::Log::Warning("Chest '" + GetSceneObject().Name() +
                             "' has no appearance state to wait for; its button stays usable.");
        SetButtonInteractable(true);
        return;
    }
    SetButtonInteractable(false);
    // The callback is stored in the animator component, which may outlive this chest, so it holds
    // a checked reference instead of this.
    engine::Ref<ChestItem> self(this);
    animator->AppearanceExit = [self] {
        if (self) self->SetButtonInteractable(true);
    };
}

void ChestItem::Open(std::shared_ptr<engine::render::Sprite> prizeSprite, std::function<void()> onAnimationOpened,
                     int amount) {
    // The sprite is settled now and captured, so a change to the icon during the delay does not
    // alter this prize.
    std::shared_ptr<engine::render::Sprite> sprite = prizeSprite;
    if (!sprite)
        if (auto* icon = prizeIcon.Get()) sprite = icon->GetSprite();
    SetButtonInteractable(false);
    if (auto* animator = chestAnimator.Get()) animator->Open();
    state = ChestItemState::Opening;
    // Owned by the chest: destroying the chest drops it, callback and all.
    engine::tween::DelayedCall(
        GetOwner(), OpeningDuration,
        [this, sprite, amount, onOpened = std::move(onAnimationOpened)] {
            // Set before the callback runs, so a caller that reads State() there already sees
            // Opened.
            state = ChestItemState::Opened;
            if (auto* effect = confetti.Get()) effect->Play();
            engine::Ref<ChestItem> self(this);
            if (onOpened) onOpened();
            if (!self) return;  // the callback may have closed the room
            auto* prize = prizeTransform.Get();
            // Shrunk to zero before the widgets are activated, so the prize grows from nothing and
            // does not flash at full size.
            if (prize) prize->SetLocalScale({0.f, 0.f, 0.f});
            // The amount picks the display: 50 shows the label "50" with the coin image, while 0
            // shows the sprite on the prize icon.
            if (amount != 0) {
                if (auto* label = coinsAmount.Get()) {
                    label->SetText(std::to_string(amount));
                    label->GetSceneObject().SetActive(true);
                }
                if (auto* image = coinsImage.Get()) {
                    image->SetSprite(sprite);
                    image->GetSceneObject().SetActive(true);
                }
            } else if (auto* icon = prizeIcon.Get()) {
                icon->SetSprite(sprite);
                icon->GetSceneObject().SetActive(true);
            }
            if (prize) engine::tween::Scale(*prize, 1.f, prizeShowDuration).SetTarget(this);
        },
        true)
        .SetTarget(this);
}

void ChestItem::OnDestroy() {
    // TryInstance avoids needing a tween manager during teardown, when it may already be gone.
    if (engine::tween::TweenManager::TryInstance()) engine::tween::Kill(this, false);
}

}  // namespace Modules::UiKit
