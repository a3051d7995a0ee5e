/*
 * Keeps one pet under an owner transform in step with the player's selected pet type. Both
 * constructors go through Construct, which loads the pets data and lets UpdateSkin create the pet,
 * and UpdateSkin can be called again whenever the selection may have changed. The pet is held by a
 * reference that may be empty, so the other methods check it and do nothing when no pet is shown.
 * The place decides offset, scale, shadow and starting behaviour.
 */
#include "level/Pets/PetController.h"

#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "level/Collectibles/LevelCollectiblesHandler.h"
#include "level/Pets/Pet.h"
#include "puzzle/Helpers/LayerManager.h"
#include "puzzle/Host/PuzzleHost.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "services/Player/IPlayerDataService.h"
#include "services/Themes/ThemeInfluencedObject.h"
#include "util/Extensions/SceneNodeExtension.h"

namespace {

// Without a player service the result is None, which UpdateSkin treats as no pet.
Sprocklet::Upgrade::PetType SelectedPet() {
    auto player = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IPlayerDataService>();
    return player ? player->Skins().Pet() : Sprocklet::Upgrade::PetType::None;
}

}  // namespace

PetController::PetController(engine::scene::Transform& owner, PetPlace place) {
    Construct(owner, place);
}

// Adjusts the finished pet to the side the character looks: Right mirrors its scale, while another
// side moves it across the spawn point, so an x offset of 1.5 becomes -1.5. Without a spawn point
// the owner stays unset and UpdateSkin has no parent to create a pet under.
PetController::PetController(const CharacterPlace& characterPlace, PetPlace place) {
    engine::scene::Transform* spawnPoint = characterPlace.spawnPoint.Get();
    if (!spawnPoint) {
        engine::Log::Error("PetController: the character place has no spawn point; no pet is shown");
        this->place = place;
        return;
    }
    Construct(*spawnPoint, place);
    Pet* shown = pet.Get();
    if (!shown) return;
    engine::scene::Transform& transform = shown->GetTransform();
    if (characterPlace.lookSide == SpawnSide::Right) {
        engine::Vector3 scale = transform.LocalScale();
        scale.x = -scale.x;
        transform.SetLocalScale(scale);
    } else {
        engine::Vector3 position = transform.LocalPosition();
        position.x = -position.x;
        transform.SetLocalPosition(position);
    }
}

void PetController::Construct(engine::scene::Transform& ownerTransform, PetPlace petPlace) {
    petsData = Sprocklet::Data::DataHub::Instance()->Pets();
    place = petPlace;
    owner = &ownerTransform;
    if (!petsData) {
        engine::Log::Error("PetController: no pets data; no pet is shown");
        return;
    }
    UpdateSkin(true);
    // Needs the pet that UpdateSkin has just created.
    if (place == PetPlace::Level) AddThemeComponents();
}

// Returns whether the selection differs from the last one handled, not whether a pet is now
// visible. The type is stored before loading, so a missing blueprint or component is not tried
// again until the selection changes or Dispose clears it.
bool PetController::UpdateSkin(bool firstTime) {
    const Sprocklet::Upgrade::PetType selected = SelectedPet();
    if (type == selected) return false;
    type = selected;
    if (Pet* old = pet.Get()) engine::scene::Destroy(&old->GetSceneObject());
    pet = nullptr;
    engine::scene::Transform* parent = owner.Get();
    if (type == Sprocklet::Upgrade::PetType::None || !petsData || !parent) return true;

    const auto blueprint = petsData->GetPetBlueprintByType(type);
    if (!blueprint) return true;
    engine::scene::SceneObject& object = engine::scene::Instantiate(blueprint.get(), parent);
    Pet* created = object.GetComponent<Pet>();
    if (!created) {
        engine::Log::Error("PetController: the pet template has no Pet component");
        engine::scene::Destroy(&object);
        return true;
    }
    pet = created;
    engine::scene::Transform& transform = object.GetTransform();
    // Has to precede FlyAround, which takes the current position as the centre of its circle.
    transform.SetLocalPosition(petsData->GetPetOffsetByPlace(place));
    const float scale = petsData->GetScaleByPlace(place);
    transform.SetLocalScale({scale, scale, scale});
    transform.SetLocalRotation(engine::Quaternion::Identity());

    // The level place falls through to the default and keeps its shadow, which AddThemeComponents
    // then handles.
    switch (place) {
        case PetPlace::Lobby:
            RemoveShadow();
            created->FlyAround(petsData->LobbyPetTrail());
            break;
        case PetPlace::PowerMeter:
            RemoveShadow();
            break;
        case PetPlace::Shop: {
            // Negates x only, so a scale of 2 becomes (-2, 2, 2).
            engine::Vector3 mirrored = transform.LocalScale();
            mirrored.x = -mirrored.x;
            transform.SetLocalScale(mirrored);
            RemoveShadow();
            // Flips only when the player switches pets, not when the shop pet first appears.
            if (!firstTime) created->BackFlip(0.15f);
            break;
        }
        default:
            break;
    }
    return true;
}

