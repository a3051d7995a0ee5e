#pragma once
// A segment or menu character: its animator triggers, face, side and the head that always looks at
// the camera. The states it plays come from its animation data (SegmentCharactersState).
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "level/Characters/CharacterAnimationController.h"
#include "level/Characters/CharacterAnimationData.h"
#include "level/Characters/CharacterEnums.h"
#include "level/Characters/CharacterPlace.h"
#include "level/Characters/ICharacterEmotions.h"
#include "services/Data/Characters/CharacterType.h"

namespace Sprocklet::Characters {

struct CharacterEffect {
    CharacterEffectType type = CharacterEffectType::None;
    engine::scene::Ref<engine::render::ParticleSystem> particle;
    float duration = 1.f;
};

class Character : public engine::content::SerializedComponent<Character> {
public:
    static constexpr const char* EmotionSequenceId = "emotion_character";
    static constexpr const char* ExitSequenceId = "exit_character";

    engine::scene::Ref<engine::scene::Transform> meshRoot;
    engine::scene::Ref<CharacterAnimationController> characterAnimationController;
    engine::scene::Ref<ICharacterEmotions> characterEmotionController;
    float scaleDownDuration = 0.3f;
    std::vector<CharacterEffect> effects;
    ::CharacterType type = ::CharacterType::None;
    engine::scene::Ref<engine::scene::Transform> headRoot;
    std::shared_ptr<CharacterAnimationData> statesAnimData;
    std::shared_ptr<CharacterLobbyData> lobbyAnimData;

    // Initializes the animation controller with a given model type.
    void Initialize(::CharacterType characterType);
    void SetCharacterAnim(AnimTrigger trigger);
    void SetCharacterEmotion(EmotionType emotion);
    // Right faces (1, 1, 1), Left (-1, 1, 1); the head is then mirrored back to (-1, 1, 1).
    void SetSide(SpawnSide side);
    // Kills the running emotion sequences ("emotion_character").
    void SkipEmotion();

    engine::scene::Transform* HeadRoot() const { return headRoot.Get(); }
    const std::shared_ptr<CharacterAnimationData>& StatesAnimData() const { return statesAnimData; }
    const std::shared_ptr<CharacterLobbyData>& LobbyData() const { return lobbyAnimData; }
    AnimTrigger LastState() const { return lastState; }
    SpawnSide Side() const { return side; }
    ::CharacterType GetCharacterType() const { return characterType; }

protected:
    void OnWake() override;
    void OnLateUpdate() override;

private:
    AnimTrigger lastState = AnimTrigger::None;
    SpawnSide side = SpawnSide::Left;
    ::CharacterType characterType = ::CharacterType::None;
};

ENGINE_DECLARE_TYPE(CharacterEffect);
ENGINE_DECLARE_TYPE(Character);

}  // namespace Sprocklet::Characters
