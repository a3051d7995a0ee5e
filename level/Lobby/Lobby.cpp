/*
 * Builds and refreshes the plumber and pet of the menu scene. Initialize reads the selected skins
 * from the player data, updates the pet, rebuilds the plumber if the skin changed or the character
 * is gone, and then starts the lobby animation. OnWake has to run first, as it makes the state
 * executor; without one the animation step is skipped.
 */
#include "level/Lobby/Lobby.h"

#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "level/Characters/Character.h"
#include "level/Host/OptionalServices.h"
#include "services/Data/Characters/CharactersData.h"
#include "services/DataHub/DataHub.h"
#include "services/Player/IPlayerDataService.h"
#include "services/Themes/ThemeInfluencedObject.h"

namespace Sprocklet::Game {

namespace {
constexpr float LobbyStateWait = 2.f;
constexpr const char* PetAppearSound = "pet_icon_respawn";
}  // namespace

ENGINE_REGISTER_TYPE(Lobby) {
    r.Name("Sprocklet.Game.Lobby").Base<engine::scene::Component>().Interface<ILobby>();
    r.Field("characterRoot", &Lobby::characterRoot).Field("characterAnimator", &Lobby::characterAnimator);
}

void Lobby::OnWake() {
    stateExecutor = std::make_shared<Sprocklet::Characters::CharacterStates::CharacterStateExecutor>();
}

void Lobby::Initialize(Sprocklet::Upgrade::PlumberSkinType plumber) {
    using Sprocklet::Upgrade::PetType;
    using Sprocklet::Upgrade::PlumberSkinType;
    auto player = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IPlayerDataService>();
    if (!player) {
        engine::Log::Error("Lobby: no player data; the lobby stays as it is");
        return;
    }
    Vexo::Services::Skins& skins = player->Skins();
    const PetType selectedPet = skins.Pet();

    // A pet controller from an earlier visit is brought up to date first; if the skin check below
    // then rebuilds the plumber, this controller is disposed and replaced.
    if (petController) {
        if (selectedPet != PetType::None)
            petController->UpdateSkin(false);
        else
            petController->Dispose();
    }

    if (plumber == PlumberSkinType::None) plumber = skins.PlumberSkin();

    // With the same skin and a live character nothing is rebuilt. A changed skin tears the old
    // plumber down first; a lost character with the same skin goes straight to a new one.
    if (plumber != lastSkinUsed || !character) {
        if (plumber != lastSkinUsed) Deinitialize();
        auto characters = Sprocklet::Data::DataHub::Instance()->Characters();
        auto blueprint = characters ? characters->GetCharacterBlueprintByType(plumber) : nullptr;
        engine::scene::Transform* root = characterRoot ? characterRoot.Get() : &GetTransform();
        if (blueprint) {
            engine::scene::SceneObject& object = engine::scene::Instantiate(blueprint.get(), root);
            characterObject = &object;
            character = object.GetComponent<Sprocklet::Characters::Character>();
            if (!character) engine::Log::Error("Lobby: the plumber template has no Character component");
        } else {
            engine::Log::Error("Lobby: no plumber template for the selected skin");
        }
        // Stored even when no template was found; character is null in that case, so the next
        // Initialize tries again.
        lastSkinUsed = plumber;
        // Never two lobby pets: the one of a lost plumber goes with the old controller.
        if (petController) petController->Dispose();
        petController = std::make_shared<PetController>(*root, PetController::PetPlace::Lobby);
    }

    // Clearing the flag makes later visits skip the sound and the animation. With no pet selected
    // it stays set, so the appearance waits for a visit with a pet.
    if (selectedPet != PetType::None && player->IsFirstPetAppiaringInLobby() && petController) {
        PlaySound(PetAppearSound);
        petController->PlayInitAnimation();
        player->SetIsFirstPetAppiaringInLobby(false);
    }

    Sprocklet::Characters::Character* shown = character.Get();
    if (shown && shown->LobbyData() && stateExecutor)
        stateExecutor->Execute(shown->LobbyData()->info, *shown, LobbyStateWait, {},
                               Sprocklet::Characters::CharactersState::None);
}

// lastSkinUsed keeps its value, but the null character makes the next Initialize rebuild the
// plumber even for the same skin.
void Lobby::Deinitialize() {
    if (engine::scene::SceneObject* object = characterObject.Get()) engine::scene::Destroy(object);
    characterObject = nullptr;
    character = nullptr;
    if (petController) petController->Dispose();
}

void Lobby::UpdateTheme(Vexo::Services::ThemeType theme) {
    for (auto* themed : GetSceneObject().GetComponentsInChildren<Vexo::Services::ThemeInfluencedObject>(true))
        themed->UpdateTheme(theme);
}

void Lobby::RemapReferences(engine::scene::Remapper& remapper) {
    engine::scene::Component::RemapReferences(remapper);
    remapper.Remap(characterRoot);
    remapper.Remap(characterAnimator);
    remapper.Remap(characterObject);
    remapper.Remap(character);
}

}  // namespace Sprocklet::Game
