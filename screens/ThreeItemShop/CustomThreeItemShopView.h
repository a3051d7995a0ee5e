#pragma once
// The game's shop scene: the player's character is the plumber skin the meta-characters controller
// spawned, made again after a bought offer when the selection changed (with a spawn effect), and the
// pet's spawn effect sits at the pets data's shop offset.
#include "engine/render/ParticleSystem.h"
#include "meta/ThreeItemShop/ThreeItemShopView.h"
#include "screens/ThreeItemShop/MetaCharactersController.h"

class CustomThreeItemShopView
    : public engine::content::SerializedComponent<CustomThreeItemShopView, Modules::UiKit::ThreeItemShopView> {
public:
    static constexpr float PetEffectDrop = 0.25f;

    void PlayBuyingAnimation() override;

    engine::render::ParticleSystem* GetPetSwapnEffect() const { return spawnPetEffect.Get(); }

    // Authored.
    engine::Ref<MetaCharactersController> metaCharactersController;
    engine::Ref<engine::render::ParticleSystem> spawnCharacterEffect;
    engine::Ref<engine::render::ParticleSystem> spawnPetEffect;

protected:
    void OnWake() override;
    void OnDisable() override;

private:
    void TakePlayerAnimator();
};

ENGINE_DECLARE_TYPE(CustomThreeItemShopView);
