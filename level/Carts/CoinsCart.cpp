/*
 * Moves one cart with a tween and turns fill reports from its collision handler into view updates,
 * cheering and a filled event. The spawned event goes out on the first frame, when the theme and
 * the characters' state are also taken from the segment, so SetSegment has to come before that
 * read. The fill path and the end of a final movement share isFilled and fillPercent, which decide
 * who raises OnFilled.
 */
#include "level/Carts/CoinsCart.h"

#include "engine/core/math/Mathf.h"
#include "engine/physics3d/Collider.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/TransformTweens.h"
#include "level/Carts/CartCoreCollisionHandler.h"
#include "level/Carts/CartViewHandler.h"
#include "level/Carts/DungeonTuning.h"
#include "level/Carts/ICartSegment.h"
#include "level/Characters/SegmentCharactersState.h"
#include "level/Host/OptionalServices.h"
#include "services/Themes/ThemeInfluencedObject.h"

using Sprocklet::Characters::CharactersState;

ENGINE_REGISTER_TYPE(CoinsCart) {
    using C = CoinsCart;
    r.Name("CoinsCart").Base<engine::scene::Component>().Constructor<>();
    r.Field("collisionHandler", &C::collisionHandler).Field("viewHandler", &C::viewHandler);
    r.Field("finalEffectRoot", &C::finalEffectRoot).Field("effect", &C::effect).Field("animator", &C::animator);
}

// The event is a function-local static, so it is built on first use and one instance serves every
// cart; listeners tell carts apart by the pointer.
engine::Event<CoinsCart*>& CoinsCart::OnCoinsCartSpawned() {
    static engine::Event<CoinsCart*> event;
    return event;
}

engine::Event<CoinsCart*>& CoinsCart::OnCoinsCartStopped() {
    static engine::Event<CoinsCart*> event;
    return event;
}

engine::physics3d::Collider* CoinsCart::Collider() const {
    const CartCoreCollisionHandler* handler = collisionHandler.Get();
    return handler ? handler->CoreCollider() : nullptr;
}

void CoinsCart::OnWake() {
    if (auto* handler = collisionHandler.Get())
        handler->OnFillPercentUpdated.Add(GetOwner(), [this](float f) { CollisionHandler_OnFillPercentUpdated(f); });
}

void CoinsCart::OnFirstFrame() {
    // Raised before the segment is read, so a listener that calls SetSegment here still decides
    // this cart's theme.
    OnCoinsCartSpawned().Raise(this);
    ICartSegment* owner = segment.Get();
    const auto theme = owner ? owner->CartTheme() : std::nullopt;
    // Without a theme the characters' state is not taken either, so the cart fills without
    // cheering.
    if (!theme) return;
    for (auto* themed : GetComponentsInChildren<Vexo::Services::ThemeInfluencedObject>()) themed->UpdateTheme(*theme);
    stateSwitcher = owner->CartCharactersState();
}

void CoinsCart::SetSegment(ICartSegment* owner) {
    segment = owner;
}

void CoinsCart::OnDisable() {
    StopMovement();
}

void CoinsCart::StopMovement() {
    movementTween.Kill();
}

void CoinsCart::PerformMovement(float duration, const engine::Vector3& startPoint, const engine::Vector3& targetPoint,
                                bool isFinalMovement) {
    // The previous tween has to go first, or two tweens would write the same position.
    movementTween.Kill();
    auto& t = GetTransform();
    t.SetPosition(startPoint);
    movementTween = engine::tween::Move(t, targetPoint, duration);
    const auto& curve = DungeonTuning()->MovementCurve();
    // A curve without keys is not applied, which leaves the tween on its default ease.
    if (!curve.Keys().empty()) movementTween.SetEase(curve);
    // Rolling from x = 3 to x = -1 sets the left flag; equal x values count as right.
    if (auto* a = animator.Get()) a->SetBool(startPoint.x > targetPoint.x ? LeftMovementHash : RightMovementHash, true);
    movementTween.OnComplete([this, isFinalMovement] {
        if (isFinalMovement) {
            // Set before the events, so listeners already see ShouldCheckFillPercent() return
            // false.
            isMovementFinished = true;
            // A cart that leaves at 0.4 reports 0.4 here; a full one has already raised OnFilled
            // and must not be counted twice.
            if (!isFilled) OnFilled.Raise(this, fillPercent);
            OnCoinsCartStopped().Raise(this);
        }
        if (auto* a = animator.Get()) {
            a->SetBool(LeftMovementHash, false);
            a->SetBool(RightMovementHash, false);
        }
    });
}

void CoinsCart::CollisionHandler_OnFillPercentUpdated(float fill) {
    // Reports after the cart is full are dropped, so the effect, the haptic and this OnFilled
    // happen once.
    if (isFilled) return;
    if (auto* view = viewHandler.Get()) view->UpdateFillPercent(fill);
    fillPercent = fill;
    // The weak pointer locks to null when no state was taken or its owner is gone, and the cheer
    // is skipped.
    if (auto state = stateSwitcher.lock()) state->SetState(CharactersState::SuccessfulFinish, 2.f, {});
    // Compared with a tolerance because a computed fill may miss 1 by a rounding error; 0.5 stops
    // here, after the view and the cheer.
    if (!engine::Mathf::Approximately(fill, 1.f)) return;
    isFilled = true;
    if (effect) engine::scene::Instantiate(effect.get(), finalEffectRoot.Get());
    Sprocklet::Game::PlayHaptic(Vexo::Services::HapticType::MediumImpact);
    OnFilled.Raise(this, fill);
}
