/*
 * Carries out one character state: it starts the completion timer, then the animation, the emotion
 * and the sounds, each of which may be fixed, random or, for the first two, a timed sequence.
 * Timers and sequences run as routines on the character, so the next state can stop them all at
 * once. The executor itself remembers only the names of the lines chosen last, to keep random
 * speech from repeating.
 */
#include "level/Characters/CharacterStateExecutor.h"

#include <optional>
#include <vector>

#include "engine/core/math/Random.h"
#include "engine/scene/Routine.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "level/Characters/Character.h"
#include "services/Common/EnumNames.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Characters::CharacterStates {

namespace {

constexpr float SequenceStep = 2.f;

template <class T>
T RandomOf(const std::vector<T>& list, T none) {
    // The index is valid only because Range leaves out its upper bound: three entries give 0 to 2.
    // The empty case has to be answered first.
    if (list.empty()) return none;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// A uniform choice among the lines that are not `previous`; None when none is left.
StateSoundKeys ChooseAvoiding(std::vector<StateSoundKeys> lines, const std::string& previous) {
    // The list is a copy, so erasing leaves the state's data intact. With girl_cry01 as the only
    // line, the first choice gives it, the second gives None, and the third gives it again, since
    // the remembered name is then that of None.
    if (!previous.empty())
        std::erase_if(lines, [&](StateSoundKeys key) { return Vexo::Services::EnumName(key) == previous; });
    return RandomOf(lines, StateSoundKeys::None);
}

engine::scene::Routine CompleteAfter(float seconds, std::function<void()> onComplete) {
    co_await engine::scene::WaitSeconds(seconds);
    if (onComplete) onComplete();
}

// The triggers are taken by value because the routine outlives the call that starts it. Three
// triggers go out at 0, 2 and 4 seconds.
engine::scene::Routine TriggerSequence(Character* character, std::vector<AnimTrigger> triggers) {
    for (AnimTrigger trigger : triggers) {
        character->SetCharacterAnim(trigger);
        co_await engine::scene::WaitSeconds(SequenceStep);
    }
}

engine::scene::Routine EmotionSequence(Character* character, std::vector<EmotionType> emotions) {
    for (EmotionType emotion : emotions) {
        character->SetCharacterEmotion(emotion);
        co_await engine::scene::WaitSeconds(SequenceStep);
    }
}

std::shared_ptr<Vexo::Services::ISoundsService> Sounds() {
    return Modules::Trellon::Ioc::GetService<Vexo::Services::ISoundsService>(
        Vexo::Services::ServicesHub::Instance().Container());
}

}  // namespace

void CharacterStateExecutor::Execute(const CharacterAnimationData::StateData& stateData, Character& character,
                                     float waitTime, std::function<void()> onComplete, CharactersState key) {
    // An inactive character is left alone entirely, and onComplete is not called either.
    if (!character.GetSceneObject().ActiveInHierarchy()) return;
    // This must come before the routines below, or it would stop them too. A state cut short here
    // loses its timer, so its onComplete is never called.
    character.StopAllRoutines();
    // Completion depends on waitTime alone, not on the sequences: with 5 seconds and four triggers
    // it comes before the last one, due at 6.
    character.StartRoutine(CompleteAfter(waitTime, std::move(onComplete)));

    if (stateData.isAnimationsSequence)
        character.StartRoutine(TriggerSequence(&character, stateData.animTriggersSequence));
    else if (stateData.isRandomAnimations) {
        const AnimTrigger trigger = RandomOf(stateData.animTriggersRandom, AnimTrigger::None);
        if (trigger != AnimTrigger::None) character.SetCharacterAnim(trigger);
    } else if (stateData.animTrigger != AnimTrigger::None) {
        character.SetCharacterAnim(stateData.animTrigger);
    }

    if (stateData.isEmotionsSequence)
        character.StartRoutine(EmotionSequence(&character, stateData.emotionTriggersSequence));
    else
        character.SetCharacterEmotion(stateData.isRandomEmotions
                                          ? RandomOf(stateData.emotionTriggersRandom, EmotionType::None)
                                          : stateData.emotionTrigger);

    // The main line: a state's first random choice avoids the line this executor chose last.
    auto entry = lastSounds.try_emplace(key, lastPlayedSongTrigger).first;
    // From its second run on, a state avoids its own last random line, whatever other states have
    // played since. A fixed sound does not change that entry.
    lastPlayedSongTrigger = entry->second;
    StateSoundKeys main = StateSoundKeys::None;
    if (!stateData.isRandomSounds && stateData.stateSound != StateSoundKeys::None) {
        main = stateData.stateSound;
        lastPlayedSongTrigger = Vexo::Services::EnumName(main);
    } else if (stateData.isRandomSounds) {
        main = ChooseAvoiding(stateData.stateSounds, lastPlayedSongTrigger);
        lastPlayedSongTrigger = entry->second = Vexo::Services::EnumName(main);
    }

    StateSoundKeys after = StateSoundKeys::None;
    if (stateData.isPlaySoundAfter) {
        if (!stateData.isRandomAfterSounds && stateData.stateAfterSound != StateSoundKeys::None)
            after = stateData.stateAfterSound;
        else if (stateData.isRandomAfterSounds)
            after = ChooseAvoiding(stateData.stateAfterSounds, lastPlayedSongTriggerAfter);
        // Follow-up lines have one memory for all states, unlike the main lines.
        lastPlayedSongTriggerAfter = Vexo::Services::EnumName(after);
    }

    // A follow-up is tied to a main line, so without one nothing is played.
    if (main == StateSoundKeys::None) return;
    auto sounds = Sounds();
    if (!sounds) return;
    std::function<void()> followUp;
    if (stateData.isPlaySoundAfter && after != StateSoundKeys::None) {
        // The follow-up belongs to the character: none plays once it is gone.
        engine::scene::Ref<Character> owner(&character);
        followUp = [owner, after] {
            if (!owner) return;
            if (auto s = Sounds()) s->Play(Vexo::Services::EnumName(after));
        };
    }
    sounds->Play(Vexo::Services::EnumName(main), std::move(followUp));
}

}  // namespace Sprocklet::Characters::CharacterStates
