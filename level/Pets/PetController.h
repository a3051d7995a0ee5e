#pragma once
// Creates the selected pet for one place (lobby, segment, shop or power-meter screen) beside its
// owner and positions it; re-creates it when the selection changes. Owned by the lobby, segment or
// screen that made it, which disposes it. Every operation does nothing without a pet.
#include <memory>

#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "level/Characters/CharacterPlace.h"
#include "services/Data/Pets/PetsData.h"
#include "services/Skins/SkinTypes.h"

class Pet;
namespace Sprocklet::Level {
class LevelCollectiblesHandler;
}

class PetController {
public:
    using PetPlace = Sprocklet::Data::PetsData::PetPlace;

    // Creates the selected pet under `owner`; the Level place also gets the theme's shadow items.
    PetController(engine::scene::Transform& owner, PetPlace place);
    // Under the place's spawn point, on the other side of the character (or mirrored when it looks right).
    PetController(const CharacterPlace& characterPlace, PetPlace place);
    ~PetController() = default;
    PetController(const PetController&) = delete;
    PetController& operator=(const PetController&) = delete;

    // Re-creates the pet when the selected pet type changed; false when nothing changed.
    bool UpdateSkin(bool firstTime);
    // Turns the pet so that its forward axis points from `point` towards the pet.
    void LookAt(const engine::Vector3& point);
    // The pet and all its descendants on the UI layer.
    void SetUILayer();
    void PlayInitAnimation();
    // Hands the segment's coins to the pet, which reveals the hidden ones.
    void BringCoins(const Sprocklet::Level::LevelCollectiblesHandler& handler, bool firstTime);
    void Dispose();

    Sprocklet::Upgrade::PetType Type() const { return type; }
    // Null when no pet is shown.
    Pet* GetPet() const { return pet.Get(); }

private:
    void Construct(engine::scene::Transform& owner, PetPlace place);
    void RemoveShadow();
    void AddThemeComponents();

    std::shared_ptr<const Sprocklet::Data::PetsData> petsData;
    PetPlace place = PetPlace::None;
    engine::scene::Ref<engine::scene::Transform> owner;
    Sprocklet::Upgrade::PetType type = Sprocklet::Upgrade::PetType::None;
    engine::scene::Ref<Pet> pet;
};
