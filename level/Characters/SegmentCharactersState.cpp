/*
 * Applies one state to the characters of a segment and remembers it per character. SetState
 * filters by role, checks the remembered state, clears routines and voice as the new state
 * demands, looks up the state's data and hands it to the executor. All characters share a single
 * idle voice tween, so one character's change can silence or keep the voice for the whole segment.
 * Dispose stops the remembered characters and that tween.
 */
#include "level/Characters/SegmentCharactersState.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "engine/tween/Tweens.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "level/Characters/Character.h"
#include "level/Characters/CharacterSpawner.h"
#include "services/Common/EnumNames.h"
#include "services/Hub/ServicesHub.h"
#include "util/Debug/CustomDebug.h"

namespace Sprocklet::Characters::CharacterStates {

namespace {

bool IsHoseState(CharactersState state) {
    return state == CharactersState::HosePickUp || state == CharactersState::HoseInHands ||
           state == CharactersState::HoseConnected;
}

// This set is wider than the pair that ends a walk in SetState. After AcidOnFinish, FireOnFinish
// or Disgust a character can still take another state; after SuccessfulFinish or
// UnsuccessfullFinish it can't.
bool IsFinishState(CharactersState state) {
    switch (state) {
        case CharactersState::SuccessfulFinish:
        case CharactersState::AcidOnFinish:
        case CharactersState::FireOnFinish:
        case CharactersState::UnsuccessfullFinish:
        case CharactersState::Disgust:
            return true;
        default:
            return false;
    }
}

}  // namespace

SegmentCharactersState::SegmentCharactersState(std::shared_ptr<CharacterSpawner> characterSpawner)
    : characterSpawner(std::move(characterSpawner)) {}

std::optional<CharactersState> SegmentCharactersState::LastState(Character* character) const {
    const auto it = lastStates.find(engine::scene::Ref<Character>(character));
    if (it == lastStates.end()) return std::nullopt;
    return it->second;
}

void SegmentCharactersState::SetState(CharactersState state, float waitTime, std::function<void()> onComplete) {
    if (!characterSpawner) return;
    // The walk runs over its own copy of the list, so a change to the spawner's list while states
    // are played can't invalidate the loop.
    const std::vector<CharacterInfo> infos = characterSpawner->CharacterInfos();
    for (const CharacterInfo& info : infos) {
        if (info.role == RoleInLevel::Security) continue;
        if (IsHoseState(state) && info.role != RoleInLevel::Plumber) continue;
        Character* character = info.character.Get();
        if (!character) continue;
        const engine::scene::Ref<Character> ref(character);
        if (auto last = lastStates.find(ref); last != lastStates.end()) {
            // This ends the walk, not just this character's turn. With A listed before B, a state
            // A already has does not reach B either, even if B has never had it.
            if (last->second == state || last->second == CharactersState::SuccessfulFinish ||
                last->second == CharactersState::UnsuccessfullFinish)
                break;
        }
        if (std::find(lastCharacters.begin(), lastCharacters.end(), ref) == lastCharacters.end())
            lastCharacters.push_back(ref);
        // A pending completion of the previous state is a routine of the character, so it is
        // dropped before a new one is queued. Without a callback the earlier routines keep
        // running, unless the finish check below stops them.
        if (onComplete) character->StopAllRoutines();
        // A plumber leaves the shared voice loop alone here. For other roles Idle starts it and
        // any other state ends it.
        if (info.role != RoleInLevel::Plumber) {
            if (state == CharactersState::Idle)
                SetSoundsState(*character);
            else
                soundTween.Kill();
        }
        // Finish states clear routines and voice for plumbers too, and whether or not a callback
        // was given.
        if (IsFinishState(state)) {
            character->StopAllRoutines();
            soundTween.Kill();
        }
        const CharacterAnimationData* data = character->StatesAnimData().get();
        const CharacterAnimationData::StateData* stateData = data ? data->Find(state) : nullptr;
        if (!stateData) {
            CustomDebug::LogError("State not implemented - " + Vexo::Services::EnumName(state));
            stateData = data ? data->Find(CharactersState::LevelStart) : nullptr;
        }
        // The requested state is recorded even when the level-start data is played in its place,
        // and before the executor runs, so LastState tells what was asked for, not what was shown.
        lastStates[ref] = state;
        // Without even the level-start entry nothing can play; the state stays recorded.
        if (!stateData) {
            engine::Log::Error("State not implemented - " + Vexo::Services::EnumName(state));
            continue;
        }
        stateExecutor.Execute(*stateData, *character, waitTime, onComplete, state);
    }
}

void SegmentCharactersState::SetSoundsState(Character& character) {
    const CharacterAnimationData* data = character.StatesAnimData().get();
    const CharacterAnimationData::StateData* idle = data ? data->Find(CharactersState::Idle) : nullptr;
    // A running loop keeps the lines of the character that started it; a second idle character
    // adds none of its own.
    if (soundTween.IsActive()) return;
    if (!idle) return;
    // The callback outlives this call, so it carries its own copy of the idle data instead of a
    // pointer into the character's data.
    const CharacterAnimationData::StateData lines = *idle;
    const auto playIdleLine = [lines] {
        StateSoundKeys key = StateSoundKeys::None;
        if (lines.isRandomSounds) {
            // The pick relies on the upper bound being excluded: 3 lines give indexes 0 to 2. An
            // empty list leaves the key at None, which makes that round silent but keeps the loop
            // going.
            if (!lines.stateSounds.empty())
                key = lines.stateSounds[static_cast<size_t>(
                    engine::Random::Range(0, static_cast<int>(lines.stateSounds.size())))];
        } else {
            key = lines.stateSound;
        }
        if (key == StateSoundKeys::None) return;
        auto sounds = Modules::Trellon::Ioc::GetService<Vexo::Services::ISoundsService>(
            Vexo::Services::ServicesHub::Instance().Container());
        if (sounds) sounds->Play(Vexo::Services::EnumName(key));
    };
    // Bound to the character whose lines it plays: it ends with it.
    auto loop = engine::tween::NewSequence(character.GetOwner());
    // The interval comes first, so with a delay of 4 the first line is heard after 4 seconds, not
    // at once.
    loop.AppendInterval(soundDelay).AppendCallback(playIdleLine).SetLoops(-1).SetUpdate(true);
    soundTween = loop;
}

// Because the last state is kept, a character that had finished still ends later walks for as long
// as the spawner lists it.
void SegmentCharactersState::DeleteStateForCharacter(Character* character) {
    if (!character) return;
    character->StopAllRoutines();
    std::erase(lastCharacters, engine::scene::Ref<Character>(character));
}

void SegmentCharactersState::Dispose() {
    for (const auto& ref : lastCharacters)
        if (Character* character = ref.Get()) character->StopAllRoutines();
    soundTween.Kill();
}

}  // namespace Sprocklet::Characters::CharacterStates
