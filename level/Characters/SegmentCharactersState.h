#pragma once
// Moves all characters of a segment from one state to the next: walks the spawner's characters in
// creation order, keeps each one's last state (a finished character stops the walk), plays the state
// through its executor and runs the idle voice loop of the segment.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "level/Characters/CharacterStateExecutor.h"
#include "services/Interfaces/CharactersState.h"

namespace Sprocklet::Characters {

class Character;
class CharacterSpawner;

namespace CharacterStates {

class SegmentCharactersState {
public:
    explicit SegmentCharactersState(std::shared_ptr<CharacterSpawner> characterSpawner);

    // Each character reached runs onComplete after waitTime seconds of game time.
    void SetState(CharactersState state, float waitTime, std::function<void()> onComplete);
    // Starts the idle voice loop with the character's Idle data, unless one runs.
    void SetSoundsState(Character& character);
    // Stops the character's routines and forgets it as a receiver (its last state stays).
    void DeleteStateForCharacter(Character* character);
    void Dispose();

    bool IsIdleVoiceRunning() const { return soundTween.IsActive(); }
    // The last state applied to the character, if any.
    std::optional<CharactersState> LastState(Character* character) const;
    CharacterStateExecutor& Executor() { return stateExecutor; }

    float soundDelay = 4.f;

private:
    std::shared_ptr<CharacterSpawner> characterSpawner;
    CharacterStateExecutor stateExecutor;
    std::vector<engine::scene::Ref<Character>> lastCharacters;
    std::map<engine::scene::Ref<Character>, CharactersState> lastStates;
    engine::tween::Tween soundTween;
};

}  // namespace CharacterStates
}  // namespace Sprocklet::Characters
