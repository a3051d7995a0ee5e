#pragma once
// The characters of the level runtime: emotion settings per character model, the plumber of each
// plumber skin, the other characters of special rooms, and the goo blob of the shower result.
#include <string>

#include "engine/content/SerializedDictionary.h"
#include "engine/core/meta/ObjectPtr.h"
#include "services/Data/Characters/CharacterType.h"
#include "services/Data/DataLookup.h"
#include "services/Skins/SkinTypes.h"

namespace Sprocklet::Data {

class CharactersData {
public:
    Blueprint GetGooBlueprint() const { return goo; }
    // The character template; null with the error "character <name> not presented in data".
    Blueprint GetCharacterBlueprintByType(Sprocklet::Upgrade::PlumberSkinType type) const;
    // Special-room characters are keyed by the level runtime's room-skin name ("Cheff", "Security").
    Blueprint GetCharacterBlueprintByType(const std::string& specialRoomSkin) const;
    template <class E>
    requires std::is_enum_v<E> Blueprint GetSpecialRoomCharacterBlueprint(E specialRoomSkin)
    const { return GetCharacterBlueprintByType(Vexo::Services::EnumName(specialRoomSkin)); }
    // The emotion settings asset of a character model as the level runtime's settings class; null
    // (without a log) when absent.
    template <class T>
    std::shared_ptr<T> GetEmotionSettingsByCharacter(CharacterType type) const {
        engine::ObjectPtr settings;
        return charactersEmotions.TryGetValue(type, settings) ? settings.As<T>() : nullptr;
    }

    engine::content::SerializedDictionary<CharacterType, engine::ObjectPtr> charactersEmotions;
    engine::content::SerializedDictionary<Sprocklet::Upgrade::PlumberSkinType, Blueprint> _plumberCharacters;
    engine::content::SerializedDictionary<std::string, Blueprint> _specialRoomCharacters;
    Blueprint goo;
};
ENGINE_DECLARE_TYPE(CharactersData);

}  // namespace Sprocklet::Data
