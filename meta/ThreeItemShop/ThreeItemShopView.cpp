/*
 * Moves the shop's two animators through one visit. Enabling starts a tween that walks the player
 * in, and its completion triggers the welcome on both characters and starts their variance
 * routines. A purchase triggers both again and restarts those routines. Disabling stops the
 * routines and the tween, which share this view's lifetime.
 */
#include "meta/ThreeItemShop/ThreeItemShopView.h"

#include "engine/core/math/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(ThreeItemShopView) {
    using V = ThreeItemShopView;
    r.Name("Modules.UiKit.ThreeItemShopView").Base<engine::scene::Component>().Constructor<>();
    r.Field("player", &V::player).Field("seller", &V::seller).Field("cameraAnchor", &V::cameraAnchor);
}

// Hashed on the first call and kept in a function-local static, as are the other ids.
int ThreeItemShopView::WelcomeId() {
    static const int id = engine::anim::Animator::StringToHash("Welcome");
    return id;
}
int ThreeItemShopView::VarianceId() {
    static const int id = engine::anim::Animator::StringToHash("Variance");
    return id;
}
int ThreeItemShopView::OnBuyId() {
    static const int id = engine::anim::Animator::StringToHash("OnBuy");
    return id;
}
int ThreeItemShopView::IsWalkingId() {
    static const int id = engine::anim::Animator::StringToHash("IsWalking");
    return id;
}

// The resting place is read once, before any walk moves the player. Reading it in OnEnable instead
// would pick up a half-finished position after an interrupted walk.
void ThreeItemShopView::OnWake() {
    if (auto* p = player.Get()) savedPlayerLocalPosition = p->GetTransform().LocalPosition();
}

void ThreeItemShopView::OnEnable() {
    auto* p = player.Get();
    // Without a player nothing is started, so the seller gets no welcome and no variance from here
    // either.
    if (!p) return;
    p->SetBool(IsWalkingId(), true);
    auto& transform = p->GetTransform();
    // Starts one unit back on local z: a saved (2, 0, 5) begins at (2, 0, 4) and is reached after
    // 0.75 s.
    transform.SetLocalPosition(savedPlayerLocalPosition - engine::Vector3{0.f, 0.f, 1.f});
    engine::tween::LocalMove(transform, savedPlayerLocalPosition, WalkInDuration)
        .SetEase(engine::tween::Ease::OutSine)
        .SetId(this)
        .OnComplete([this] {
            if (auto* walker = player.Get()) {
                walker->SetBool(IsWalkingId(), false);
                walker->SetTrigger(WelcomeId());
            }
            if (auto* s = seller.Get()) s->SetTrigger(WelcomeId());
            ResetVariance();
        });
}

void ThreeItemShopView::OnDisable() {
    if (auto* p = player.Get()) p->SetBool(IsWalkingId(), false);
    StopAllRoutines();
    // The completion callback holds a plain pointer to this view, so the tween is killed by the id
    // given in OnEnable.
    if (engine::tween::TweenManager::TryInstance()) engine::tween::Kill(this, false);
}

void ThreeItemShopView::PlayBuyingAnimation() {
    if (auto* p = player.Get()) p->SetTrigger(OnBuyId());
    if (auto* s = seller.Get()) s->SetTrigger(OnBuyId());
    ResetVariance();
}

void ThreeItemShopView::ResetVariance() {
    // Drops the earlier pair first, or each call would add two more endless loops. Both waits
    // begin anew, so after a purchase the player varies no sooner than 8 s and the seller no
    // sooner than 5 s.
    StopAllRoutines();
    if (player) StartRoutine(LaunchVarianceAnimation(player, 8.f, 11.f));
    if (seller) StartRoutine(LaunchVarianceAnimation(seller, 5.f, 8.f));
}

// The animator reference is taken by value because the coroutine's frame outlives the call. The
// loop has no exit of its own and ends through StopAllRoutines.
engine::scene::Routine ThreeItemShopView::LaunchVarianceAnimation(engine::Ref<engine::anim::Animator> animator,
                                                                  float cooldownMin, float cooldownMax) {
    while (true) {
        co_await engine::scene::WaitSeconds(engine::Random::Range(cooldownMin, cooldownMax));
        if (auto* a = animator.Get()) a->SetTrigger(VarianceId());
    }
}

}  // namespace Modules::UiKit
