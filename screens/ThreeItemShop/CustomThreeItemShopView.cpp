/*
 * Points the base view's player at the animator of the character spawned by the meta-characters
 * controller. That happens before the base wakes and again before its buying animation, because a
 * purchase can replace the character.
 */
#include "screens/ThreeItemShop/CustomThreeItemShopView.h"

#include "engine/core/base/Log.h"
#include "engine/tween/Tweens.h"
#include "services/Data/Pets/PetsData.h"
#include "services/DataHub/DataHub.h"

ENGINE_REGISTER_TYPE(CustomThreeItemShopView) {
    using V = CustomThreeItemShopView;
    r.Name("CustomThreeItemShopView").Base<Modules::UiKit::ThreeItemShopView>().Constructor<>();
    r.Field("metaCharactersController", &V::metaCharactersController)
        .Field("spawnCharacterEffect", &V::spawnCharacterEffect)
        .Field("spawnPetEffect", &V::spawnPetEffect);
}

void CustomThreeItemShopView::TakePlayerAnimator() {
    auto* controller = metaCharactersController.Get();
    if (!controller) {
        engine::Log::Error("The shop scene has no meta-characters controller; the player keeps its animator.");
        return;
    }
    player = engine::Ref<engine::anim::Animator>(controller->CurrentAnimator());
}

void CustomThreeItemShopView::OnWake() {
    TakePlayerAnimator();
    if (auto* effect = spawnPetEffect.Get())
        if (auto* parent = effect->GetTransform().Parent()) {
            auto hub = Sprocklet::Data::DataHub::Instance();
            auto pets = hub ? hub->Pets() : nullptr;
            engine::Vector3 offset =
                pets ? pets->GetPetOffsetByPlace(Sprocklet::Data::PetsData::PetPlace::Shop) : engine::Vector3::Zero();
            // An offset with y = 1 puts the effect's parent at 0.75; without pets data it sits at
            // -0.25.
            offset.y -= PetEffectDrop;
            parent->SetLocalPosition(offset);
        }
    ThreeItemShopView::OnWake();
}

void CustomThreeItemShopView::PlayBuyingAnimation() {
    if (auto* controller = metaCharactersController.Get(); controller && controller->SpawnCharacter())
        if (auto* effect = spawnCharacterEffect.Get()) effect->Play();
    // Has to come after the spawn and before the base call, or the base would animate the
    // character that was just replaced.
    TakePlayerAnimator();
    ThreeItemShopView::PlayBuyingAnimation();
}

void CustomThreeItemShopView::OnDisable() {
    // Stopping the routines and tweens can cut a walk short, so the walking flag is cleared by
    // hand.
    if (auto* p = player.Get()) p->SetBool(IsWalkingId(), false);
    StopAllRoutines();
    // The tweens are killed only if a manager already exists.
    if (engine::tween::TweenManager::TryInstance()) engine::tween::Kill(this, false);
}
