#pragma once
// A character's face as the character drives it: shows one emotion.
#include "engine/core/meta/TypeRegistry.h"
#include "level/Characters/CharacterEnums.h"

namespace Sprocklet::Characters {

class ICharacterEmotions {
public:
    virtual ~ICharacterEmotions() = default;
    virtual void ShowEmotion(EmotionType emotion) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(ICharacterEmotions) {
    r.Name("Sprocklet.Characters.ICharacterEmotions").AsInterface();
}

}  // namespace Sprocklet::Characters
