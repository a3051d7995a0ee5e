#pragma once
// What each character state plays on a character: its animator triggers, faces and voice lines, one
// entry per state (an authored data asset per character template), and the menu's single entry.
#include <vector>

#include "engine/content/SerializedDictionary.h"
#include "engine/core/meta/TypeRegistry.h"
#include "level/Characters/CharacterEnums.h"
#include "services/Interfaces/CharactersState.h"

namespace Sprocklet::Characters {

class CharacterAnimationData {
public:
    struct StateData {
        bool isAnimationsSequence = false;
        bool isRandomAnimations = false;
        AnimTrigger animTrigger = AnimTrigger::None;
        std::vector<AnimTrigger> animTriggersSequence;
        std::vector<AnimTrigger> animTriggersRandom;
        bool isEmotionsSequence = false;
        bool isRandomEmotions = false;
        EmotionType emotionTrigger = EmotionType::None;
        std::vector<EmotionType> emotionTriggersSequence;
        std::vector<EmotionType> emotionTriggersRandom;
        bool isRandomSounds = false;
        StateSoundKeys stateSound = StateSoundKeys::None;
        std::vector<StateSoundKeys> stateSounds;
        bool isPlaySoundAfter = false;
        bool isRandomAfterSounds = false;
        StateSoundKeys stateAfterSound = StateSoundKeys::None;
        std::vector<StateSoundKeys> stateAfterSounds;
    };

    // The entry of `state`; null when the asset has none.
    const StateData* Find(CharactersState state) const;

    engine::content::SerializedDictionary<CharactersState, StateData> stateDatas;
};

// The menu scene's plumber plays this one entry.
class CharacterLobbyData {
public:
    CharacterAnimationData::StateData info;
};

ENGINE_DECLARE_TYPE(CharacterAnimationData);
ENGINE_DECLARE_TYPE(CharacterAnimationData::StateData);
ENGINE_DECLARE_TYPE(CharacterLobbyData);

}  // namespace Sprocklet::Characters