// Copies the first renderer's material, sets both outline ranges to zero and gives the copy to
// every mesh renderer, so this relies on the pet's meshes sharing one material.
void PetController::RemoveShadow() {
    Pet* shown = pet.Get();
    if (!shown) return;
    const auto renderers = shown->GetSceneObject().GetComponentsInChildren<engine::render::MeshRenderer>(true);
    if (renderers.empty() || !renderers.front()->SharedMaterial()) return;
    // One copy for the whole pet, so the shared template material keeps its outline.
    auto material = std::make_shared<engine::render::Material>(*renderers.front()->SharedMaterial());
    material->SetFloat(engine::render::Shader::PropertyToID("_OutlineRange"), 0.f);
    material->SetFloat(engine::render::Shader::PropertyToID("_OutlineRange_Z"), 0.f);
    for (auto* renderer : renderers) renderer->SetSharedMaterial(material);
}

// The type must be set before the components are refreshed and the theme applied. Without a puzzle
// host the theme is None.
void PetController::AddThemeComponents() {
    Pet* shown = pet.Get();
    if (!shown) return;
    auto host = Sprocklet::Pipes::PuzzleHost::Get();
    const Vexo::Services::ThemeType theme = host ? host->CurrentLevelThemeType() : Vexo::Services::ThemeType::None;
    using Kind = Vexo::Services::ThemeInfluencedObject::ThemeInfluencedObjectType;
    for (auto* renderer : shown->GetSceneObject().GetComponentsInChildren<engine::render::MeshRenderer>(true)) {
        auto& themed = renderer->GetSceneObject().AddComponent<Vexo::Services::ThemeInfluencedObject>();
        themed.SetType(Kind::UniversalShadowItem);
        themed.UpdateComponents();
        themed.UpdateTheme(theme);
    }
}

// The forward axis points from the given point to the pet, so the pet's back axis faces the point:
// a pet at (0, 0, 5) and a point at the origin give forward (0, 0, 5). A zero vector has no
// direction and leaves the rotation as it is.
void PetController::LookAt(const engine::Vector3& point) {
    Pet* shown = pet.Get();
    if (!shown) return;
    engine::scene::Transform& transform = shown->GetTransform();
    const engine::Vector3 forward = transform.Position() - point;
    if (forward.SqrMagnitude() > 0.f) transform.SetRotation(engine::Quaternion::LookRotation(forward));
}

void PetController::SetUILayer() {
    if (Pet* shown = pet.Get())
        SceneNodeExtension::SetLayerRecursively(shown->GetSceneObject(), HelperClasses::LayerManager::UiLayer());
}

void PetController::PlayInitAnimation() {
    if (Pet* shown = pet.Get()) shown->PlaySpawnAnimation();
}

// Passes on the coins only; Pet::BringCoins then keeps the hidden ones.
void PetController::BringCoins(const Sprocklet::Level::LevelCollectiblesHandler& handler, bool firstTime) {
    if (Pet* shown = pet.Get())
        shown->BringCoins(handler.GetCollectiblesByType(Sprocklet::Level::LevelCollectible::CollectibleType::Coin),
                          firstTime);
}

// The owner and pets data are kept, which is what lets UpdateSkin build a pet afterwards.
void PetController::Dispose() {
    if (Pet* shown = pet.Get()) engine::scene::Destroy(&shown->GetSceneObject());
    pet = nullptr;
    // A later UpdateSkin shows the selected pet again, even the one just removed.
    type = Sprocklet::Upgrade::PetType::None;
}
