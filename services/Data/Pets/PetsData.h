#pragma once
// The pets of the level runtime: the pet object of each pet skin, its place offsets and scales, and
// the tuning of its idle flight and coin collecting.
#include "engine/content/SerializedDictionary.h"
#include "engine/core/math/Vector3.h"
#include "services/Data/DataLookup.h"
#include "services/Skins/SkinTypes.h"

namespace Sprocklet::Data {

class PetsData {
public:
    enum class PetPlace { None = 0, Lobby = 1, Level = 2, Shop = 3, PowerMeter = 4 };

    // Null with the error "pet <name> not presented in data".
    Blueprint GetPetBlueprintByType(Sprocklet::Upgrade::PetType type) const;
    // Zero with the error "pet offset for <place> not presented in data".
    engine::Vector3 GetPetOffsetByPlace(PetPlace place) const;
    // 0 (an invisible pet rather than a failure) with the error "pet scale for <place> not presented in data".
    float GetScaleByPlace(PetPlace place) const;

    float FlyAroundSpeed() const { return flyAroundSpeed; }
    float FlyAroundRadius() const { return flyAroundRadius; }
    float FlyAroundUnlockRadius() const { return flyAroundUnlockRadius; }
    float FlyAroundFlipTimeout() const { return flyAroundFlipTimeout; }
    bool LobbyPetTrail() const { return lobbyPetTrail; }
    float FlightSpeed() const { return flightSpeed; }
    float CollectStartDelay() const { return collectStartDelay; }
    float CollectZOffset() const { return collectZOffset; }
    Blueprint ShootVfx() const { return _shootVfx; }
    float ShootStartOffset() const { return shootStartOffset; }
    float ShootVfxSpeed() const { return shootVfxSpeed; }
    bool FirstTimePutCoins() const { return firstTimePutCoins; }

    engine::content::SerializedDictionary<Sprocklet::Upgrade::PetType, Blueprint> _pets;
    engine::content::SerializedDictionary<PetPlace, engine::Vector3> offsetsFromCharacter;
    engine::content::SerializedDictionary<PetPlace, float> scaleInLocations;
    float flyAroundRadius = 1.2f;
    float flyAroundUnlockRadius = 1.2f;
    float flyAroundSpeed = 3.f;
    float flyAroundFlipTimeout = 2.f;
    bool lobbyPetTrail = false;
    float flightSpeed = 0.f;
    float collectStartDelay = 0.f;
    float collectZOffset = 0.f;
    Blueprint _shootVfx;
    float shootStartOffset = 3.f;
    float shootVfxSpeed = 10.f;
    bool firstTimePutCoins = true;
};
ENGINE_DECLARE_TYPE(PetsData);
ENGINE_DECLARE_TYPE(PetsData::PetPlace);

}  // namespace Sprocklet::Data
