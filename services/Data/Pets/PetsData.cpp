/*
 * Answers pet queries by looking a skin or a place up in one of three dictionaries, and registers
 * the class with its place enum. The three lookups share LookupOrLog and differ in their table,
 * the wording of the error and the value given on a miss. No lookup changes the object.
 */
#include "services/Data/Pets/PetsData.h"

namespace Sprocklet::Data {

// No fallback is passed, unlike in the two place lookups, so a caller must test the result before
// using it as a pet object.
Blueprint PetsData::GetPetBlueprintByType(Sprocklet::Upgrade::PetType type) const {
    return LookupOrLog(_pets, type, "pet");
}

engine::Vector3 PetsData::GetPetOffsetByPlace(PetPlace place) const {
    return LookupOrLog(offsetsFromCharacter, place, "pet offset for", engine::Vector3::Zero());
}

// The explicit 0 matters to callers: multiplying by it collapses a size, and dividing by it must
// be avoided.
float PetsData::GetScaleByPlace(PetPlace place) const {
    return LookupOrLog(scaleInLocations, place, "pet scale for", 0.f);
}

// The enumerator names are registered as text, so renaming one here affects data that spells it
// out.
ENGINE_REGISTER_TYPE(PetsData::PetPlace) {
    using enum PetsData::PetPlace;
    r.Name("Sprocklet.Data.PetsData+PetPlace");
    r.Value("None", None)
        .Value("Lobby", Lobby)
        .Value("Level", Level)
        .Value("Shop", Shop)
        .Value("PowerMeter", PowerMeter);
}

ENGINE_REGISTER_TYPE(PetsData) {
    using D = PetsData;
    r.Name("Sprocklet.Data.PetsData");
    r.Field("_pets", &D::_pets).Field("offsetsFromCharacter", &D::offsetsFromCharacter);
    r.Field("scaleInLocations", &D::scaleInLocations).Field("flyAroundRadius", &D::flyAroundRadius);
    r.Field("flyAroundUnlockRadius", &D::flyAroundUnlockRadius).Field("flyAroundSpeed", &D::flyAroundSpeed);
    r.Field("flyAroundFlipTimeout", &D::flyAroundFlipTimeout).Field("lobbyPetTrail", &D::lobbyPetTrail);
    r.Field("flightSpeed", &D::flightSpeed).Field("collectStartDelay", &D::collectStartDelay);
    r.Field("collectZOffset", &D::collectZOffset).Field("_shootVfx", &D::_shootVfx);
    r.Field("shootStartOffset", &D::shootStartOffset).Field("shootVfxSpeed", &D::shootVfxSpeed);
    r.Field("firstTimePutCoins", &D::firstTimePutCoins);
}

}  // namespace Sprocklet::Data
