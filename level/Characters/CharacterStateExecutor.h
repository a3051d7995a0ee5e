#pragma once
// Plays one state's data on one character: the completion wait, the animator triggers, the faces and
// the voice lines, avoiding back-to-back repeats of a randomly chosen line.
#include <functional>
#include <map>
#include <string>

#include "level/Characters/CharacterAnimationData.h"
#include "services/Interfaces/CharactersState.h"

namespace Sprocklet::Characters {

class Character;

namespace CharacterStates {

class CharacterStateExecutor {
public:
    // Nothing plays on an inactive character (and onComplete never runs). The completion, the trigger
    // and the face sequences are routines of the character: they stop with it.
    void Execute(const CharacterAnimationData::StateData& stateData, Character& character, float waitTime,
                 std::function<void()> onComplete, CharactersState key);

    const std::string& LastPlayedSongTrigger() const { return lastPlayedSongTrigger; }

private:
    std::string lastPlayedSongTrigger;
    std::string lastPlayedSongTriggerAfter;
    std::map<CharactersState, std::string> lastSounds;
};

}  // namespace CharacterStates
}  // namespace Sprocklet::Characters
