/*
 * Keeps one spawned character in step with the player's selected skin. SpawnCharacter does the
 * work, and OnEnable and CurrentAnimator both lead to it. It compares the selection with
 * currentSkinType, looks up the blueprint, swaps the scene object, then sets scale, controller and
 * hammer from currentMetaType. That field therefore has to be set before the component is enabled,
 * because a later change alone does not restyle a character already made.
 */
#include "screens/ThreeItemShop/MetaCharactersController.h"

#include <string>

#include "builder/Props/JudgeAnimationEventSilencer.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "level/Characters/CharacterHelpers.h"
#include "services/Assets/IAssetServices.h"
#include "services/Assets/SkinAssetServices.h"
#include "services/Hub/ServicesHub.h"

ENGINE_REGISTER_TYPE(MetaCharactersController::MetaType) {
    using enum MetaCharactersController::MetaType;
    r.Name("MetaCharactersController+MetaType");
    r.Value("None", None).Value("ThreeItemsShop", ThreeItemsShop).Value("PowerMeter", PowerMeter);
}

ENGINE_REGISTER_TYPE(MetaCharactersController) {
    using C = MetaCharactersController;
    r.Name("MetaCharactersController").Base<engine::scene::Component>().Constructor<>();
    r.Field("currentMetaType", &C::currentMetaType).Field("controllers", &C::controllers).Field("sizes", &C::sizes);
}

namespace {
// Serves the log messages only; None and a number outside the enum both read as "None".
const char* MetaTypeName(MetaCharactersController::MetaType type) {
    switch (type) {
        case MetaCharactersController::MetaType::ThreeItemsShop:
            return "ThreeItemsShop";
        case MetaCharactersController::MetaType::PowerMeter:
            return "PowerMeter";
        default:
            return "None";
    }
}
}  // namespace

MetaCharactersController::MetaCharactersController() {
    // Defaults for the two scenes. None gets no entry, so a controller left at None logs an error
    // and keeps the template's scale.
    sizes.Set(MetaType::ThreeItemsShop, engine::Vector3{0.13f, 0.13f, 0.13f});
    sizes.Set(MetaType::PowerMeter, engine::Vector3{95.f, 95.f, 95.f});
}

void MetaCharactersController::OnEnable() {
    SpawnCharacter();
}

engine::anim::Animator* MetaCharactersController::CurrentAnimator() {
    // The spawn can fail, or do nothing when the skin is unchanged, so the result may still be
    // null and callers have to check it.
    if (!animator) SpawnCharacter();
    return animator.Get();
}

bool MetaCharactersController::SpawnCharacter() {
    auto& hub = Vexo::Services::ServicesHub::Instance();
    auto playerData = hub.PlayerDataService();
    if (!playerData) {
        engine::Log::Error("Meta characters: no player data; no character is shown.");
        return false;
    }
    const auto skin = playerData->Skins().PlumberSkin();
    // currentSkinType starts as None, so the first real selection passes this test, while a
    // selection of None spawns nothing.
    if (skin == currentSkinType) return false;

    auto assets = hub.AssetServices();
    const auto blueprint = assets ? assets->PlumberSkinAssetService().MetaPlumberSkinType(skin) : nullptr;
    // Checked before anything is destroyed, so a skin without a blueprint leaves the old character
    // standing. currentSkinType is not updated either, which lets the next call try the same skin
    // again.
    if (!blueprint) {
        engine::Log::Error("Meta characters: no meta character for plumber skin " +
                           std::to_string(static_cast<int>(skin)) + "; the character stays as it is.");
        return false;
    }

    if (auto* previous = currentPlayerBlueprint.Get()) engine::scene::Destroy(previous);
    currentSkinType = skin;
    auto& character = engine::scene::Instantiate(blueprint.get(), &GetTransform());
    currentPlayerBlueprint = engine::scene::Ref<engine::scene::SceneObject>(&character);

    // A template without an entry for this scene is a data error: the character keeps the
    // template's own scale and controller.
    engine::Vector3 size;
    if (sizes.TryGetValue(currentMetaType, size))
        character.GetTransform().SetLocalScale(size);
    else
        engine::Log::Error(std::string("Meta characters: no size for meta type ") + MetaTypeName(currentMetaType) +
                           "; the template's scale stays.");

    // Replaces the reference to the previous character's animator, even when the new character has
    // none.
    animator =
        engine::scene::Ref<engine::anim::Animator>(character.GetComponentInChildren<engine::anim::Animator>(true));
    if (auto* a = animator.Get()) {
        // Goes on the animator's own object, which may be a child of the character rather than its
        // root.
        a->GetSceneObject().AddComponent<Modules::UiKit::Builder::JudgeAnimationEventSilencer>();
        std::shared_ptr<engine::anim::RuntimeAnimatorController> controller;
        // An entry that holds a null controller counts as missing, so the template's controller is
        // not overwritten with null.
        if (controllers.TryGetValue(currentMetaType, controller) && controller)
            a->SetController(controller);
        else
            engine::Log::Error(std::string("Meta characters: no animator controller for meta type ") +
                               MetaTypeName(currentMetaType) + "; the template's controller stays.");
    } else {
        engine::Log::Error("Meta characters: the character of plumber skin " + std::to_string(static_cast<int>(skin)) +
                           " has no animator.");
    }

    // The state is set both ways: true for PowerMeter, false for the other types, whatever the
    // template came with. A character without a HammerHandler is fine.
    if (auto* hammer = character.GetComponentInChildren<HammerHandler>(true))
        hammer->SetHammerState(currentMetaType == MetaType::PowerMeter);
    return true;
}
