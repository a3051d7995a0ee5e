/*
 * Registers the per-state animation, emotion and sound data so it can be authored as assets, and
 * finds the entry of a state. The flags that choose between a single value, a sequence and a
 * random pick are only stored here; whoever receives the entry has to act on them.
 */
#include "level/Characters/CharacterAnimationData.h"

namespace Sprocklet::Characters {

// Anything that works through the registration sees only the members listed here, so a new
// StateData member needs its own Field call.
ENGINE_REGISTER_TYPE(CharacterAnimationData::StateData) {
    using S = CharacterAnimationData::StateData;
    r.Name("Sprocklet.Characters.CharacterAnimationData.StateData");
    r.Field("isAnimationsSequence", &S::isAnimationsSequence).Field("isRandomAnimations", &S::isRandomAnimations);
    r.Field("animTrigger", &S::animTrigger).Field("animTriggersSequence", &S::animTriggersSequence);
    r.Field("animTriggersRandom", &S::animTriggersRandom).Field("isEmotionsSequence", &S::isEmotionsSequence);
    r.Field("isRandomEmotions", &S::isRandomEmotions).Field("emotionTrigger", &S::emotionTrigger);
    r.Field("emotionTriggersSequence", &S::emotionTriggersSequence);
    r.Field("emotionTriggersRandom", &S::emotionTriggersRandom).Field("isRandomSounds", &S::isRandomSounds);
    r.Field("stateSound", &S::stateSound).Field("stateSounds", &S::stateSounds);
    r.Field("isPlaySoundAfter", &S::isPlaySoundAfter).Field("isRandomAfterSounds", &S::isRandomAfterSounds);
    r.Field("stateAfterSound", &S::stateAfterSound).Field("stateAfterSounds", &S::stateAfterSounds);
}

ENGINE_REGISTER_TYPE(CharacterAnimationData) {
    r.Name("Sprocklet.Characters.CharacterAnimationData").Constructor<>();
    r.Field("stateDatas", &CharacterAnimationData::stateDatas);
}

ENGINE_REGISTER_TYPE(CharacterLobbyData) {
    r.Name("Sprocklet.Characters.CharacterLobbyData").Constructor<>();
    r.Field("info", &CharacterLobbyData::info);
}

// Compares the keys one by one and returns a pointer into stateDatas, not a copy. The caller must
// not keep it beyond the asset's life or a change to the dictionary.
const CharacterAnimationData::StateData* CharacterAnimationData::Find(CharactersState state) const {
    for (const auto& [key, value] : stateDatas)
        if (key == state) return &value;
    return nullptr;
}

}  // namespace Sprocklet::Characters
