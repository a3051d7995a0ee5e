#pragma once
// Shows an emotion on a character's face from the settings of its model type, and keeps the emotion's
// animated parts cycling on game time.
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/content/SerializedDictionary.h"
#include "engine/scene/Ref.h"
#include "level/Characters/CharacterEmotionsSettings.h"
#include "level/Characters/ICharacterEmotions.h"
#include "services/Data/Characters/CharacterType.h"

namespace Sprocklet::Characters {

class Character;

class CharacterEmotionsController : public engine::content::SerializedComponent<CharacterEmotionsController>,
                                    public ICharacterEmotions {
public:
    engine::scene::Ref<Character> character;
    // Used when there is no character.
    ::CharacterType characterType = ::CharacterType::None;
    engine::content::SerializedDictionary<CharacterEmotionObjectType, CharacterEmotionsSettings::Renderers>
        emotionsObjects;

    // The settings of the model type, resolved once from the characters data (null without).
    std::shared_ptr<CharacterEmotionsSettings> Settings();
    void SetSettings(std::shared_ptr<CharacterEmotionsSettings> value) { emotionsSettings = std::move(value); }

    // Replaces the running animations; without settings only clears them.
    void ShowEmotion(EmotionType emotion) override;
    const std::vector<CharacterEmotionsSettings::PlayingAnimationSettings>& PlayingAnimations() const {
        return playingAnimations;
    }

    void RemapReferences(engine::scene::Remapper& remapper) override;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    std::shared_ptr<CharacterEmotionsSettings> emotionsSettings;
    std::vector<CharacterEmotionsSettings::PlayingAnimationSettings> playingAnimations;
};

ENGINE_DECLARE_TYPE(CharacterEmotionsController);

}  // namespace Sprocklet::Characters
