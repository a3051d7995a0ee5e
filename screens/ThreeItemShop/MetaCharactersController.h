#pragma once
// Spawns the player's selected plumber skin into a meta scene (the three-item shop or the power
// meter) under its own transform, at the scene's size, with the scene's animator controller and the
// hammer on exactly for the power meter. The character is made again only when the selection changed.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/content/SerializedComponent.h"
#include "engine/content/SerializedDictionary.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "services/Skins/SkinTypes.h"

class MetaCharactersController : public engine::content::SerializedComponent<MetaCharactersController> {
public:
    enum class MetaType { None = 0, ThreeItemsShop = 1, PowerMeter = 2 };

    MetaCharactersController();

    // Spawns the character first when there is none yet.
    engine::anim::Animator* CurrentAnimator();
    // True when a new character was made (the selected skin changed since the last spawn).
    bool SpawnCharacter();

    engine::scene::SceneObject* CurrentPlayerBlueprint() const { return currentPlayerBlueprint.Get(); }
    Sprocklet::Upgrade::PlumberSkinType CurrentSkinType() const { return currentSkinType; }

    // Authored.
    MetaType currentMetaType = MetaType::None;
    engine::content::SerializedDictionary<MetaType, std::shared_ptr<engine::anim::RuntimeAnimatorController>>
        controllers;
    engine::content::SerializedDictionary<MetaType, engine::Vector3> sizes;

protected:
    void OnEnable() override;

private:
    engine::scene::Ref<engine::scene::SceneObject> currentPlayerBlueprint;
    Sprocklet::Upgrade::PlumberSkinType currentSkinType = Sprocklet::Upgrade::PlumberSkinType::None;
    engine::scene::Ref<engine::anim::Animator> animator;
};

ENGINE_DECLARE_TYPE(MetaCharactersController::MetaType);
ENGINE_DECLARE_TYPE(MetaCharactersController);
