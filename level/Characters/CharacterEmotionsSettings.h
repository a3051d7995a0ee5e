#pragma once
// The painted faces of one character model: the still textures of each emotion per face part, and the
// animated parts whose texture frames cycle. Every write goes to the renderer's own material.
#include <map>
#include <memory>
#include <vector>

#include "engine/content/SerializedDictionary.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"
#include "level/Characters/CharacterEnums.h"

namespace Sprocklet::Characters {

class CharacterEmotionsSettings {
public:
    using Texture = std::shared_ptr<engine::render::Texture2D>;
    using Renderers = std::vector<engine::scene::Ref<engine::render::Renderer>>;
    using PartRenderers = std::map<CharacterEmotionObjectType, Renderers>;

    struct CharacterEmotionSettings {
        CharacterEmotionObjectType emotionObjectType = CharacterEmotionObjectType::None;
        Texture texture;  // the main texture of a mouth or brows
        Texture pupilTexture;
        Texture eyelidTexture;
        Texture eyeballTexture;
    };

    struct SpriteSwitchSettings {
        CharacterEmotionObjectType emotionObjectType = CharacterEmotionObjectType::None;
        Texture sprite;
        Texture pupilSprite;
        Texture eyelidSprite;
        Texture eyeballSprite;
        bool isRandomDelay = false;
        float switchDelay = 0.f;
        engine::Vector2 switchDelayRange;  // x minimum, y maximum, seconds
    };

    struct CharacterEmotionAnimationSettings {
        CharacterEmotionObjectType emotionObjectType = CharacterEmotionObjectType::None;
        std::vector<SpriteSwitchSettings> spritesSettings;
        bool isRandomSequence = false;
    };

    // A running animation of one face part.
    struct PlayingAnimationSettings {
        std::vector<SpriteSwitchSettings> settings;
        int currentTextureIndex = -1;
        float currentDelay = 0.f;
        float currentPlayingTime = 0.f;
        bool isRandomSequence = false;
        Renderers renderer;

        bool IsPlaying() const { return currentPlayingTime < currentDelay; }
        void Update(float deltaTime) { currentPlayingTime += deltaTime; }
        // The next frame (the first one after creation), painted on every renderer.
        void SwitchImage();
    };

    // Paints the emotion's still parts and answers its running animations (none for an unknown one).
    std::vector<PlayingAnimationSettings> SetSettingsByAnimationType(EmotionType emotion,
                                                                     const PartRenderers& renderers) const;

    engine::content::SerializedDictionary<EmotionType, std::vector<CharacterEmotionSettings>> emotionsSettings;
    engine::content::SerializedDictionary<EmotionType, std::vector<CharacterEmotionAnimationSettings>>
        emotionsAnimations;
};

ENGINE_DECLARE_TYPE(CharacterEmotionsSettings);
ENGINE_DECLARE_TYPE(CharacterEmotionsSettings::CharacterEmotionSettings);
ENGINE_DECLARE_TYPE(CharacterEmotionsSettings::SpriteSwitchSettings);
ENGINE_DECLARE_TYPE(CharacterEmotionsSettings::CharacterEmotionAnimationSettings);

}  // namespace Sprocklet::Characters
