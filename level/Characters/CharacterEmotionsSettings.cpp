/*
 * Turns an emotion into textures on the face's renderers. SetSettingsByAnimationType paints the
 * still parts first, then builds a running animation for each animated part and paints its first
 * image. The caller owns the returned animations and calls SwitchImage whenever an image's time is
 * up. Eyes take three textures in named shader slots, while every other part takes one main
 * texture.
 */
#include "level/Characters/CharacterEmotionsSettings.h"

#include "engine/core/math/Random.h"
#include "engine/render/Material.h"

namespace Sprocklet::Characters {

using S = CharacterEmotionsSettings;

// An entry for Eyes uses the pupil, eyelid and eyeball textures and ignores texture; any other
// part uses texture alone.
ENGINE_REGISTER_TYPE(CharacterEmotionsSettings::CharacterEmotionSettings) {
    using E = S::CharacterEmotionSettings;
    r.Name("Sprocklet.Characters.CharacterEmotionsSettings.CharacterEmotionSettings");
    r.Field("emotionObjectType", &E::emotionObjectType).Field("texture", &E::texture);
    r.Field("pupilTexture", &E::pupilTexture).Field("eyelidTexture", &E::eyelidTexture);
    r.Field("eyeballTexture", &E::eyeballTexture);
}

// switchDelayRange is read only when isRandomDelay is set, and switchDelay only when it is not.
ENGINE_REGISTER_TYPE(CharacterEmotionsSettings::SpriteSwitchSettings) {
    using F = S::SpriteSwitchSettings;
    r.Name("Sprocklet.Characters.CharacterEmotionsSettings.SpriteSwitchSettings");
    r.Field("emotionObjectType", &F::emotionObjectType).Field("sprite", &F::sprite);
    r.Field("pupilSprite", &F::pupilSprite).Field("eyelidSprite", &F::eyelidSprite);
    r.Field("eyeballSprite", &F::eyeballSprite).Field("isRandomDelay", &F::isRandomDelay);
    r.Field("switchDelay", &F::switchDelay).Field("switchDelayRange", &F::switchDelayRange);
}

ENGINE_REGISTER_TYPE(CharacterEmotionsSettings::CharacterEmotionAnimationSettings) {
    using A = S::CharacterEmotionAnimationSettings;
    r.Name("Sprocklet.Characters.CharacterEmotionsSettings.CharacterEmotionAnimationSettings");
    r.Field("emotionObjectType", &A::emotionObjectType).Field("spritesSettings", &A::spritesSettings);
    r.Field("isRandomSequence", &A::isRandomSequence);
}

ENGINE_REGISTER_TYPE(CharacterEmotionsSettings) {
    r.Name("Sprocklet.Characters.CharacterEmotionsSettings").Constructor<>();
    r.Field("emotionsSettings", &S::emotionsSettings).Field("emotionsAnimations", &S::emotionsAnimations);
}

namespace {

void PaintEyes(const S::Renderers& renderers, const S::Texture& pupil, const S::Texture& eyelid,
               const S::Texture& eyeball) {
    for (const auto& ref : renderers) {
        auto* renderer = ref.Get();
        auto material = renderer ? renderer->GetMaterial() : nullptr;
        // A dead reference or a renderer without a material is passed over, and the rest of the
        // list is still painted.
        if (!material) continue;
        material->SetTexture("_Pupil_tex", pupil);
        material->SetTexture("_Eyelid_tex", eyelid);
        material->SetTexture("_Eyeball_tex", eyeball);
    }
}

void PaintMain(const S::Renderers& renderers, const S::Texture& texture) {
    for (const auto& ref : renderers) {
        auto* renderer = ref.Get();
        if (auto material = renderer ? renderer->GetMaterial() : nullptr) material->SetMainTexture(texture);
    }
}

// A part that is missing and a part with an empty list both give null, so callers need one check.
// The pointer leads into the caller's map and is valid only as long as that map is.
const S::Renderers* RenderersOf(const S::PartRenderers& renderers, CharacterEmotionObjectType part) {
    const auto it = renderers.find(part);
    return it == renderers.end() || it->second.empty() ? nullptr : &it->second;
}

}  // namespace

void CharacterEmotionsSettings::PlayingAnimationSettings::SwitchImage() {
    if (settings.empty()) return;
    const int count = static_cast<int>(settings.size());
    // In sequence the index wraps: with 3 images, 2 is followed by (2 + 1) % 3 = 0. A random pick
    // does not exclude the current image, so the same one can come up twice in a row.
    currentTextureIndex = isRandomSequence ? engine::Random::Range(0, count) : (currentTextureIndex + 1) % count;
    const SpriteSwitchSettings& frame = settings[static_cast<size_t>(currentTextureIndex)];
    // A random delay is drawn anew at each switch, between x and y of the image's own range.
    currentDelay = frame.isRandomDelay ? engine::Random::Range(frame.switchDelayRange.x, frame.switchDelayRange.y)
                                       : frame.switchDelay;
    currentPlayingTime = 0.f;
    // The image's own part type picks the texture slots, but the renderers were chosen by the
    // animation's part type. The two have to agree, or eye textures would go to another part's
    // material.
    if (frame.emotionObjectType == CharacterEmotionObjectType::Eyes)
        PaintEyes(renderer, frame.pupilSprite, frame.eyelidSprite, frame.eyeballSprite);
    else
        PaintMain(renderer, frame.sprite);
}

std::vector<CharacterEmotionsSettings::PlayingAnimationSettings> CharacterEmotionsSettings::SetSettingsByAnimationType(
    EmotionType emotion, const PartRenderers& renderers) const {
    std::vector<CharacterEmotionSettings> stills;
    // An emotion without stills repaints nothing here, so those parts keep the look of the emotion
    // before.
    if (emotionsSettings.TryGetValue(emotion, stills)) {
        for (const auto& still : stills) {
            const Renderers* part = RenderersOf(renderers, still.emotionObjectType);
            if (!part) continue;
            if (still.emotionObjectType == CharacterEmotionObjectType::Eyes)
                PaintEyes(*part, still.pupilTexture, still.eyelidTexture, still.eyeballTexture);
            else
                PaintMain(*part, still.texture);
        }
    }
    std::vector<PlayingAnimationSettings> playing;
    std::vector<CharacterEmotionAnimationSettings> animations;
    // Runs after the stills, so where both name the same part the animation's first image replaces
    // the still one.
    if (emotionsAnimations.TryGetValue(emotion, animations)) {
        for (const auto& animation : animations) {
            const Renderers* part = RenderersOf(renderers, animation.emotionObjectType);
            // SwitchImage does nothing without images, so an empty animation would only sit idle
            // in the result.
            if (!part || animation.spritesSettings.empty()) continue;
            PlayingAnimationSettings running;
            // The images and renderers are copied, so a running animation does not depend on the
            // caller's map or on the local list it was read from.
            running.settings = animation.spritesSettings;
            running.isRandomSequence = animation.isRandomSequence;
            running.renderer = *part;
            // Paints an image and sets its delay at once, so the part does not wait for the
            // controller's next update.
            running.SwitchImage();
            playing.push_back(std::move(running));
        }
    }
    return playing;
}

}  // namespace Sprocklet::Characters
