/*
 * Finds character templates in two separate dictionaries, one keyed by plumber skin and one by
 * room-skin name, and registers the fields that hold them. Both lookups share LookupOrLog, so a
 * missing key logs an error and gives a null blueprint that callers must check.
 */
#include "services/Data/Characters/CharactersData.h"

namespace Sprocklet::Data {

Blueprint CharactersData::GetCharacterBlueprintByType(Sprocklet::Upgrade::PlumberSkinType type) const {
    return LookupOrLog(_plumberCharacters, type, "character");
}

Blueprint CharactersData::GetCharacterBlueprintByType(const std::string& specialRoomSkin) const {
    return LookupOrLog(_specialRoomCharacters, specialRoomSkin, "character");
}

ENGINE_REGISTER_TYPE(CharactersData) {
    r.Name("Sprocklet.Data.CharactersData");
    r.Field("charactersEmotions", &CharactersData::charactersEmotions);
    r.Field("_plumberCharacters", &CharactersData::_plumberCharacters);
    r.Field("_specialRoomCharacters", &CharactersData::_specialRoomCharacters).Field("goo", &CharactersData::goo);
}

}  // namespace Sprocklet::Data
